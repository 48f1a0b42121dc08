#pragma once
// Picture and PDF files of a given size for the commands that add pictures and PDF pages: a
// black PNG of that many pixels, a PDF page of that many points with a black mark. Written into
// `folder`; the path comes back.
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <gtest/gtest.h>

namespace brxtest {

inline QString PngFile(const QString &folder, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString path = folder + QStringLiteral("/%1x%2.png").arg(width).arg(height);
    EXPECT_TRUE(image.save(path));
    return path;
}

inline QString PdfPageFile(const QString &folder, double widthPt, double heightPt)
{
    const QString path = folder + QStringLiteral("/%1x%2.pdf").arg(widthPt).arg(heightPt);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
    return path;
}

} // namespace brxtest
