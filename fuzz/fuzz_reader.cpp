// The native file reader on arbitrary bytes.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "NativeFile.h"
#include "Unit3.h"

namespace {

bool SameStore(const Picture& a, const Picture& b)
{
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y)
            if (a.GetCell(x, y) != b.GetCell(x, y)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // A start picture with a different colour in every column, so kept cells show.
    Picture picture;
    picture.SetSize(33, 33);
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y) picture.SetCell(x, y, Palette::Colors[(x + 2 * y) % 16]);
    picture.SetSize(32, 32);
    const Picture before = picture;

    const LoadResult result = LoadNativeBytes(bytes, "fuzz.kel", picture);
    if (!result) {
        // Refused before anything changed.
        FUZZ_CHECK(result.status == LoadResult::TooLarge);
        FUZZ_CHECK(!result.message.empty() && result.message.find('\n') == std::string::npos);
        FUZZ_CHECK(picture.Width() == before.Width() && picture.Height() == before.Height());
        FUZZ_CHECK(SameStore(picture, before));
        return 0;
    }
    FUZZ_CHECK(result.message.empty());
    const int w = picture.Width(), h = picture.Height();
    FUZZ_CHECK(w <= Picture::MaxSide && h <= Picture::MaxSide);
    if (size > 7) FUZZ_CHECK(w == data[6] && h == data[7]);

    // Cells outside the new area are untouched; inside, each is its code's colour or kept.
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) {
            if (x >= w || y >= h) {
                FUZZ_CHECK(picture.GetCell(x, y) == before.GetCell(x, y));
                continue;
            }
            const std::size_t at = 8 + static_cast<std::size_t>(y) * w + x;
            const int code = at < size ? data[at] : 0;
            const TColor expected = code < 16 ? Palette::Colors[code] : before.GetCell(x, y);
            FUZZ_CHECK(picture.GetCell(x, y) == expected);
        }

    // What was read saves and reads back the same.
    StdFileExporter exporter;
    exporter.SetData(picture.m_cells, w, h);
    const std::string saved = exporter.FileContent();
    FUZZ_CHECK(saved.size() == 8 + static_cast<std::size_t>(w) * h);
    Picture again;
    FUZZ_CHECK(LoadNativeBytes(saved, "again.kel", again));
    FUZZ_CHECK(again.Width() == w && again.Height() == h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) FUZZ_CHECK(again.GetCell(x, y) == picture.GetCell(x, y));
    return 0;
}
