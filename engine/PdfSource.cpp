/*
 * Refuses PDF bytes whose page tree loops, then loads the rest into QtPdf. PageTreeKids scans the
 * raw bytes for numbered objects and the object numbers in their /Kids arrays. HasPageTreeLoop
 * walks that graph depth first, looking for a reference back into the current path. Open runs that
 * check before loading the bytes through a QBuffer into a QPdfDocument, and keeps both only when
 * the document is ready with a page; Close and Swap always handle the pair together.
 */
#include "engine/PdfSource.h"

#include <QBuffer>
#include <QHash>
#include <QList>
#include <QPdfDocument>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Kids of every plainly written object that has them, by object number. An object's
// dictionary ends at its "endobj", its "stream" or the next object, whichever comes first,
// so every byte is looked at a bounded number of times, however damaged the file.
QHash<qint64, QList<qint64>> PageTreeKids(QByteArrayView pdf)
{
    // The lookbehind keeps the tail of a longer digit run from reading as an object number; for
    // "12 0 obj" it captures 12, with the body starting right after "obj".
    const QRegularExpression objectStart(QStringLiteral("(?<![0-9])([0-9]{1,10})\\s+[0-9]{1,5}\\s+obj\\b"));
    const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    const QRegularExpression reference(QStringLiteral("([0-9]{1,10})\\s+[0-9]{1,5}\\s+R"));
    // Latin-1 turns each byte into one character, so text positions are file offsets.
    const QString text = QString::fromLatin1(pdf.data(), pdf.size());
    struct TObject {
        qint64 number;
        qsizetype bodyStart;
        qsizetype start;
    };
    QList<TObject> objects;
    for (auto it = objectStart.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        objects.append({match.captured(1).toLongLong(), match.capturedEnd(), match.capturedStart()});
    }
    // Next occurrence of a keyword at or after a position; the positions only grow.
    auto nextOf = [&text](qsizetype &cached, QLatin1String word, qsizetype from) {
        // A cached hit before `from` is searched again from `from`. A result of -1 means there is
        // no later occurrence, so it is not searched again and stands for the end of the text.
        // Body starts only grow, so each search moves forward.
        if (cached != -1 && cached < from)
            cached = text.indexOf(word, from);
        return cached < 0 ? text.size() : cached;
    };
    qsizetype endobj = -2;
    qsizetype stream = -2;
    QHash<qint64, QList<qint64>> tree;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const TObject &object = objects[i];
        const qsizetype next = i + 1 < objects.size() ? objects[i + 1].start : text.size();
        // Example: a body at 100 with "stream" at 180, "endobj" at 400 and the next object at 420
        // ends at 180, so stream data is never scanned for /Kids.
        const qsizetype end = std::min({nextOf(endobj, QLatin1String("endobj"), object.bodyStart),
                                        nextOf(stream, QLatin1String("stream"), object.bodyStart), next});
        QList<qint64> children;
        if (end > object.bodyStart) {
            const QRegularExpressionMatch array = kids.match(text.mid(object.bodyStart, end - object.bodyStart));
            if (array.hasMatch()) {
                // Only the first /Kids array of a body counts, and of each "n g R" only n.
                for (auto ref = reference.globalMatch(array.captured(1)); ref.hasNext();)
                    children << ref.next().captured(1).toLongLong();
            }
        }
        tree.insert(object.number, children); // a later definition replaces an earlier one
    }
    return tree;
}

QString ErrorText(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None:
        return QStringLiteral("no page");
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("file not found");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("not a PDF file");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("the document is protected");
    case QPdfDocument::Error::DataNotYetAvailable:
        return QStringLiteral("the data is incomplete");
    case QPdfDocument::Error::Unknown:
        break;
    }
    return QStringLiteral("the PDF library cannot read it");
}

} // namespace

// An object is marked Open when it joins the path and Done when its kids are used up; reaching an
// Open object again is a loop. Done objects are not entered again, and unknown kid numbers get an
// empty list from tree.value.
bool HasPageTreeLoop(QByteArrayView pdf)
{
    const QHash<qint64, QList<qint64>> tree = PageTreeKids(pdf);
    enum class TMark { Open, Done };
    QHash<qint64, TMark> marks;
    // Depth first from every object, without recursion: a deep tree must not exhaust the stack.
    for (auto root = tree.cbegin(); root != tree.cend(); ++root) {
        if (marks.contains(root.key()))
            continue;
        QList<std::pair<qint64, qsizetype>> path{{root.key(), 0}};
        marks.insert(root.key(), TMark::Open);
        while (!path.isEmpty()) {
            // These are references into the last entry, so next++ advances it in place; both are
            // used before append may move the list.
            auto &[node, next] = path.last();
            const QList<qint64> children = tree.value(node);
            if (next >= children.size()) {
                marks.insert(node, TMark::Done);
                path.removeLast();
                continue;
            }
            const qint64 child = children[next++];
            const auto mark = marks.constFind(child);
            if (mark != marks.cend()) {
                // Example: with 1 → [2] and 2 → [1], the walk from 1 pushes 2, whose kid 1 is
                // still Open, so the result is true.
                if (*mark == TMark::Open)
                    return true;
                // A Done kid was reached by another path; a shared subtree is no loop.
                continue;
            }
            marks.insert(child, TMark::Open);
            path.append({child, 0});
        }
    }
    return false;
}

TPdfSource::TPdfSource() = default;

TPdfSource::~TPdfSource()
{
    Close();
}

bool TPdfSource::Open(const QByteArray &bytes, QString *error)
{
    // An earlier document is dropped first, so a failed Open leaves the source closed.
    Close();
    if (HasPageTreeLoop(bytes)) {
        if (error)
            *error = QStringLiteral("the page tree runs in a loop");
        return false;
    }
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto doc = std::make_unique<QPdfDocument>();
    doc->load(buffer.get());
    if (doc->status() != QPdfDocument::Status::Ready || doc->pageCount() < 1) {
        if (error)
            *error = ErrorText(doc->error());
        return false;
    }
    FBuffer = std::move(buffer);
    FDoc = std::move(doc);
    return true;
}

void TPdfSource::Close()
{
    // The document goes first, as it reads from the buffer.
    FDoc.reset();
    FBuffer.reset();
}

bool TPdfSource::IsOpen() const
{
    return FDoc != nullptr;
}

QSizeF TPdfSource::PageSize() const
{
    return FDoc ? FDoc->pagePointSize(0) : QSizeF();
}

QImage TPdfSource::RenderPage(QSize size) const
{
    if (!FDoc || size.isEmpty())
        return {};
    // Annotations are what PDFium's printing output adds over the screen form.
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    return FDoc->render(0, size, options);
}

void TPdfSource::Swap(TPdfSource &other) noexcept
{
    // Each document stays with the buffer it reads from.
    std::swap(FBuffer, other.FBuffer);
    std::swap(FDoc, other.FDoc);
}
