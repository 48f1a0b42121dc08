/*
 * Holds a PDF's bytes and an opened document made from them, and gives the bitmap item base what
 * it needs to save, load and paint the page. Bytes reach the item from the label file through
 * `LoadSource`, which opens them leniently and only logs a failure. Bytes from a file or from
 * memory go through `OpenBytes`, which replaces nothing unless they open. `SourceRefusal` reports
 * bytes that are kept but cannot be opened.
 */
#include "engine/items/LabelPdf.h"

#include <QPainter>

#include "engine/document/DocumentTexts.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/Log.h"
#include "engine/table/PackedTable.h"
#include "platform/AppError.h"
#include "platform/RegularFile.h"

TLabelPdf::TLabelPdf(TLabelPrint *_Owner) : TLabelBitmapItem(_Owner)
{
}

TLabelPdf::~TLabelPdf() = default;

std::unique_ptr<TLabelItem> TLabelPdf::Copy() const
{
    auto copy = std::make_unique<TLabelPdf>(FOwner);
    CopyBitmapItemTo(*copy);
    copy->bts = bts;
    // The copy reopens the same bytes only when this item's document is open, so a damaged source
    // stays closed in the copy too.
    if (Pdf.IsOpen())
        copy->Pdf.Open(bts);
    return copy;
}

void TLabelPdf::SaveWithSource(TXmlNode node, const QString &source) const
{
    TLabelItem::Save2Node(node);
    // The PDF's bytes go in a "Data" element between the base settings head and tail, the element
    // `PayloadElement` names.
    SaveSettingsHead(node);
    node.vecSetSonValue(QStringLiteral("Data"), source);
    SaveSettingsTail(node);
}

QString TLabelPdf::PackedSource() const
{
    return Base64Lines(bts);
}

void TLabelPdf::Load4Node(TXmlNode node)
{
    TLabelBitmapItem::Load4Node(node);
    GenScreenBits();
}

bool TLabelPdf::LoadSource(TXmlNode, const QString &packed, bool samePacked)
{
    // Packed text equal to what was loaded before leaves the open document as it is; false reports
    // that nothing changed.
    if (samePacked)
        return false;
    try {
        // Strict decoding goes first. If it raises, a lenient Base64 reading keeps whatever bytes
        // can be recovered, and those are what gets saved back.
        bts = Base64Skipping(packed);
    } catch (const EAppError &) {
        // Keep what a lenient reading gives rather than nothing: it is saved back as read.
        bts = QByteArray::fromBase64(packed.toLatin1());
    }
    // The old document is closed before reopening, so a failed open leaves the item showing
    // nothing rather than the previous page.
    Pdf.Close();
    QString error;
    if (!bts.isEmpty() && !Pdf.Open(bts, &error) && gLog)
        gLog->WriteString(QStringLiteral("The PDF data of item \"%1\" cannot be opened: %2").arg(FName, error));
    // True even when the bytes do not open, so a damaged label file still loads.
    return true;
}

void TLabelPdf::OpenBytes(const QByteArray &bytes, const QString &fileName)
{
    TPdfSource opened;
    QString error;
    // Opening into a local source means the item keeps its previous document and bytes when the
    // new ones are refused.
    if (!opened.Open(bytes, &error)) {
        const TEngineTexts texts = TEngineTexts::Current();
        throw EAppError(fileName.isEmpty() ? texts.sMsgPdfDataNotOpened.arg(error)
                                           : texts.sMsgPdfFileNotOpened.arg(fileName, error));
    }
    // Only after a successful open are the document and the bytes taken together, and the base is
    // told the source changed.
    Pdf.Swap(opened);
    bts = bytes;
    SourceChanged();
}

void TLabelPdf::LoadFromBytes(const QByteArray &bytes)
{
    OpenBytes(bytes, QString());
}

void TLabelPdf::LoadImageFromFile(const QString &sFileName)
{
    OpenBytes(ReadRegularFileOrRaise(sFileName), sFileName);
}

QString TLabelPdf::SourceRefusal() const
{
    // Empty bytes give no refusal; only kept bytes that failed to open are named as damaged.
    return !bts.isEmpty() && !Pdf.IsOpen() ? TDocumentTexts::Current().sMsgItemPdfDamaged.arg(FName) : QString();
}

bool TLabelPdf::LoadPathFile(const QString &fileName, QString *)
{
    try {
        LoadImageFromFile(fileName);
        return true;
    } catch (const EAppError &e) {
        if (gLog)
            gLog->WriteString(e.Message());
        return false;
    }
}

QSizeF TLabelPdf::SourceSize() const
{
    return Pdf.PageSize();
}

void TLabelPdf::PaintSource(QPainter &painter, const QSize &size) const
{
    const QImage page = Pdf.RenderPage(size);
    // A page that fails to render leaves the painter untouched.
    if (!page.isNull())
        painter.drawImage(QPoint(0, 0), page);
}
