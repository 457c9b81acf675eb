// The loader: the table of input kinds (from names and from bytes, restricted, unknown),
// what each kind gives, and the limit on what is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "InputBytes.h"
#include "Loader.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

using namespace std::string_literals;

// Writes the low bytes of value, least significant first; LittleEndian(62, 4) gives 3E 00 00 00.
std::string LittleEndian(std::uint32_t value, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(value >> (8 * i));
    return s;
}

// 2 x 1 pixels, 24 bits: blue, red.
std::string TwoPixelBmp()
{
    // One bottom-up row in BMP byte order: blue as FF 00 00, red as 00 00 FF, then two zero bytes
    // that pad the 6 pixel bytes to a multiple of 4.
    const std::string pixels = "\xFF\x00\x00\x00\x00\xFF\x00\x00"s;
    // A 14-byte file header and a 40-byte info header put the pixels at offset 54 and make the
    // file 54 + 8 bytes; then come width 2, height 1, one plane, 24 bits, no compression, 8 bytes
    // of pixels, a resolution and no palette.
    return "BM" + LittleEndian(54 + 8, 4) + LittleEndian(0, 4) + LittleEndian(54, 4) + LittleEndian(40, 4) +
           LittleEndian(2, 4) + LittleEndian(1, 4) + LittleEndian(1, 2) + LittleEndian(24, 2) + LittleEndian(0, 4) +
           LittleEndian(8, 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) + LittleEndian(0, 4) +
           LittleEndian(0, 4) + pixels;
}

// Only the 8-byte PNG signature followed by zeros: enough to tell the kind from the bytes, but not
// a decodable image.
const std::string Png = "\x89PNG\r\n\x1A\n"s + std::string(16, '\0');

// The cases show the rules: a .kel ending decides whatever the content; otherwise the bytes
// decide, with the picture file magic, an image signature, or text made of printable bytes, mIRC
// codes and CR, LF, FF and tab; a NUL, ESC, 0x01 or backspace gives no kind, whatever the name.
TEST(InputKinds, EachKindIsToldByNameOrContentAndAnythingElseIsNone)
{
    const std::optional<InputKind> none;
    const struct {
        const char* what;
        std::string name, bytes;
        std::optional<InputKind> kind;
    } cases[] = {
        {"named .kel, whatever it holds", "art.kel", "\x01\x02 not a picture", InputKind::PictureFile},
        {"the magic, whatever the name", "art.txt", KelBytes(1, 1, {4}), InputKind::PictureFile},
        {"the magic on standard input", "", KelBytes(0, 0), InputKind::PictureFile},
        {"the magic without its zero byte", "", "kelim is a picture editor\n", InputKind::Text},
        {"a BMP named .txt", "notes.txt", TwoPixelBmp(), InputKind::Image},
        {"a PNG signature", "", Png, InputKind::Image},
        {"colour codes", "", "\x03" "4,4xx\x02\x1D\x1F\x1E\x11\x16\x0F\x04" "FF0000\r\n\f\t", InputKind::Text},
        {"code page 437", "", "\xDB\xB0\xFF", InputKind::Text},
        {"nothing at all", "", "", InputKind::Text},
        {".kel only inside the name", "a.kel.txt", "hello", InputKind::Text},
        {"a NUL byte", "", "ab\0cd"s, none},
        {"a terminal escape", "", "\x1B[31mred\x1B[0m", none},
        {"CTCP's control byte", "", "\x01" "ACTION waves\x01", none},
        {"a backspace", "x.txt", "a\bb", none},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOfInput(c.name, c.bytes), c.kind) << c.what;
}

TEST(Loader, EachKindGivesItsPicture)
{
    // A picture file: the file's cells.
    const Loaded picture = LoadBytes(KelBytes(2, 1, {4, 12}), "two.kel");
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_EQ(picture.kind, InputKind::PictureFile);
    EXPECT_EQ(picture.picture.Width(), 2);
    EXPECT_EQ(picture.picture.Height(), 1);
    // Index 4 in the file is Palette::Red and index 12 is Colors[12]; GetCell takes x first.
    EXPECT_EQ(picture.picture.GetCell(0, 0), Palette::Red);
    EXPECT_EQ(picture.picture.GetCell(1, 0), Palette::Colors[12]);

    // An image: its default size, the cells ImageToCells makes of its pixels.
    const DecodedImage decoded = DecodeImageBytes(TwoPixelBmp(), "two.bmp");
    ASSERT_TRUE(decoded) << decoded.error;
    const Loaded image = LoadBytes(TwoPixelBmp(), "two.bmp");
    ASSERT_TRUE(image) << image.error;
    EXPECT_EQ(image.kind, InputKind::Image);
    EXPECT_EQ(image.picture.Width(), 2);
    EXPECT_EQ(image.picture.Height(), 1);
    // With no size given, a 2 × 1 image becomes 2 × 1 cells without dither, exactly as this
    // ImageToCells call makes them.
    EXPECT_EQ(image.picture.m_cells,
              ImageToCells(decoded.rgba.get(), decoded.width, decoded.height, decoded.stride, 2, 1, false));

    // A size in cells, and the decoded image handed back instead of cells.
    LoadOptions sized;
    sized.size = CellSize{5, 3};
    // A size in cells overrides the default, so the 2 × 1 image is spread over 5 × 3 cells.
    EXPECT_EQ(LoadBytes(TwoPixelBmp(), "two.bmp", sized).picture.Width(), 5);
    LoadOptions keep;
    keep.keepImage = true;
    // keepImage hands back the decoded pixels in image, at their own size.
    const Loaded kept = LoadBytes(TwoPixelBmp(), "two.bmp", keep);
    ASSERT_TRUE(kept) << kept.error;
    EXPECT_EQ(kept.image.width, 2);
    EXPECT_EQ(kept.image.height, 1);

    // mIRC text: each cell as many characters as the cell width.
    LoadOptions text;
    text.cellWidth = 2;
    // Cell width 2 makes ab one red cell and cd one cell of colour 12, so the row is 2 cells wide.
    const Loaded read = LoadBytes("\x03" "4,4ab\x03" "12,12cd\n", "art.txt", text);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.kind, InputKind::Text);
    EXPECT_EQ(read.picture.Width(), 2);
    EXPECT_EQ(read.picture.GetCell(1, 0), Palette::Colors[12]);
    EXPECT_TRUE(read.notes.empty());
}

// Open reads a picture file over the current picture: the cells outside the file's area keep theirs.
TEST(Loader, PictureFileIsReadOverTheBasePicture)
{
    Picture base;
    base.SetSize(3, 3);
    base.Clear(Palette::Green);
    LoadOptions options;
    options.base = &base;
    const Loaded loaded = LoadBytes(KelBytes(1, 1, {4}), "one.kel", options);
    ASSERT_TRUE(loaded) << loaded.error;
    // The width follows the file, while m_cells keeps the whole grid, so cell (2, 2), outside the
    // 1 × 1 file area, still holds the base's Green.
    EXPECT_EQ(loaded.picture.Width(), 1);
    EXPECT_EQ(loaded.picture.m_cells[0][0], Palette::Red);
    EXPECT_EQ(loaded.picture.m_cells[2][2], Palette::Green);
}

TEST(Loader, RefusalsNameTheInputOnOneLine)
{
    // Builds options that take only the given kinds; cellWidth 1 keeps text from failing for want
    // of a cell width.
    const auto only = [](std::vector<InputKind> kinds) {
        LoadOptions options;
        options.cellWidth = 1;
        options.accept = std::move(kinds);
        return options;
    };
    LoadOptions textOptions;
    textOptions.cellWidth = 1;
    LoadOptions clipboard = only({InputKind::Text});
    // A label stands in for the quoted name, and the message then reads without quotes.
    clipboard.label = "The clipboard";
    const struct {
        const char* what;
        std::string bytes, name;
        LoadOptions options;
        // A message names what the input is not, by each accepted kind: all three by default, two
        // joined by nor, or the kind it is against the one asked for; the name is quoted, with a
        // newline written as \n and a stray byte as \xFF.
        std::string error;
    } cases[] = {
        {"unknown", "a\x01" "b", "blob", textOptions, "'blob' is neither a picture file, an image nor mIRC text"},
        {"unknown, name escaped", "\0"s, "two\nlines\xFF", textOptions,
         "'two\\nlines\\xFF' is neither a picture file, an image nor mIRC text"},
        {"an image as text", TwoPixelBmp(), "a.bmp", only({InputKind::Text}), "'a.bmp' is an image, not mIRC text"},
        {"text as an image", "ab", "a.txt", only({InputKind::Image}), "'a.txt' is mIRC text, not an image"},
        {"a picture file as text", KelBytes(1, 1), "p", only({InputKind::Text}), "'p' is a picture file, not mIRC text"},
        {"unknown of two kinds", "\0"s, "x", only({InputKind::PictureFile, InputKind::Image}),
         "'x' is neither a picture file nor an image"},
        {"no picture in the text", "\r\n", "empty.txt", textOptions, "'empty.txt': no picture in the text"},
        {"the clipboard", "\x03" "4\n", "", clipboard, "The clipboard: no picture in the text"},
        {"the clipboard, not text", "\x01", "", clipboard, "The clipboard is not mIRC text"},
        {"too large a picture file", KelBytes(40, 12), "big.kel", textOptions,
         "'big.kel' is 40 × 12 cells; the largest picture is 33 × 33"},
    };
    for (const auto& c : cases) {
        const Loaded loaded = LoadBytes(c.bytes, c.name, c.options);
        EXPECT_EQ(loaded.status, Loaded::Failed) << c.what;
        EXPECT_EQ(loaded.error, c.error) << c.what;
    }

    // A name says .kel but only text is taken: the content decides.
    const Loaded named = LoadBytes("\x03" "4,4x\n", "notes.kel", only({InputKind::Text}));
    ASSERT_TRUE(named) << named.error;
    EXPECT_EQ(named.kind, InputKind::Text);
}

TEST(Loader, OptionsThatDoNotFitTheKindAreRefusedBeforeReading)
{
    LoadOptions dither;
    dither.dither = true;
    dither.cellWidth = 1;
    // Dither applies only to images, so text with dither stops as ImageOptionsUnused, and kind
    // still says what the input was, so a message can use KindPhrase.
    const Loaded text = LoadBytes("ab", "a.txt", dither);
    EXPECT_EQ(text.status, Loaded::ImageOptionsUnused);
    EXPECT_EQ(text.kind, InputKind::Text);
    EXPECT_EQ(KindPhrase(*text.kind), "mIRC text");

    // A file named as a picture file is refused before it is opened.
    TempDir dir;
    LoadOptions sized;
    sized.size = CellSize{4, 4};
    // The name alone marks a picture file, which takes no size, so the refusal comes before any
    // open, and a missing file gives no read error.
    const Loaded missing = LoadFile(dir.File("missing.kel"), sized);
    EXPECT_EQ(missing.status, Loaded::ImageOptionsUnused);
    EXPECT_EQ(missing.kind, InputKind::PictureFile);

    // Text has no default cell width: without one the load stops with NoCellWidth.
    const Loaded noWidth = LoadBytes("ab", "a.txt");
    EXPECT_EQ(noWidth.status, Loaded::NoCellWidth);
}

TEST(Loader, NotesSayWhatWasChangedOnTheWay)
{
    LoadOptions options;
    options.cellWidth = 1;
    std::string wide;
    // 40 lines of 80 characters each, over 33 in both directions.
    for (int y = 0; y < 40; ++y) wide += std::string(80, 'x') + "\n";
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> notes;
    } cases[] = {
        {"UTF-8", "\u2588x\n", {}},
        {"code page 437", "\xDBx\n", {"the text is not UTF-8; read as code page 437"}},
        {"cut", wide, {"the text is 80 × 40 cells; kept the top-left 33 × 33"}},
        {"code page 437 and cut", wide + "\xDB",
         {"the text is not UTF-8; read as code page 437", "the text is 80 × 41 cells; kept the top-left 33 × 33"}},
    };
    // In the last case the final 0xDB byte makes the text invalid UTF-8 and, following the last
    // newline, adds a 41st row; the encoding note comes before the size note.
    for (const auto& c : cases) {
        const Loaded loaded = LoadBytes(c.bytes, "t.txt", options);
        ASSERT_TRUE(loaded) << c.what << ": " << loaded.error;
        EXPECT_EQ(loaded.notes, c.notes) << c.what;
    }
}

// An endless writer on a pipe: the reader stops one byte past the limit and says so.
TEST(InputLimit, EndlessInputStopsAtTheLimit)
{
    ::signal(SIGPIPE, SIG_IGN);  // the writer's last write meets a closed pipe
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // Writes 4096-byte chunks until a write fails, then closes its end.
    std::thread writer([fd = channel[1]] {
        const std::string chunk(4096, 'y');
        while (::write(fd, chunk.data(), chunk.size()) > 0) {
        }
        ::close(fd);
    });
    constexpr std::size_t limit = std::size_t{1} << 20;
    LoadOptions options;
    options.cellWidth = 1;
    options.limit = limit;
    // The pipe's read end is opened again by path through /dev/fd, so LoadFile reads it like a
    // named file.
    const Loaded loaded = LoadFile("/dev/fd/" + std::to_string(channel[0]), options);
    ::close(channel[0]);  // the writer's next write fails and it ends
    // Join only after the read end is closed: while that end is open the writer never stops, and
    // join would wait for ever.
    writer.join();
    EXPECT_EQ(loaded.status, Loaded::Failed);
    EXPECT_EQ(loaded.error, "input is larger than 1 MiB");
}

TEST(InputLimit, AFileOfExactlyTheLimitIsReadAndOneByteMoreIsNot)
{
    TempDir dir;
    const std::size_t limit = 1000;
    // Sizes around the limit: 0, 999, 1000, 1001 and 5000 bytes, where only those up to and
    // including 1000 are read.
    const struct {
        std::size_t size;
        bool read;
    } cases[] = {{0, true}, {limit - 1, true}, {limit, true}, {limit + 1, false}, {5 * limit, false}};
    for (const auto& c : cases) {
        WriteBytes(dir.File("in"), std::string(c.size, 'x'));
        const InputBytes in = ReadPath(dir.File("in"), limit);
        EXPECT_EQ(bool(in), c.read) << c.size;
        // A refused read hands back no bytes at all, not the first 1000.
        EXPECT_EQ(in.bytes.size(), c.read ? c.size : 0) << c.size;
        if (!c.read) {
            // Below a MiB the limit is reported in bytes.
            EXPECT_EQ(in.error, "input is larger than 1000 bytes");
        }
        // Bytes in memory meet the same limit.
        LoadOptions options;
        options.cellWidth = 1;
        options.limit = limit;
        EXPECT_EQ(LoadBytes(std::string(c.size, 'x'), "mem", options).error.starts_with("input is larger"), !c.read);
    }
    // A picture file named so is read only as far as its cells go, whatever follows.
    WriteBytes(dir.File("long.kel"), KelBytes(1, 1, {4}) + std::string(5 * limit, 'x'));
    LoadOptions options;
    options.limit = limit;
    // No cellWidth is needed, as the .kel name makes this a picture file and not text.
    const Loaded picture = LoadFile(dir.File("long.kel"), options);
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_EQ(picture.picture.GetCell(0, 0), Palette::Red);
}

}  // namespace
