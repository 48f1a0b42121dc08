// Undo with a large picture or PDF on the label, whatever the steps change: the steps move,
// size and turn the picture itself, and still every state holds the one packed picture,
// giving the steps back and forth decodes nothing again, and the item saves as it did.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelPdf.h"
#include "engine/items/LabelPic.h"
#include "tests/support/TestSupport.h"

namespace {

// The bytes the heap holds: small blocks, and the large ones mapped on their own.
qint64 HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

// Noise compresses poorly: the picture packs to megabytes.
QImage Noise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(52);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

QByteArray NoisePdf()
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QSizeF(60, 60), QPageSize::Millimeter));
        QPainter painter(&writer);
        painter.drawImage(QRect(0, 0, writer.width(), writer.height()), Noise(1000));
    }
    return pdf;
}

constexpr int kSteps = 45;                      // with the first states, no more than undo keeps
constexpr qint64 kMostGrowth = 5 * 1024 * 1024; // what the steps may add, the picture aside
constexpr qint64 kLeastPayload = 1024 * 1024;   // the packed picture, at least

QByteArray Saved(const TLabelItem &item)
{
    TXmlDocument xml(item.ClassName());
    item.Save2Node(xml.Root());
    return xml.SaveToBytes();
}

struct TPayloadCase {
    const char *id;
    std::function<TLabelBitmapItem *(TLabelPrint &)> add;
    // The decoded source's bytes: a picture decoded again has them in a new buffer.
    std::function<const char *(const TLabelBitmapItem &)> source;
};

} // namespace

TEST(UndoPayload, APictureMovedSizedAndTurnedIsHeldOnceAndNotDecodedAgain)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("undo-payload"));
    const QString png = dir + QStringLiteral("/noise.png");
    ASSERT_TRUE(Noise(900).save(png, "PNG"));
    const TPayloadCase cases[] = {
        {"picture",
         [&png](TLabelPrint &doc) {
             auto *item = static_cast<TLabelPic *>(doc.AddItem(std::make_unique<TLabelPic>(&doc)));
             EXPECT_TRUE(item->LoadImageFromFile(png));
             return item;
         },
         [](const TLabelBitmapItem &item) {
             return static_cast<const TLabelPic &>(item).Picture().Bytes().constData();
         }},
        {"pdf",
         [](TLabelPrint &doc) {
             auto *item = static_cast<TLabelPdf *>(doc.AddItem(std::make_unique<TLabelPdf>(&doc)));
             item->LoadFromBytes(NoisePdf());
             return item;
         },
         [](const TLabelBitmapItem &item) { return static_cast<const TLabelPdf &>(item).Bytes().constData(); }},
    };
    for (const TPayloadCase &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        TLabelBitmapItem *item = c.add(doc);
        item->GenScreenBits();
        const QByteArray saved = Saved(*item);
        ASSERT_GT(saved.size(), kLeastPayload) << "too small a picture to tell a copy";
        doc.SaveCurState();
        const qsizetype states = doc.listContent.size();
        const QRectF start = item->ItemRect();
        const int startAngle = item->FAngle;
        const char *source = c.source(*item);
        const qint64 before = HeapInUse();
        for (int i = 0; i < kSteps; ++i) {
            switch (i % 3) {
            case 0: // an arrow key
                item->Offset(TFixed::FromDouble(0.5), TFixed());
                break;
            case 1: // a drag of the right edge
                item->SetWidth(item->Width() + TFixed::FromInt(1));
                break;
            default: // the turn button
                item->Rotate();
                break;
            }
            doc.SaveCurState();
        }
        const qint64 growth = HeapInUse() - before;
        ASSERT_EQ(doc.listContent.size(), states + kSteps);
        EXPECT_LT(growth, kMostGrowth) << "the steps added " << growth / 1024 << " KiB";
        const QRectF end = item->ItemRect();
        const int endAngle = item->FAngle;

        for (int i = 0; i < kSteps; ++i)
            doc.UnDo();
        EXPECT_EQ(item->ItemRect(), start);
        EXPECT_EQ(item->FAngle, startAngle);
        EXPECT_EQ(Saved(*item), saved) << "the item saves otherwise than it did";
        for (int i = 0; i < kSteps; ++i)
            doc.ReDo();
        EXPECT_EQ(item->ItemRect(), end);
        EXPECT_EQ(item->FAngle, endAngle);
        EXPECT_EQ(c.source(*item), source) << "the source was decoded again";
        EXPECT_LT(HeapInUse() - before, kMostGrowth) << "undo and redo left copies behind";
    }
}
