// An image, told by its signature: PNG and JPEG read row by row straight into the cells
// (ImageStream.h, plain C); the other formats decoded through DecodeImageBytes (Qt, linked
// directly or loaded on first use), then turned into cells.
#include <sys/stat.h>

#include "ImageCells.h"
#include "ImageFile.h"
#include "ImageSignature.h"
#include "ImageStream.h"
#include "InputKinds.h"

namespace {

// Moves a streamed result into loaded. An error makes the result Failed; otherwise the picture
// starts from a copy of options.base when one is given, takes the streamed size and cells, and any
// warning becomes a note.
void Take(StreamedImage& streamed, const LoadOptions& options, Loaded& loaded)
{
    if (!streamed.error.empty()) {
        loaded.status = Loaded::Failed;
        loaded.error = std::move(streamed.error);
        return;
    }
    if (options.base) loaded.picture = *options.base;
    loaded.picture.SetSize(static_cast<unsigned>(streamed.size.width), static_cast<unsigned>(streamed.size.height));
    loaded.picture.m_cells = streamed.cells;
    if (!streamed.warning.empty()) loaded.notes.push_back(std::move(streamed.warning));
}

void Read(std::string_view bytes, const std::string& name, const std::string&, const LoadOptions& options,
          Loaded& loaded)
{
    // Streaming is tried first unless the decoded pixels are wanted; when the streaming reader
    // does not handle the bytes, they are decoded whole below.
    if (!options.keepImage)
        if (StreamedImage streamed = StreamImageToCells(bytes, name, options.size, options.dither); streamed.handled)
            return Take(streamed, options, loaded);
    DecodedImage image = DecodeImageBytes(bytes, name);
    if (!image) {
        loaded.status = Loaded::Failed;
        loaded.error = image.error;
        return;
    }
    if (!image.warning.empty()) loaded.notes.push_back(image.warning);
    if (options.keepImage) {
        loaded.image = std::move(image);
        return;
    }
    // When no size is asked for, the grid is the largest within Picture::MaxSide that keeps the
    // image's shape.
    const CellSize size = options.size ? *options.size : DefaultCellSize(image.width, image.height);
    loaded.picture.SetSize(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    loaded.picture.m_cells = ImageToCells(image.rgba.get(), image.width, image.height, image.stride, size.width,
                                          size.height, options.dither);
}

}  // namespace

bool ReadImageFile(const std::string& path, const LoadOptions& options, Loaded& loaded)
{
    struct stat st{};
    // Returns false and fills nothing for keepImage, for a file that cannot be stat'ed, or for one
    // larger than the limit; the caller then reads the file whole.
    if (options.keepImage || ::stat(path.c_str(), &st) != 0 || static_cast<std::size_t>(st.st_size) > options.limit)
        return false;
    StreamedImage streamed = StreamImageFileToCells(path, path, options.size, options.dither);
    if (!streamed.handled) return false;
    loaded.kind = InputKind::Image;
    Take(streamed, options, loaded);
    return true;
}

// Recognised by signature only, never by name, and read whole.
const InputRow ImageInput{InputKind::Image, "an image", nullptr, HasImageSignature, 0, Read};
