#include "Unit3.h"

void Exporter::SetData(const Picture::Cells& cells, int width, int height)
{
    m_cells = cells;
    m_width = width;
    m_height = height;
}

std::string StdFileExporter::Generate(std::string) const { return {}; }
bool StdFileExporter::SaveToFile(const std::string&) const { return false; }
std::string mIRCExporter::Generate(std::string) const { return {}; }
bool mIRCExporter::SaveToFile(const std::string&) const { return false; }
std::string HTMLExporter::Generate(std::string) const { return {}; }
bool HTMLExporter::SaveToFile(const std::string&) const { return false; }
std::string phpBBExporter::Generate(std::string) const { return {}; }
bool phpBBExporter::SaveToFile(const std::string&) const { return false; }
