#include "NativeFile.h"

#include "InputBytes.h"
#include "Message.h"

std::string TooLargeMessage(const std::string& fileName, unsigned width, unsigned height)
{
    return QuotedName(fileName) + " is " + SizeText(width, height) + " cells; the largest picture is " +
           SizeText(Picture::MaxSide, Picture::MaxSide);
}

LoadResult LoadNativeBytes(std::string_view bytes, const std::string& fileName, Picture& picture)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };

    // The magic is not compared; a missing size byte keeps the old value.
    constexpr std::size_t widthAt = NativeMagic.size(), heightAt = widthAt + 1;
    const unsigned width = bytes.size() > widthAt ? byteAt(widthAt) : picture.Width();
    const unsigned height = bytes.size() > heightAt ? byteAt(heightAt) : picture.Height();
    if (width > Picture::MaxSide || height > Picture::MaxSide)
        return {LoadResult::TooLarge, TooLargeMessage(fileName, width, height)};

    picture.SetWidth(width);
    picture.SetHeight(height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            // A missing cell byte reads as 0 (White); codes 16 to 255 keep the old cell.
            const std::size_t at = NativeHeaderSize + y * width + x;
            const unsigned code = at < bytes.size() ? byteAt(at) : 0;
            if (const auto colour = Palette::IndexToColor(static_cast<int>(code)))
                picture.SetCell(static_cast<int>(x), static_cast<int>(y), *colour);
        }
    return {};
}

LoadResult LoadNativeFile(const std::string& fileName, Picture& picture)
{
    // No picture uses more than the header and the largest grid of cells.
    constexpr std::size_t most = NativeHeaderSize + Picture::CellCount;
    const InputBytes in = ReadPath(fileName, most, most);
    if (!in) return {in.opened ? LoadResult::CannotRead : LoadResult::CannotOpen, in.error};
    return LoadNativeBytes(in.bytes, fileName, picture);
}
