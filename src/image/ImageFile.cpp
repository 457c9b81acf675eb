#include "ImageFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <vector>

#include "Message.h"

namespace {

// A decoder's message as part of one line: control characters become spaces.
std::string OneLine(const QString& text)
{
    std::string line = text.simplified().toStdString();
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return line;
}

// What Qt and the libraries under it (libpng, libjpeg) say while an image is decoded
// is caught here instead of going to standard error: a failure or a warning then
// makes one line with the file's name.
thread_local std::vector<std::string>* t_caught = nullptr;
QtMessageHandler g_previous = nullptr;

void CatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (t_caught) {
        t_caught->push_back(OneLine(text));
        return;
    }
    if (g_previous) g_previous(type, context, text);
}

class CaughtMessages {
public:
    CaughtMessages()
    {
        t_caught = &m_lines;
        g_previous = qInstallMessageHandler(CatchMessage);
    }
    ~CaughtMessages()
    {
        qInstallMessageHandler(g_previous);
        t_caught = nullptr;
    }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

    // The first message, with how many more there were.
    std::string Summary() const
    {
        if (m_lines.empty()) return {};
        std::string text = m_lines.front();
        if (m_lines.size() > 1) text += " (and " + std::to_string(m_lines.size() - 1) + " more)";
        return text;
    }

private:
    std::vector<std::string> m_lines;
};

// Qt refuses to allocate more than this for one image: the largest image at 8 bytes a
// pixel (16 bits a channel), so that with the 8-bit copy the whole stays near 1 GiB
// whatever a file declares.
constexpr int AllocationLimitMiB = static_cast<int>(MaxImagePixels * 8 / (1024 * 1024));

DecodedImage Decode(std::string_view bytes, const std::string& name)
{
    DecodedImage out;
    if (std::string problem = ImageProblem(bytes, name); !problem.empty()) {
        out.error = std::move(problem);
        return out;
    }
    if (RunLengthBitmap bitmap = DecodeRunLengthBmp(bytes); bitmap.isOne) {
        out.width = bitmap.width;
        out.height = bitmap.height;
        out.stride = static_cast<std::size_t>(bitmap.width) * 4;
        const auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bitmap.rgba));
        out.rgba = std::shared_ptr<const std::uint8_t>(owner, owner->data());
        return out;
    }
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);

    const CaughtMessages messages;
    QImageReader::setAllocationLimit(AllocationLimitMiB);
    // The format comes from the content, never from the name.
    QImageReader reader(&device, QByteArray());
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        out.error = QuotedName(name) + " is not an image in a known format";
        return out;
    }
    const QSize declared = reader.size();
    if (declared.isValid() && ImageTooLarge(declared.width(), declared.height())) {
        out.error = ImageTooLargeMessage(name, declared.width(), declared.height());
        return out;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        std::string why = reader.errorString().toStdString();
        if (const std::string said = messages.Summary(); !said.empty()) why += " (" + said + ")";
        out.error = QuotedName(name) + " could not be read as an image: " + why;
        return out;
    }
    if (ImageTooLarge(image.width(), image.height())) {
        out.error = ImageTooLargeMessage(name, image.width(), image.height());
        return out;
    }
    if (const std::string said = messages.Summary(); !said.empty()) out.warning = QuotedName(name) + ": " + said;
    image.convertTo(QImage::Format_RGBA8888);
    out.width = image.width();
    out.height = image.height();
    out.stride = static_cast<std::size_t>(image.bytesPerLine());
    // The pixels stay in the decoded image, which the pointer keeps alive.
    const auto owner = std::make_shared<const QImage>(std::move(image));
    out.rgba = std::shared_ptr<const std::uint8_t>(owner, owner->constBits());
    return out;
}

}  // namespace

DecodedImage DecodeImageFile(const std::string& fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        DecodedImage out;
        out.error = QuotedName(fileName) + " could not be opened: " + file.errorString().toStdString();
        return out;
    }
    const QByteArray bytes = file.readAll();
    return Decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), fileName);
}

DecodedImage DecodeImageBytes(std::string_view bytes, const std::string& name) { return Decode(bytes, name); }

bool LooksLikeImage(std::string_view bytes)
{
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const CaughtMessages messages;
    return !QImageReader::imageFormat(&buffer).isEmpty();
}
