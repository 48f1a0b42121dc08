// What a frame accepts, the label file holds: every position and size entry of every item
// frame, typed at each end of its range and just beyond, either stores the value or is
// refused with the loader's message and changes nothing; derived values (a text's width
// from its font, a grid's height from its rows, the page from the paper frame) count the
// same; and after every entry the saved form loads again and saves to the same bytes.
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

#include "designer/base/SlotGuard.h"
#include "designer/frames/PaperFrame.h"
#include "engine/document/PageValues.h"
#include "engine/items/LabelPdf.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/QtPrinters.h"

using brxtest::Mm;
using brxtest::TTextFrameHarness;

namespace {

// The messages the slot guard would show, kept for the test.
struct TMessages {
    QStringList said;
    TScopedErrorSink sink{[this](const QString &message) { said << message; }};
};

// The saved form loads again and saves to the same text.
void ExpectFileOpensAgain(TLabelPrint &doc, const std::string &id)
{
    const QString saved = doc.SaveToString();
    TLabelPrint again;
    try {
        ASSERT_TRUE(again.LoadFromString(saved)) << id;
    } catch (const EAppError &e) {
        FAIL() << id << ": " << e.Message().toStdString();
    }
    EXPECT_EQ(again.SaveToString().toStdString(), saved.toStdString()) << id;
}

// What an undo and the file would see: the saved form, the undo history, the modified flag.
struct TDocumentState {
    QString saved;
    qsizetype steps;
    bool modified;
    explicit TDocumentState(TLabelPrint &doc)
        : saved(doc.SaveToString()), steps(doc.listContent.size()), modified(doc.IsModified)
    {
    }
    bool operator==(const TDocumentState &) const = default;
};

struct TEntryCase {
    const char *entry; // the item's value the entry shows
    const char *typed;
    bool stored; // false: refused, the item and the entry as they were
};

// Each end of the range, and just beyond it; a size must also be above 0 (refused
// without a message, as text that is no number is).
// clang-format off
const TEntryCase kPositionCases[] = {
    {"Left",   "-10000",     true},  {"Left",   "10000",      true},
    {"Left",   "-10000.0001", false}, {"Left",  "10000.0001", false}, {"Left", "20000", false},
    {"Top",    "-10000",     true},  {"Top",    "10000",      true},
    {"Top",    "-10000.0001", false}, {"Top",   "20000",      false},
    {"Width",  "10000",      true},  {"Width",  "0.0001",     true},
    {"Width",  "10000.0001", false}, {"Width",  "12000",      false},
    {"Height", "10000",      true},  {"Height", "0.0001",     true},
    {"Height", "10000.0001", false}, {"Height", "20000",      false},
};
// clang-format on

// Rows and columns that make up the harness's placed 20 x 5 mm, as a grid's always do.
void MakeUpThePlacedGrid(brxtest::TGridFrameHarness &h)
{
    h.item->SetRowHeights(QStringLiteral("5"));
    h.item->SetColumnWidths(QStringLiteral("10,10"));
    h.doc.SaveCurState();
    h.doc.IsModified = false;
    h.frame.UpdateShow();
}

template <class THarness> void RunPositionEntries(const char *kind)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    for (const TEntryCase &c : kPositionCases) {
        const std::string id = std::string(kind) + " " + c.entry + " " + c.typed;
        THarness h;
        if constexpr (std::is_same_v<THarness, brxtest::TGridFrameHarness>)
            MakeUpThePlacedGrid(h);
        TMessages messages;
        const std::pair<const char *, TVecCurrenceEdit *> entries[] = {{"Left", h.frame.txtLeft},
                                                                       {"Top", h.frame.txtTop},
                                                                       {"Width", h.frame.txtWidth},
                                                                       {"Height", h.frame.txtHeight}};
        TVecCurrenceEdit *edit = std::find_if(std::begin(entries), std::end(entries), [&](const auto &e) {
                                     return qstrcmp(e.first, c.entry) == 0;
                                 })->second;
        const QString shownBefore = edit->text();
        const TDocumentState before(h.doc);

        THarness::Enter(edit, QString::fromLatin1(c.typed));

        const TFixed value = c.entry[0] == 'L'   ? h.item->Left()
                             : c.entry[0] == 'T' ? h.item->Top()
                             : c.entry[0] == 'W' ? h.item->Width()
                                                 : h.item->Height();
        if (c.stored) {
            EXPECT_EQ(value, StrToFixed(QString::fromLatin1(c.typed))) << id;
            EXPECT_TRUE(messages.said.isEmpty()) << id << ": " << messages.said.join(QLatin1Char('|')).toStdString();
        } else {
            const TDocumentState after(h.doc);
            EXPECT_EQ(after.saved.toStdString(), before.saved.toStdString()) << id;
            EXPECT_EQ(after.steps, before.steps) << id;
            EXPECT_EQ(after.modified, before.modified) << id;
            ASSERT_EQ(messages.said.size(), 1) << id;
            // The value typed, or the one it drags along (a 2D symbol keeps its proportions).
            const QRegularExpression refusal(
                QStringLiteral("^(Left|Top|Width|Height) of %1 has the value %2, which cannot be used "
                               "\\(valid range -10000 to 10000\\)$")
                    .arg(h.item->Name(), QRegularExpression::escape(QLatin1String(c.typed))));
            EXPECT_TRUE(refusal.match(messages.said.front()).hasMatch())
                << id << ": " << messages.said.front().toStdString();
            EXPECT_EQ(edit->text(), shownBefore) << id;
        }
        ExpectFileOpensAgain(h.doc, id);
    }
}

} // namespace

// Runs `run` with the harness of every item frame and the kind's name.
template <class TRun> void ForEveryItemFrame(TRun run)
{
    run.template operator()<brxtest::TTextFrameHarness>("text");
    run.template operator()<brxtest::TBar1DFrameHarness>("linear barcode");
    run.template operator()<brxtest::TBar2DFrameHarness>("2D barcode");
    run.template operator()<brxtest::TLineFrameHarness>("line");
    run.template operator()<brxtest::TRectFrameHarness>("shape");
    run.template operator()<brxtest::TGridFrameHarness>("grid");
    run.template operator()<brxtest::TPicFrameHarness>("picture");
    run.template operator()<brxtest::TFrameHarness<TFrmPdfProp, TLabelPdf>>("pdf");
    run.template operator()<brxtest::TConvertFrameHarness>("reverse area");
}

TEST(RangeEntries, EveryItemFramesPositionAndSizeAtTheRangesEnds)
{
    ForEveryItemFrame([]<class THarness>(const char *kind) { RunPositionEntries<THarness>(kind); });
}

namespace {

// Types into the entry and checks it was refused: one message matching `said`, the
// document and its undo history as before, the entry showing the stored value again.
void ExpectRefused(TLabelPrint &doc, QLineEdit *edit, const QString &typed, const QString &said, const std::string &id)
{
    TMessages messages;
    const QString shown = edit->text();
    const TDocumentState before(doc);
    TTextFrameHarness::Enter(edit, typed);
    const TDocumentState after(doc);
    EXPECT_EQ(after.saved.toStdString(), before.saved.toStdString()) << id;
    EXPECT_EQ(after.steps, before.steps) << id;
    EXPECT_EQ(after.modified, before.modified) << id;
    EXPECT_EQ(edit->text(), shown) << id;
    ASSERT_EQ(messages.said.size(), 1) << id;
    EXPECT_TRUE(QRegularExpression(said).match(messages.said.front()).hasMatch())
        << id << ": " << messages.said.front().toStdString();
    ExpectFileOpensAgain(doc, id);
}

} // namespace

TEST(RangeEntries, DerivedValuesAndThePageCountTheSame)
{
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    const QString itemRange = QStringLiteral(", which cannot be used \\(valid range -10000 to 10000\\)$");
    {
        // A font 3 m high makes the auto-width text about 11.5 m long.
        brxtest::TTextFrameHarness h;
        h.item->SetAutoWidth(true);
        h.item->ChangeSizeByFontSize();
        ExpectRefused(h.doc, h.frame.txtFontHeight, QStringLiteral("3000"),
                      QStringLiteral("^Width of Text1 has the value 1\\d{4}(\\.\\d+)?") + itemRange, "font height");
        EXPECT_TRUE(h.item->AutoWidth());
    }
    {
        brxtest::TGridFrameHarness h;
        MakeUpThePlacedGrid(h);
        ExpectRefused(h.doc, h.frame.txtRowHeights, QStringLiteral("5,20000"),
                      QStringLiteral("^Height of Grid1 has the value 20005") + itemRange, "grid rows");
    }
    const struct {
        const char *id;
        TVecCurrenceEdit *TFrmPaperProp::*edit;
        const char *typed;
        const char *said;
    } page[] = {
        {"label width", &TFrmPaperProp::txtWidth, "20000",
         "Width has the value 20000, .* \\(valid range 0.1 to 10000\\)"},
        // No size at all, or less, is as far outside as too large, and said so alike.
        {"paper width 0", &TFrmPaperProp::txtPaperWidth, "0",
         "PaperWidth has the value 0, .* \\(valid range 0.1 to 10000\\)"},
        {"paper width -5", &TFrmPaperProp::txtPaperWidth, "-5", "PaperWidth has the value -5, .* 0.1 to 10000"},
        {"paper height 0.05", &TFrmPaperProp::txtPaperHeight, "0.05", "PaperHeight has the value 0.05, .* 0.1 to"},
        {"label width 0", &TFrmPaperProp::txtWidth, "0", "Width has the value 0, .* 0.1 to 10000"},
        {"label height -5", &TFrmPaperProp::txtHeight, "-5", "Height has the value -5, .* 0.1 to 10000"},
        {"paper height", &TFrmPaperProp::txtPaperHeight, "10000.0001", "PaperHeight has the value 10000.0001"},
        {"left offset", &TFrmPaperProp::txtLeft, "-10001", "Left has the value -10001, .* -10000 to 10000"},
        {"columns", &TFrmPaperProp::txtColumnCount, "5000", "ColumnCount has the value 5000, .* 0 to 1000"},
        {"gap", &TFrmPaperProp::txtRowMargin, "12000", "RowMargin has the value 12000"},
    };
    for (const auto &c : page) {
        TLabelPrint doc;
        TDesignEvents events;
        TFrmPaperProp frame(&events);
        QStringList surface;
        frame.SetHost({[&surface] { surface << QStringLiteral("size"); }, nullptr, nullptr});
        frame.Bind(doc, nullptr);
        frame.UpdateShow();
        ExpectRefused(doc, frame.*c.edit, QString::fromLatin1(c.typed),
                      QStringLiteral("^The page setting ") + QLatin1String(c.said), c.id);
        // The surface never took a size the page does not keep.
        EXPECT_TRUE(surface.isEmpty()) << c.id;
    }
}

namespace {

// Every entry the frame has, whatever it edits, typed with values at and past the ranges'
// ends and with a few a user mistypes: after each, the file holds what the frame took.
// The paper frame over a document of its own, as the item frames' harness.
struct TPaperHarness {
    TLabelPrint doc;
    TDesignEvents events;
    TFrmPaperProp frame{&events};
    TPaperHarness()
    {
        frame.Bind(doc, nullptr);
        frame.UpdateShow();
    }
    static void Enter(QLineEdit *edit, const QString &typed) { TTextFrameHarness::Enter(edit, typed); }
};

template <class THarness> void RunEveryEntry(const char *kind)
{
    const char *const typed[] = {"0", "-1", "0.00005", "10000", "10000.0001", "20000", "-20000", "3000", "x", " y\t"};
    const std::size_t entries = THarness().frame.EntryViews().size();
    ASSERT_GT(entries, 0u) << kind;
    for (std::size_t e = 0; e < entries; ++e) {
        for (const char *value : typed) {
            THarness h;
            if constexpr (std::is_same_v<THarness, brxtest::TGridFrameHarness>)
                MakeUpThePlacedGrid(h);
            TMessages messages;
            QLineEdit *edit = h.frame.EntryViews().at(e).Edit;
            const std::string id = std::string(kind) + " entry " + std::to_string(e) + " (" +
                                   edit->objectName().toStdString() + ") " + value;
            THarness::Enter(edit, QString::fromLatin1(value));
            EXPECT_TRUE(DocumentValuesInRange(h.doc)) << id;
            ExpectFileOpensAgain(h.doc, id);
        }
    }
}

} // namespace

TEST(RangeEntries, EveryEntryOfEveryFrameLeavesAFileThatOpensAgain)
{
    ForEveryItemFrame([]<class THarness>(const char *kind) { RunEveryEntry<THarness>(kind); });
    RunEveryEntry<TPaperHarness>("paper");
}
