#include "NativeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Message.h"

namespace {

// The name is escaped, so that the message stays one line.
LoadResult Failure(LoadResult::Status status, const std::string& fileName, int err)
{
    const char* what = status == LoadResult::CannotOpen ? "' could not be opened: " : "' could not be read: ";
    return {status, "'" + EscapeForMessage(fileName) + what + std::strerror(err)};
}

}  // namespace

std::string TooLargeMessage(const std::string& fileName, unsigned width, unsigned height)
{
    return "'" + EscapeForMessage(fileName) + "' is " + std::to_string(width) + " × " + std::to_string(height) +
           " cells; the largest picture is " + std::to_string(Picture::MaxSide) + " × " +
           std::to_string(Picture::MaxSide);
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
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
    if (!file) return Failure(LoadResult::CannotOpen, fileName, errno);

    // No picture uses more than the header and the largest grid of cells.
    std::string bytes(NativeHeaderSize + Picture::CellCount, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A directory opens, and so does /proc/self/mem, but reading them fails.
    if (std::ferror(file.get())) return Failure(LoadResult::CannotRead, fileName, errno);
    bytes.resize(got);
    return LoadNativeBytes(bytes, fileName, picture);
}
