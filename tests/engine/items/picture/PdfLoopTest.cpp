// PDF files whose page tree runs in a loop, written plainly and hidden in compressed object
// streams: opening one must fail at once, never keep the thread that opens it. Label files
// from other programs are printed on the server's worker threads, so a file that hangs one
// would stop printing. Also: sources on several threads at once.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <zlib.h>

#include "PictureTestSupport.h"
#include "engine/items/LabelPdf.h"
#include "engine/render/PdfSource.h"
#include "platform/AppError.h"
#include "tests/support/LanguageSupport.h"

namespace {

using namespace std::chrono_literals;

// Runs `work` on a thread of its own and waits for it a limited time. A thread stuck in a
// library cannot be stopped from outside, so the test program ends there and then instead
// of hanging the suite.
void RunWithin(const std::function<void()> &work, std::chrono::seconds limit = 10s)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread worker([work, done] {
        work();
        done->set_value();
    });
    if (finished.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "still busy after " << limit.count() << " s: the PDF library hangs";
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    worker.join();
}

struct TOpened {
    bool open = false;
    QString error;
    QSizeF pageSize;
    QImage page; // the first page rendered small
};

TOpened OpenWithin(const QByteArray &pdf)
{
    TOpened result;
    RunWithin([&] {
        TPdfSource source;
        result.open = source.Open(pdf, &result.error);
        result.pageSize = source.PageSize();
        result.page = source.RenderPage(QSize(20, 30));
    });
    return result;
}

QByteArray Deflated(const QByteArray &data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int status =
        compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    EXPECT_EQ(status, Z_OK);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QByteArray BigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

struct TObject {
    int number;
    QByteArray body;
};

// A PDF 1.5 file ([ISO 32000-1] 7.5.7, 7.5.8): the `plain` objects written out, the `packed`
// ones inside one Flate-compressed object stream, every object found through a compressed
// cross-reference stream. Object 1 is the catalog. The object stream and the
// cross-reference stream take the two numbers after the highest one given.
QByteArray PackedPdf(const QList<TObject> &plain, const QList<TObject> &packed)
{
    int highest = 0;
    for (const TObject &o : plain + packed)
        highest = std::max(highest, o.number);
    const int stream = highest + 1;
    const int xrefNumber = highest + 2;

    QByteArray pdf = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
    QHash<int, qsizetype> offsets;
    for (const TObject &o : plain) {
        offsets.insert(o.number, pdf.size());
        pdf += QByteArray::number(o.number) + " 0 obj\n" + o.body + "\nendobj\n";
    }

    // The stream starts with pairs of object number and offset, then the objects.
    QByteArray pairs;
    QByteArray bodies;
    QHash<int, int> indexInStream;
    for (const TObject &o : packed) {
        indexInStream.insert(o.number, static_cast<int>(indexInStream.size()));
        pairs += QByteArray::number(o.number) + ' ' + QByteArray::number(bodies.size()) + ' ';
        bodies += o.body + '\n';
    }
    const QByteArray packedData = Deflated(pairs + bodies);
    offsets.insert(stream, pdf.size());
    pdf += QByteArray::number(stream) + " 0 obj\n<< /Type /ObjStm /N " + QByteArray::number(packed.size()) +
           " /First " + QByteArray::number(pairs.size()) + " /Filter /FlateDecode /Length " +
           QByteArray::number(packedData.size()) + " >>\nstream\n" + packedData + "\nendstream\nendobj\n";

    // Entries of 1 + 4 + 2 bytes: type (0 free, 1 at an offset, 2 in an object stream),
    // then offset or stream number, then generation or index in the stream.
    offsets.insert(xrefNumber, pdf.size());
    QByteArray entries;
    for (int n = 0; n <= xrefNumber; ++n) {
        if (offsets.contains(n))
            entries += BigEndian(1, 1) + BigEndian(static_cast<quint32>(offsets.value(n)), 4) + BigEndian(0, 2);
        else if (indexInStream.contains(n))
            entries += BigEndian(2, 1) + BigEndian(stream, 4) + BigEndian(indexInStream.value(n), 2);
        else
            entries += BigEndian(0, 1) + BigEndian(0, 4) + BigEndian(0xFFFF, 2);
    }
    const QByteArray xrefData = Deflated(entries);
    pdf += QByteArray::number(xrefNumber) + " 0 obj\n<< /Type /XRef /Size " + QByteArray::number(xrefNumber + 1) +
           " /W [1 4 2] /Root 1 0 R /Filter /FlateDecode /Length " + QByteArray::number(xrefData.size()) +
           " >>\nstream\n" + xrefData + "\nendstream\nendobj\nstartxref\n" +
           QByteArray::number(offsets.value(xrefNumber)) + "\n%%EOF\n";
    return pdf;
}

// `pdf` with object `number` replaced by an incremental update ([ISO 32000-1] 7.5.6): the
// new definition and a cross-reference section for it that points back at the previous one.
QByteArray Updated(const QByteArray &pdf, int number, const QByteArray &body)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const QByteArray previous = pdf.mid(startxref + 9).trimmed().split('\n').value(0).trimmed();
    QByteArray out = pdf;
    const qsizetype offset = out.size();
    out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    const qsizetype xref = out.size();
    out += "xref\n" + QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
           " 00000 n \ntrailer\n<< /Size " + QByteArray::number(number + 1) + " /Root 1 0 R /Prev " + previous +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

const QByteArray catalog = "<< /Type /Catalog /Pages 2 0 R >>";
const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";

// Two page-tree nodes, each the other's only kid, both inside the compressed stream.
QByteArray PackedRing()
{
    return PackedPdf({{1, catalog}}, {{2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
                                      {3, "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"}});
}

TEST(PdfLoop, APageTreeLoopFailsPromptlyWhereverItsObjectsAreStored)
{
    struct Case {
        const char *name;
        QByteArray pdf;
    };
    const QByteArray root = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    const Case cases[] = {
        {"a ring of two nodes in an object stream", PackedRing()},
        {"a node that is its own kid in an object stream",
         PackedPdf({{1, catalog}}, {{2, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"}})},
        {"catalog and ring all in the object stream",
         PackedPdf({}, {{1, catalog},
                        {2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
                        {3, "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1 >>"},
                        {4, "<< /Type /Pages /Parent 3 0 R /Kids [2 0 R] /Count 1 >>"}})},
        {"the loop back to the root written out, the root packed",
         PackedPdf({{1, catalog}, {3, "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"}}, {{2, root}})},
        {"plainly written, a node its own kid",
         pictest::HandWrittenPdf({catalog, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"})},
        {"plainly written, without a usable cross-reference table",
         "%PDF-1.4\n1 0 obj\n" + catalog + "\nendobj\n2 0 obj\n<< /Type /Pages /Kids [2 0 R] /Count 1 >>\nendobj\n" +
             "xref\n0 1\ntrailer << /Root 1 0 R >>\n%%EOF"},
    };
    for (const Case &c : cases) {
        const TOpened opened = OpenWithin(c.pdf);
        EXPECT_FALSE(opened.open) << c.name;
        EXPECT_FALSE(opened.error.isEmpty()) << c.name;
        EXPECT_TRUE(opened.pageSize.isEmpty()) << c.name;
        EXPECT_TRUE(opened.page.isNull()) << c.name;
    }
}

TEST(PdfLoop, PageTreesWithoutALoopOpenWithTheFirstPage)
{
    struct Case {
        const char *name;
        QByteArray pdf;
        QSizeF pageSize;
    };
    const Case cases[] = {
        {"page tree in an object stream",
         PackedPdf({{1, catalog}}, {{2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"}, {3, page}}),
         {200, 100}},
        {"a kid shared by two nodes is no loop",
         PackedPdf({{1, catalog}}, {{2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>"},
                                    {3, "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 >>"},
                                    {4, "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 >>"},
                                    {5, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 30 40] >>"}}),
         {30, 40}},
        // The first definition loops; the update that follows replaces it.
        {"a loop an incremental update removed",
         Updated(pictest::HandWrittenPdf({catalog, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>", page}), 2,
                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"),
         {200, 100}},
        // Only the first page is looked for, and it comes before the loop.
        {"a loop after the first page",
         PackedPdf({{1, catalog}}, {{2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>"},
                                    {3, page},
                                    {4, "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1 >>"}}),
         {200, 100}},
        {"turned a quarter by the page itself",
         pictest::HandWrittenPdf({catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 90 >>"}),
         {100, 200}},
    };
    for (const Case &c : cases) {
        const TOpened opened = OpenWithin(c.pdf);
        EXPECT_TRUE(opened.open) << c.name << ": " << opened.error.toStdString();
        EXPECT_EQ(opened.pageSize, c.pageSize) << c.name;
        EXPECT_EQ(opened.page.size(), QSize(20, 30)) << c.name;
    }
}

TEST(PdfLoop, TheItemRefusesALoopHiddenInAnObjectStreamAndStaysEmpty)
{
    // The cases name what went wrong in the English words of the delivered language file.
    const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    RunWithin([] {
        TLabelPdf item(nullptr);
        bool refused = false;
        try {
            item.LoadFromBytes(PackedRing());
        } catch (const EAppError &e) {
            refused = e.Message().contains(QStringLiteral("cannot be opened as a PDF document"));
        }
        EXPECT_TRUE(refused);
        EXPECT_FALSE(item.IsOpen());
        EXPECT_TRUE(item.Bytes().isEmpty());
    });
}

// Worker threads open and render their own sources at the same time as others fail on a
// looping file; every thread gets the picture a single thread gets.
TEST(PdfLoop, SourcesOnSeveralThreadsRenderAsOneThreadDoes)
{
    const QByteArray good = pictest::MakePdf({Qt::black, Qt::red}, QPageSize(QSizeF(60, 80), QPageSize::Millimeter));
    const QByteArray looping = PackedRing();
    const QSize size(90, 120);
    TPdfSource alone;
    ASSERT_TRUE(alone.Open(good));
    const QImage expected = alone.RenderPage(size);
    ASSERT_EQ(expected.size(), size);
    ASSERT_GT(pictest::DarkPixels(expected, expected.rect()), 0);

    constexpr int threads = 8;
    constexpr int rounds = 5;
    QList<int> mismatches(threads, 0);
    QList<int> loopsOpened(threads, 0);
    RunWithin(
        [&] {
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; ++t)
                workers.emplace_back([&, t] {
                    for (int r = 0; r < rounds; ++r) {
                        TPdfSource source;
                        if (!source.Open(good) || source.RenderPage(size) != expected)
                            ++mismatches[t];
                        TPdfSource loop;
                        loopsOpened[t] += loop.Open(looping) ? 1 : 0;
                    }
                });
            for (std::thread &worker : workers)
                worker.join();
        },
        60s);
    EXPECT_EQ(mismatches, QList<int>(threads, 0));
    EXPECT_EQ(loopsOpened, QList<int>(threads, 0));
}

TEST(PdfLoop, RenderingStretchesThePageOverTheImageOnTransparentPaper)
{
    // Left half black, right half left empty by the writer.
    const QByteArray pdf = pictest::MakePdf({Qt::black}, QPageSize(QSizeF(60, 80), QPageSize::Millimeter));
    TPdfSource source;
    ASSERT_TRUE(source.Open(pdf));
    for (const QSize size : {QSize(60, 80), QSize(200, 20), QSize(7, 301)}) {
        const QImage image = source.RenderPage(size);
        ASSERT_EQ(image.size(), size);
        const int halfWidth = size.width() / 2;
        const QRect left(0, 1, std::max(1, halfWidth - 1), size.height() - 2);
        EXPECT_EQ(pictest::DarkPixels(image, left), left.width() * left.height()) << size.width();
        EXPECT_EQ(qAlpha(image.pixel(size.width() - 1, size.height() / 2)), 0) << size.width();
    }
    EXPECT_TRUE(source.RenderPage(QSize(0, 10)).isNull());
    source.Close();
    EXPECT_TRUE(source.RenderPage(QSize(10, 10)).isNull());
    EXPECT_TRUE(source.PageSize().isEmpty());
}

} // namespace
