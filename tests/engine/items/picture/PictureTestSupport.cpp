/*
 * Supplies the shared inputs and checks of the picture and PDF item tests. These are data-file
 * paths and bytes, images encoded in memory, PDFs drawn by QPdfWriter or put together byte by
 * byte, an XML round trip of a label item, and pixel checks that include a QR decode through
 * zxing-cpp. The helpers keep no state between calls. They report problems through gtest
 * expectations, so a failing helper marks the test failed and still returns a value.
 */
#include "PictureTestSupport.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

#include "engine/document/LabelItem.h"
#include "engine/foundation/XmlNode.h"
#include "tests/support/TestSupport.h"

namespace pictest {

QString DataFile(const QString &name)
{
    // PICTURE_DATA_DIR is a string literal joined to "/" at compile time, and the name is appended
    // as given.
    return QStringLiteral(PICTURE_DATA_DIR "/") + name;
}

QByteArray DataBytes(const QString &name)
{
    const QByteArray bytes = brxtest::ReadAll(DataFile(name));
    // An empty file or a failed read marks the test failed, but the empty bytes are still returned
    // to the caller.
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    return bytes;
}

QByteArray Encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // save fails for a format that no Qt image plugin writes; the format is printed with the
    // failure.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

QImage HalfBlack(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    // Integer division makes the black half the narrower one for an odd width: w = 5 paints
    // columns 0 and 1 black and leaves columns 2 to 4 yellow.
    QPainter(&image).fillRect(0, 0, w / 2, h, Qt::black);
    return image;
}

QByteArray SaveItem(const TLabelItem &item)
{
    TXmlDocument xml(item.ClassName());
    item.Save2Node(xml.Root());
    return xml.SaveToBytes();
}

void LoadItem(TLabelItem &into, const QByteArray &bytes)
{
    TXmlDocument xml;
    QString error;
    // ASSERT in a void function returns at once when parsing fails, so `into` is left untouched.
    ASSERT_TRUE(xml.LoadFromBytes(bytes, &error)) << error.toStdString();
    into.Load4Node(xml.Root());
}

QByteArray MakePdf(const QList<QColor> &pages, const QPageSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(size);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int i = 0; i < pages.size(); ++i) {
            // A new page is started only between colours, so n colours give n pages.
            if (i > 0)
                writer.newPage();
            const QRect page = painter.viewport();
            painter.fillRect(QRect(0, 0, page.width() / 2, page.height()), pages[i]);
        }
    }
    return bytes;
}

QByteArray HandWrittenPdf(const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each offset is taken before the object is appended, so it points at that object's "N 0
        // obj" line, as the cross-reference table needs.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table starts at object 0, the free-list head with generation 65535, so it holds one
    // entry more than there are objects.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QImage Flatten(const QImage &bitmap, QColor background)
{
    QImage out(bitmap.size(), QImage::Format_RGB32);
    out.fill(background);
    // The RGB32 target has no alpha, so transparent parts of the bitmap end up as the background
    // colour.
    QPainter(&out).drawImage(0, 0, bitmap);
    return out;
}

std::string ReadQr(const QImage &image)
{
    // Adds a 16-pixel white margin on every side so that a code drawn to the image's edge still
    // has a quiet zone; a 100 x 100 image becomes 132 x 132.
    constexpr int quiet = 16;
    QImage framed(image.width() + 2 * quiet, image.height() + 2 * quiet, QImage::Format_Grayscale8);
    framed.fill(255);
    QPainter(&framed).drawImage(quiet, quiet, Flatten(image));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // bytesPerLine is passed as the row stride because Qt pads grayscale rows to 4 bytes; a width
    // of 30 gives rows of 32 bytes.
    const ZXing::ImageView view(framed.constBits(), framed.width(), framed.height(), ZXing::ImageFormat::Lum,
                                int(framed.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // A code whose text is empty reads the same as no code at all.
    return result.isValid() ? ZXing::TextUtfEncoding::ToUtf8(result.text()) : std::string();
}

int DarkPixels(const QImage &image, const QRect &area)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    // The right() and bottom() of a QRect are the last column and row, so QRect(0, 0, 2, 2) checks
    // 4 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = argb.pixel(x, y);
            // A pixel with any transparency is never counted. qGray weighs (11r + 16g + 5b) / 32,
            // so pure red (87) counts as dark and yellow (215) does not.
            if (qAlpha(p) == 255 && qGray(p) < 128)
                ++dark;
        }
    return dark;
}

} // namespace pictest
