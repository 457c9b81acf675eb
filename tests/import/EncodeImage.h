#pragma once
// An image encoded in memory in one of Qt's formats, as a file would hold it.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <string>

inline std::string Encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes.toStdString();
}
