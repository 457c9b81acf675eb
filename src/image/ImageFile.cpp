#include "ImageFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "Message.h"


namespace {

bool TooLarge(long long width, long long height)
{
    return width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels;
}

std::string TooLargeMessage(const std::string& name, long long width, long long height)
{
    return QuotedName(name) + " is " + SizeText(width, height) + " pixels; the largest image is " +
           std::to_string(MaxImageSide) + " pixels a side and " + std::to_string(MaxImagePixels / (1024 * 1024)) +
           " megapixels";
}

DecodedImage Decode(QIODevice& device, const std::string& name)
{
    DecodedImage out;
    // The format comes from the content, never from the name.
    QImageReader reader(&device, QByteArray());
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        out.error = QuotedName(name) + " is not an image in a known format";
        return out;
    }
    const QSize declared = reader.size();
    if (declared.isValid() && TooLarge(declared.width(), declared.height())) {
        out.error = TooLargeMessage(name, declared.width(), declared.height());
        return out;
    }
    // A format that declares no size is still kept from allocating much more than the
    // limit: 8 bytes a pixel, for formats decoded at 16 bits a channel.
    QImageReader::setAllocationLimit(static_cast<int>(MaxImagePixels * 8 / (1024 * 1024)));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        out.error = QuotedName(name) + " could not be read as an image: " + reader.errorString().toStdString();
        return out;
    }
    if (TooLarge(image.width(), image.height())) {
        out.error = TooLargeMessage(name, image.width(), image.height());
        return out;
    }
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
    return Decode(file, fileName);
}

DecodedImage DecodeImageBytes(std::string_view bytes, const std::string& name)
{
    // The buffer reads the caller's bytes in place.
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, name);
}

bool LooksLikeImage(std::string_view bytes)
{
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}
