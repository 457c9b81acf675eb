#pragma once
// The exporter family: a snapshot of a picture turned into text or a file.

#include <cstdint>
#include <string>

#include "Picture.h"

class Exporter {
public:
    virtual ~Exporter() = default;

    // Copies all 33 x 33 cells and takes width and height as given.
    virtual void SetData(const Picture::Cells& cells, int width, int height);
    // The picture in this format's text form; 8-bit, line ends are "\n".
    virtual std::string Generate(std::string fill) const = 0;
    // Writes FileContent() to the file. Never destroys the old file: false on any
    // failure, and then the target is as it was; error (when given) receives the
    // system's reason, such as "No space left on device".
    virtual bool SaveToFile(const std::string& fileName, std::string* error = nullptr) const;
    // The exact bytes that SaveToFile writes.
    virtual std::string FileContent() const = 0;

protected:
    // The width and height limited to 0..33: what every format loops over.
    int Columns() const;
    int Rows() const;

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    Picture::Cells m_cells{};
};

class StdFileExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;  // always empty
    std::string FileContent() const override;
};

class mIRCExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;
};

class HTMLExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;
};

class phpBBExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;
};
