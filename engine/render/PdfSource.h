#pragma once
// The first page of a PDF document held in memory, through poppler-qt6. Opening is
// synchronous: the whole file is in memory, so the library either has the document at once
// or reports why not. Poppler keeps its own copy of the bytes.
//
// Files come from other programs, so a damaged one must fail rather than hang the thread
// that opens it: poppler refuses page trees that run in a loop (wherever their objects are
// stored, compressed object streams included) instead of walking them for ever.
//
// One source is used from one thread at a time; separate sources may be used on separate
// threads at once, each having its own document.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

namespace Poppler {
class Document;
class Page;
} // namespace Poppler

class TPdfSource {
public:
    TPdfSource();
    ~TPdfSource();
    TPdfSource(const TPdfSource &) = delete;
    TPdfSource &operator=(const TPdfSource &) = delete;

    // Opens the document; false, with the reason in `error` and the source closed, when
    // the bytes are no PDF document with at least one page that the library can read
    // (a page tree that loops has no page the library can read).
    bool Open(const QByteArray &bytes, QString *error = nullptr);
    void Close();
    bool IsOpen() const;

    // Width and height of the first page in points, as it is shown (its own turn applied);
    // empty when closed.
    QSizeF PageSize() const;
    // The first page stretched over an image of `size` pixels (no aspect ratio kept),
    // annotations included, on a transparent background; null when closed.
    QImage RenderPage(QSize size) const;

    // Swaps two sources, open or not.
    void Swap(TPdfSource &other) noexcept;

private:
    std::unique_ptr<Poppler::Document> FDoc;
    // Belongs to FDoc, so it is declared after it and goes first.
    std::unique_ptr<Poppler::Page> FPage;
};
