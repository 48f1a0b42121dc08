#pragma once
// The PDF item: the first page of a PDF file whose bytes travel inside the label document,
// rendered for the screen and the printer like the picture item's pictures (turned by
// quarter turns, optionally black and white, optionally replaced at print time by the file
// a document parameter names).
//
// The bytes are only replaced by a file that opens as a PDF document, so a label file never
// stores anything else. A label file whose PDF data is damaged still loads: the item shows
// nothing and saves its bytes back unchanged.
#include <QByteArray>
#include <QString>
#include <memory>

#include "engine/items/LabelBitmapItem.h"
#include "engine/render/PdfSource.h"

class TLabelPdf : public TLabelBitmapItem {
public:
    explicit TLabelPdf(TLabelPrint *_Owner);
    ~TLabelPdf() override;

    QString ClassName() const override { return QStringLiteral("TLabelPdf"); }
    std::unique_ptr<TLabelItem> Copy() const override;
    // As every picture kind reads its elements; the page is rendered for the screen at once.
    void Load4Node(TXmlNode node) override;

    // Reads the whole file and opens it; raises EAppError, changing nothing, when the file
    // cannot be read or is no PDF document.
    void LoadImageFromFile(const QString &sFileName);
    // Opens PDF bytes; raises EAppError, changing nothing, when they are no PDF document.
    void LoadFromBytes(const QByteArray &bytes);

    const QByteArray &Bytes() const { return bts; }
    bool IsOpen() const { return Pdf.IsOpen(); }

protected:
    QString PayloadElement() const override { return QStringLiteral("Data"); }
    void SaveWithSource(TXmlNode node, const QString &source) const override;
    QString PackedSource() const override;
    bool LoadSource(TXmlNode node, const QString &packed, bool samePacked) override;
    QSizeF SourceSize() const override;
    void PaintSource(QPainter &painter, const QSize &size) const override;
    bool LoadPathFile(const QString &fileName, QString *why) override;
    QString SourceRefusal() const override;

private:
    // Opens the bytes in a new source and takes both only when they open; the error names
    // the file they came from, when there is one.
    void OpenBytes(const QByteArray &bytes, const QString &fileName);

    QByteArray bts; // the PDF file's bytes
    TPdfSource Pdf; // opened from bts, or closed when bts is no PDF
};
