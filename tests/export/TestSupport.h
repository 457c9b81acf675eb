#pragma once
// Small helpers shared by the export tests: snapshots from rows, files in a temporary folder.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "NativeFile.h"
#include "Picture.h"

// A cell store whose top-left corner holds the given rows; every other cell
// holds Purple, which no expected text below contains, so a format that reads
// outside width x height shows up.
inline Picture::Cells CellsFromRows(std::initializer_list<std::initializer_list<TColor>> rows)
{
    Picture::Cells cells;
    for (auto& column : cells) column.fill(Palette::Purple);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const TColor c : row) cells[x++][y] = c;
        ++y;
    }
    return cells;
}

inline Picture::Cells UniformCells(TColor colour)
{
    Picture::Cells cells;
    for (auto& column : cells) column.fill(colour);
    return cells;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do {
            m_path = base / ("kelim-export-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path));
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

    // Names of everything in the folder, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& fileName, const std::string& bytes)
{
    std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;
}

// "kelim", a zero byte, the two size bytes, then the given cell codes.
inline std::string KelBytes(int width, int height, std::initializer_list<int> codes = {})
{
    std::string bytes(NativeMagic);
    bytes += static_cast<char>(width);
    bytes += static_cast<char>(height);
    for (const int code : codes) bytes += static_cast<char>(code);
    return bytes;
}
