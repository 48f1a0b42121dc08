// The document's drawing with every item kind holding content it cannot draw: the drawing
// never raises (the design surface paints through it, and a raised paint brings its error
// box back each time the one before closes), the other items are still drawn, and an item
// that cannot draw shows why inside its own rectangle.
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/XmlNode.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelBitmapItem.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/items/LabelPdf.h"
#include "platform/AppError.h"
#include "tests/support/LanguageSupport.h"

namespace {

// An item kind a later version might add whose drawing fails outright.
class TFailingItem : public TLabelItem {
public:
    using TLabelItem::TLabelItem;
    QString ClassName() const override { return QStringLiteral("TFailingItem"); }
    std::unique_ptr<TLabelItem> Copy() const override { return std::make_unique<TFailingItem>(FOwner); }
    void DrawSelf(QPainter &canvas, TFixed, TFixed, double, bool) override
    {
        canvas.save(); // left unbalanced by the failure
        throw EAppError(QStringLiteral("The drawing of this item failed"));
    }
};

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

int RedPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += IsRed(image.pixel(x, y));
    return count;
}

bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 96;
}

int DarkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += IsDark(image.pixel(x, y)) && !IsRed(image.pixel(x, y));
    return count;
}

// A label of 120 x 40 mm at 300 dpi: the item under test at (5, 5) mm, 30 x 30 mm, and a
// rectangle beside it at (60, 5) mm that must be drawn whatever the first item does.
struct TLabel {
    TLabelPrint doc;
    TLabelItem *item = nullptr;

    explicit TLabel(const std::function<std::unique_ptr<TLabelItem>(TLabelPrint &)> &make)
    {
        doc.FDPI = 300;
        doc.FWidth = TFixed::FromInt(120);
        doc.FHeight = TFixed::FromInt(40);
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Code"), QString()));
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Pic"), QStringLiteral("/nonexistent/brx.png")));
        item = doc.AddItem(make(doc));
        Place(*item, 5, 5, 30, 30);
        Place(*doc.AddItem(CreateLabelItem(QStringLiteral("TLabelRect"), &doc)), 60, 5, 30, 30);
    }

    static void Place(TLabelItem &item, int left, int top, int width, int height)
    {
        item.SetLeft(TFixed::FromInt(left));
        item.SetTop(TFixed::FromInt(top));
        item.SetWidth(TFixed::FromInt(width));
        item.SetHeight(TFixed::FromInt(height));
    }

    static QRect Pixels(double left, double top, double width, double height)
    {
        const double p = 300 / 25.4;
        return QRect(QPoint(int(left * p), int(top * p)), QPoint(int((left + width) * p), int((top + height) * p)));
    }
};

struct TCase {
    const char *id;
    std::function<std::unique_ptr<TLabelItem>(TLabelPrint &)> make;
    bool showsReason; // the reason in red within the item
};

template <class TItem> std::unique_ptr<TItem> Make(TLabelPrint &doc)
{
    return std::make_unique<TItem>(&doc);
}

std::unique_ptr<TLabelItem> Bar2D(TLabelPrint &doc, TbcBarcode2DType type, const QString &text, int pdfWidth = 2)
{
    auto bar = Make<TLabelBar2D>(doc);
    bar->FBarcodeType = type;
    bar->FPDFPixelWidth = pdfWidth;
    bar->SetText(text);
    return bar;
}

// 200 digits of interleaved 2 of 5 are 1408 modules: fitted to whole dots at 300 dpi they
// run past the label from the item's 5 mm; stretched over the item's 30 mm they would be
// thinner than a dot.
std::unique_ptr<TLabelItem> Bar1D(TLabelPrint &doc, TbcBarcodeType type, const QString &text, bool printBetter)
{
    auto bar = Make<TLabelBar1D>(doc);
    bar->SetBarcodeType(type);
    bar->SetPrintBetter(printBetter);
    bar->SetText(text);
    return bar;
}

std::vector<TCase> Cases()
{
    return {
        {"PDF417 too big", [](TLabelPrint &d) { return Bar2D(d, bcCodePDF417, QString(2000, QLatin1Char('x'))); },
         true},
        {"PDF417 empty", [](TLabelPrint &d) { return Bar2D(d, bcCodePDF417, QString()); }, true},
        {"PDF417 bound to an empty parameter",
         [](TLabelPrint &d) { return Bar2D(d, bcCodePDF417, QStringLiteral("[#%Code%#]")); }, true},
        {"PDF417 module width 0", [](TLabelPrint &d) { return Bar2D(d, bcCodePDF417, QStringLiteral("4711"), 0); },
         true},
        {"PDF417 module width below 0",
         [](TLabelPrint &d) { return Bar2D(d, bcCodePDF417, QStringLiteral("4711"), -3); }, true},
        {"Data Matrix without the code page's characters",
         [](TLabelPrint &d) { return Bar2D(d, bcCodeDataMatrix, QStringLiteral("标签")); }, true},
        {"QR too long", [](TLabelPrint &d) { return Bar2D(d, bcCodeQR, QString(8000, QLatin1Char('7'))); }, true},
        {"an item kind whose drawing fails", [](TLabelPrint &d) { return Make<TFailingItem>(d); }, true},
        {"linear barcode of the wrong length",
         [](TLabelPrint &d) { return Bar1D(d, bcCodeEAN13, QStringLiteral("59012341234567"), false); }, true},
        {"linear barcode with a wrong check digit",
         [](TLabelPrint &d) { return Bar1D(d, bcCodeEAN13, QStringLiteral("4006381333932"), false); }, true},
        {"linear barcode too long for the label",
         [](TLabelPrint &d) { return Bar1D(d, bcCode_2_5_interleaved, QString(200, QLatin1Char('7')), true); }, true},
        {"linear barcode too narrow for its bars",
         [](TLabelPrint &d) { return Bar1D(d, bcCode_2_5_interleaved, QString(200, QLatin1Char('7')), false); }, true},
        {"linear barcode that fits",
         [](TLabelPrint &d) { return Bar1D(d, bcCodeEAN13, QStringLiteral("400638133393"), true); }, false},
        {"picture named by a missing file",
         [](TLabelPrint &d) {
             auto pic = CreateLabelItem(QStringLiteral("TLabelPic"), &d);
             static_cast<TLabelBitmapItem &>(*pic).SetPathPara(QStringLiteral("Pic"));
             return pic;
         },
         false},
        {"damaged PDF page",
         [](TLabelPrint &d) {
             // As a label file holds it: the document opens, the page does not.
             TXmlDocument xml(QStringLiteral("TLabelPdf"));
             xml.Root().vecSetSonValue(QStringLiteral("Data"), QStringLiteral("cGxhaW4gdGV4dA=="));
             auto pdf = Make<TLabelPdf>(d);
             pdf->Load4Node(xml.Root());
             return std::unique_ptr<TLabelItem>(std::move(pdf));
         },
         false},
        {"text bound to a missing parameter",
         [](TLabelPrint &d) {
             auto text = CreateLabelItem(QStringLiteral("TLabelText"), &d);
             text->SetText(QStringLiteral("[#%Missing%#]"));
             return text;
         },
         false},
        {"grid", [](TLabelPrint &d) { return CreateLabelItem(QStringLiteral("TLabelGrid"), &d); }, false},
        {"line", [](TLabelPrint &d) { return CreateLabelItem(QStringLiteral("TLabelLine"), &d); }, false},
        {"reverse-video area", [](TLabelPrint &d) { return CreateLabelItem(QStringLiteral("TLabelConvert"), &d); },
         false},
    };
}

} // namespace

TEST(RefusedContentDrawing, TheDocumentDrawsEveryKindWithoutRaisingAndShowsWhy)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    const QRect itemArea = TLabel::Pixels(5, 5, 30, 30);
    const QRect besideArea = TLabel::Pixels(60, 5, 30, 30);
    for (const TCase &c : Cases()) {
        SCOPED_TRACE(c.id);
        TLabel label(c.make);
        // The screen's drawing, twice (a closed error box repaints), and a picture's.
        for (int pass = 0; pass < 2; ++pass) {
            QImage image(TLabel::Pixels(0, 0, 120, 40).size() + QSize(1, 1), QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                EXPECT_NO_THROW(label.doc.DrawSelf(painter, 1.0, 0, 0));
            }
            EXPECT_GT(DarkPixels(image, besideArea), 0) << "the next item is drawn all the same";
            EXPECT_EQ(RedPixels(image, itemArea) > 20, c.showsReason) << "pass " << pass;
            EXPECT_EQ(RedPixels(image, image.rect()), RedPixels(image, itemArea)) << "the reason stays in the item";
        }
        QImage picture(480, 160, QImage::Format_RGB32);
        QPainter painter(&picture);
        EXPECT_NO_THROW(label.doc.DrawSelf2Bit(painter, 1.0));
    }
}
