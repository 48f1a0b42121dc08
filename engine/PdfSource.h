#pragma once
// The first page of a PDF document held in memory, through QtPdf (PDFium underneath).
// Opening is synchronous: the whole file is in memory, so the library either has the
// document at once or reports why not. The object owns its copy of the bytes and the
// buffer the library reads them from for as long as the document is open.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

class QBuffer;
class QPdfDocument;

// Whether the page tree of a PDF file's plainly written objects ([ISO 32000-1] 7.7.3.2:
// /Kids arrays of indirect references) runs in a loop. The PDF library would walk such a
// tree for ever, so these files are refused before it sees them. Objects inside compressed
// object streams are not looked at; of an object defined twice the later definition counts,
// as an incremental update would have it.
bool HasPageTreeLoop(QByteArrayView pdf);

class TPdfSource {
public:
    TPdfSource();
    ~TPdfSource();
    TPdfSource(const TPdfSource &) = delete;
    TPdfSource &operator=(const TPdfSource &) = delete;

    // Opens the document; false, with the reason in `error` and the source closed, when
    // the bytes are no PDF document with at least one page that the library can read, or
    // when its page tree loops.
    bool Open(const QByteArray &bytes, QString *error = nullptr);
    void Close();
    bool IsOpen() const;

    // Width and height of the first page in points; empty when closed.
    QSizeF PageSize() const;
    // The first page stretched over an image of `size` pixels (no aspect ratio kept),
    // annotations included, on a transparent background; null when closed.
    QImage RenderPage(QSize size) const;

    // Swaps two sources, open or not.
    void Swap(TPdfSource &other) noexcept;

private:
    // The document reads from the buffer, so the buffer outlives it.
    std::unique_ptr<QBuffer> FBuffer;
    std::unique_ptr<QPdfDocument> FDoc;
};
