#pragma once
// One way in for every input: a file, standard input or bytes with a name become a
// picture, or one line saying why not. The kind of input is decided once, from the
// table of input kinds (InputKinds.h); an input that no kind recognises is an error.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ImageCells.h"
#include "ImageFile.h"
#include "Picture.h"

enum class InputKind { PictureFile, Image, Text };

// Far above any art; past it an input is refused, not read on until memory runs out.
inline constexpr std::size_t MaxInputBytes = std::size_t{256} << 20;

struct LoadOptions {
    int cellWidth = 0;              // characters a cell of mIRC text: those of the fill
    std::optional<CellSize> size;   // an image's size in cells; by default the largest that keeps its shape
    bool dither = false;            // an image's colour error spread to the cells after
    const Picture* base = nullptr;  // a picture file is read over a copy of it (cells outside the file's area
                                    // keep theirs); by default over the start picture
    std::vector<InputKind> accept;  // the kinds taken; empty: every kind
    bool keepImage = false;         // an image comes back decoded (Loaded::image), not yet made into cells
    std::string label;              // how messages name the input when it has no file name ("The clipboard")
    bool artOnly = false;           // mIRC text with no colour code and no block character (a chat line) is
                                    // refused: "NAME holds no colour codes"
    std::size_t limit = MaxInputBytes;
};

struct Loaded {
    enum Status {
        Ok,
        Failed,               // the input cannot be read, or is not one of the accepted kinds
        ImageOptionsUnused,   // a size or dithering asked for an input that is not an image
        NoCellWidth,          // mIRC text with no cell width
    };
    Status status = Ok;
    std::string error;               // one line naming the input; empty on success
    std::vector<std::string> notes;  // warnings of a success, one line each
    std::optional<InputKind> kind;   // what the input was found to be
    Picture picture;                 // the result, when not keepImage
    DecodedImage image;              // with keepImage, an image's pixels
    explicit operator bool() const { return status == Ok; }
};

// The bytes of an input with a name; name may be empty (then label or "the input" names it).
Loaded LoadBytes(std::string_view bytes, const std::string& name, const LoadOptions& options = {});
// A file, read up to the limit (a picture file named *.kel: only its header and cells).
Loaded LoadFile(const std::string& path, const LoadOptions& options = {});
// Standard input, read up to the limit; messages name it "standard input".
Loaded LoadStandardInput(const LoadOptions& options = {});

// The kind of the input: a picture file by its name (*.kel) or its first bytes, an image by
// its signature, mIRC text when it holds no control byte that text does not; none otherwise.
std::optional<InputKind> KindOfInput(std::string_view name, std::string_view bytes);

// "a picture file", "an image", "mIRC text".
std::string_view KindPhrase(InputKind kind);
