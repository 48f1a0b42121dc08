#include "tests/designer/journey/JourneyWorld.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/LabelSN.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/table/DmBar.h"

namespace brxtest {

namespace {

struct TItemRow {
    const char *kind;
    double left, top, width, height;
};

// A label as a user opens it: a text showing the first field of the record table, a barcode
// and a frame, printing from the current record and moving on by one; a parameter holding a
// value longer than its editor's entry takes (a URL from another program) and a serial number.
void FillStartLabel(TLabelPrint &document)
{
    const TItemRow items[] = {
        {"TLabelText", 4, 3, 26, 6},
        {"TLabelBar1D", 4, 11, 28, 9},
        {"TLabelRect", 36, 3, 10, 10},
    };
    for (const TItemRow &row : items) {
        TLabelItem *item = document.AddItem(CreateLabelItem(QLatin1String(row.kind), &document));
        item->SetLeft(TFixed::FromDouble(row.left));
        item->SetTop(TFixed::FromDouble(row.top));
        item->SetWidth(TFixed::FromDouble(row.width));
        item->SetHeight(TFixed::FromDouble(row.height));
        if (item->ClassName() == QLatin1String("TLabelText"))
            item->SetText(QStringLiteral("[#(Field1)#]"));
    }
    document.FDataPrintPos1 = 1;
    document.FDataMoveStep1 = 1;
    document.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Url"),
                                                  QStringLiteral("https://example.com/?q=") + QString(577, u'x')));
    document.AddSN(std::make_unique<TLabelSN>(QStringLiteral("SN1")));
}

// A label with one PDF417 symbol, as another program or an older version wrote it.
QString WritePdf417Label(const QString &path, const QString &text, int moduleWidth)
{
    TLabelPrint document;
    auto item = std::make_unique<TLabelBar2D>(&document);
    item->FBarcodeType = bcCodePDF417;
    item->FPDFPixelWidth = moduleWidth;
    item->SetText(text);
    document.AddItem(std::move(item));
    document.SaveToFile(path);
    return path;
}

// The start label as a newer version writes it: an item kind this version does not know,
// placed where no item of this version may stand. The load skips that kind.
QString WriteNewerLabel(const QString &start, const QString &path)
{
    QFile in(start);
    in.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("</Items>"), QStringLiteral("<TLabelHologram><Name>Hologram1</Name><Left>99999</Left>"
                                                            "<Top>0</Top><Width>10</Width><Height>10</Height>"
                                                            "</TLabelHologram></Items>"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(text.toUtf8());
    return path;
}

QString CopyFixture(const QString &name, const QString &path)
{
    QFile::remove(path);
    QFile::copy(QStringLiteral(BRX_SOURCE_DIR "/tests/fixtures/") + name, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString WritePicture(const QString &path)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(5, 5, 30, 10, Qt::black);
    painter.end();
    image.save(path, "PNG");
    return path;
}

QString WritePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(40, 20), QPageSize::Millimeter));
    QPainter painter(&writer);
    painter.fillRect(QRect(100, 100, 300, 100), Qt::black);
    return path;
}

} // namespace

void RewriteRecordFile(const QString &path, const QString &mark)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    for (int i = 1; i <= 4; ++i)
        out << mark << i << '\t' << "B" << i << '\n';
    file.close();
    // File times have whole seconds on some file systems: a rewrite within the second would
    // look unchanged.
    static qint64 ahead = 0;
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(++ahead * 2), QFileDevice::FileModificationTime);
}

TJourneyFiles WriteJourneyFiles(const QString &folder)
{
    TJourneyFiles files;
    files.folder = folder;
    TRecordTable &table = dmBar->qrData;
    // Values of several widths: a text showing them takes another size on every record, so
    // that the program's fit after a record moves is met often.
    for (int i = 1; i <= 6; ++i) {
        table.Append();
        table.SetValue(QStringLiteral("field1"), QStringLiteral("R%1").arg(QString(i, QLatin1Char('W'))));
        table.Post();
    }
    table.First();
    {
        TLabelPrint document;
        FillStartLabel(document);
        files.start = folder + QStringLiteral("/journey.qzd");
        document.SaveToFile(files.start);
    }
    files.labels << files.start
                 << CopyFixture(QStringLiteral("engine/golden.qzd"), folder + QStringLiteral("/golden.qzd"))
                 << WriteNewerLabel(files.start, folder + QStringLiteral("/newer.qzd"))
                 << WritePdf417Label(folder + QStringLiteral("/pdf417-empty.qzd"), QString(), 2)
                 << WritePdf417Label(folder + QStringLiteral("/pdf417-module0.qzd"), QStringLiteral("A1"), 0);
    files.picture = WritePicture(folder + QStringLiteral("/picture.png"));
    files.pdf = WritePdf(folder + QStringLiteral("/page.pdf"));
    files.records = folder + QStringLiteral("/records.txt");
    RewriteRecordFile(files.records, QStringLiteral("F"));
    return files;
}

} // namespace brxtest
