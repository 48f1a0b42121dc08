// The main window's commands as a user reaches them: where each sits in the menus and
// toolbars, what it does to the document, what a locked document still lets through, when
// the selection enables it, and the windows, about box and manual it opens.
#include <QAction>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include "designer/base/DocumentCommit.h"
#include "designer/base/NumericEdits.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/data/sources/FmDataTxt.h"
#include "designer/data/table/FmData.h"
#include "designer/dialogs/FmAbout.h"
#include "designer/dialogs/FmImageStore.h"
#include "designer/dialogs/FmInputSpace.h"
#include "designer/dialogs/FmParas.h"
#include "designer/dialogs/FmSNList.h"
#include "designer/main/DesktopOpener.h"
#include "designer/main/FmMainDesign.h"
#include "designer/main/MainCommandTable.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/PauseTimer.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/items/LabelPic.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/SourceFiles.h"
#include "tests/support/FixedBox.h"
#include "tests/support/KnownOpenFaults.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/LargePictures.h"

using namespace brxtest;

namespace {

// The main window on a fresh data root, its dialogs answered and its reports collected.
struct TCommandWindow {
    // The language defaults to CHINESE, so a test that names none sees the Chinese captions; name
    // and language go only to the globals, which are built before the window that reads them.
    explicit TCommandWindow(const QString &name, const QString &language = QStringLiteral("CHINESE"))
        : globals(name, language)
    {
    }
    // Asks the window for its document on every call instead of keeping a reference, the same way
    // the record-table test reads aLabelPrint() again after starting a new document.
    TLabelPrint &Doc() { return *window.aLabelPrint(); }
    // Members are built in declaration order: the globals first, then the runner and its scope,
    // then the reports, and the window last, so every dialog the window opens already goes through
    // the scripted runner. They are destroyed in reverse order, so the window goes before the
    // runner scope it relies on.
    TProgramGlobals globals;
    TScriptedRunner runner;
    TScopedDialogRunner runnerScope{runner};
    TReports reports;
    TFmMainDesign window{QString()};
};

// The names of a menu's or toolbar's actions, "|" for a separator.
QStringList Placed(const QList<QAction *> &actions)
{
    // For example, a menu holding New, a separator and Open yields "ActionNew", "|", "ActionOpen".
    // Object names do not change with the language, so the expected lists hold for every language.
    QStringList names;
    for (const QAction *action : actions)
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

// Three text items side by side, all selected, the middle one current, the commands
// enabled as the selection says.
void ThreeSelected(TCommandWindow &w)
{
    // Through the commit path, so the views hear of it as they would of a user's edit.
    CommitChange(w.Doc(), &w.window.Events(), [](TLabelPrint &doc) {
        // i = 0, 1, 2 gives the boxes 5,4 10x5; 25,7 11x6 and 45,10 12x7 mm, which the arranging
        // tests below take as their starting layout; no two items share a left edge, width or
        // height, so every alignment moves something.
        for (int i = 0; i < 3; ++i) {
            TLabelItem *item = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
            KeepBoxAsGiven(*item);
            item->SetLeft(TFixed::FromInt(5 + 20 * i));
            item->SetTop(TFixed::FromInt(4 + 3 * i));
            item->SetWidth(TFixed::FromInt(10 + i));
            item->SetHeight(TFixed::FromInt(5 + i));
        }
        // The document starts empty in each window, so this selects exactly the three items just
        // added.
        for (const auto &item : doc.FItems)
            item->SetSelected(true);
        // The middle item becomes the reference that align-left, same-width and to-the-front use
        // in the cases below.
        doc.CurPrintItem = doc.FItems[1].get();
    });
    // Refreshes the actions' enabled states from the new selection, so that the triggered commands
    // are not refused as disabled.
    w.window.UpdateState();
}

// Each item's rectangle and order, to see what a command changed.
QStringList Layout(const TLabelPrint &doc)
{
    // One row per item in drawing order, such as "Text2 25,7 11x6". QString::arg(double) writes
    // the shortest form, so 25.0 reads "25" and 25.25 reads "25.25", and a change of order alone,
    // such as bringing an item to the front, shows as rows that swap places.
    QStringList rows;
    for (const auto &item : doc.FItems)
        rows << QStringLiteral("%1 %2,%3 %4x%5")
                    .arg(item->Name())
                    .arg(item->Left().ToDouble())
                    .arg(item->Top().ToDouble())
                    .arg(item->Width().ToDouble())
                    .arg(item->Height().ToDouble());
    return rows;
}

// Answers the spacing dialog with a text and OK.
std::function<int(QDialog &)> AnswerSpace(const QString &text)
{
    // The text is captured by value because the lambda outlives this call; dialogs other than the
    // spacing dialog are accepted without being touched.
    return [text](QDialog &dialog) {
        if (auto *space = qobject_cast<TFmInputSpace *>(&dialog))
            space->txtSpace->setText(text);
        return int(QDialog::Accepted);
    };
}

// Records each URL instead of handing it to the desktop, and reports success, so the window goes
// no further down its failure path.
struct TRecordingOpener : TDesktopOpener {
    QList<QUrl> opened;
    bool OpenUrl(const QUrl &url, QObject *, TFailed) override
    {
        opened << url;
        return true;
    }
};

} // namespace

TEST(MainCommands, MenusAndToolbarsPlaceEveryCommandInItsGroup)
{
    // Each command's place is checked by object name, with "|" standing for a separator in both
    // the expected and the actual lists.
    TCommandWindow w(QStringLiteral("cmd-places"));
    // Splits on single spaces, so each token is either an object name or a separator mark; a
    // doubled space would produce an empty name and fail the comparison.
    const auto names = [](const char *list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
    const struct {
        const char *id;
        QList<QAction *> actions;
        QStringList expected;
    } cases[] = {
        {"File", w.window.MenuFile->actions(),
         names("ActionNew ActionOpen | ActionSave ActionSaveAs ActionSaveToPic | ActionPrint | ActionExit")},
        {"Edit", w.window.MenuEdit->actions(),
         names("ActionAlignLeft ActionAlignCenterH ActionAlignRight ActionAlignTop ActionAlignCenterV "
               "ActionAlignBottom | ActionUp ActionDown ActionLeft ActionRight | ActionSpaceH ActionSpaceV | "
               "ActionSameWidth ActionSameHeight ActionSameFont | ActionDelete | ActionUndo ActionReDo")},
        {"Language", w.window.MenuLanguage->actions(),
         names("ActionChinese ActionTraditional ActionEnglish ActionPortugal ActionKorean")},
        {"Application", w.window.MenuApplication->actions(),
         names("ActionScanWork ActionSearchWork | ActionPrintService")},
        {"Help", w.window.MenuHelp->actions(), names("ActionManual | ActionAbout | ActionLink")},
        {"Toolbar 1", w.window.ToolBar1->actions(),
         names("ActionLarger ActionSmall | ActionAlignLeft ActionAlignCenterH ActionAlignRight | ActionAlignTop "
               "ActionAlignCenterV ActionAlignBottom | ActionSameWidth ActionSameHeight ActionSameFont | "
               "ActionSpaceH ActionSpaceV | ActionTop ActionBottom | ActionMiddleH ActionMiddleV | ActionPrint "
               "ActionPreview | ActionScanWork ActionSearchWork")},
        {"Toolbar 2", w.window.ToolBar2->actions(),
         names("ActionAddBar ActionAdd2D ActionAddText ActionAddRect ActionAddLine ActionAddPic ActionAddGrid "
               "ActionAddCovert ActionAddPdf | ActionParas ActionData ActionSNs ActionDB ActionTxtData")},
    };
    // The id is streamed on failure so that the report names the menu or toolbar that differs.
    for (const auto &c : cases)
        EXPECT_EQ(Placed(c.actions), c.expected) << c.id;
}

TEST(MainCommands, CaptionsFollowTheLanguageAndLargeButtonsTakeTwoBlanks)
{
    // {language, action, menu caption, button caption}
    const struct {
        // A pointer to a member lets the table name an action before any window exists; each case
        // builds its own window because the language is fixed when the window is constructed.
        const char *language;
        QAction *TFmMainDesign::*action;
        const char *text, *button;
    } cases[] = {
        {"CHINESE", &TFmMainDesign::ActionAddBar, "条码", "  条码"},
        {"CHINESE", &TFmMainDesign::ActionAddPdf, "Pdf", "  Pdf"},
        {"CHINESE", &TFmMainDesign::ActionReDo, "重做", "重做"},
        {"CHINESE", &TFmMainDesign::ActionAlignCenterV, "居中对齐", "居中对齐"},
        {"ENGLISH", &TFmMainDesign::ActionAddBar, "Barcode", "  Barcode"},
        {"ENGLISH", &TFmMainDesign::ActionAddPdf, "Pdf", "  Pdf"},
        {"ENGLISH", &TFmMainDesign::ActionReDo, "Redo", "Redo"},
        {"ENGLISH", &TFmMainDesign::ActionTraditional, "繁體中文", "繁體中文"},
        {"ENGLISH", &TFmMainDesign::ActionTxtData, "Text File", "  Text File"},
    };
    for (const auto &c : cases) {
        // A fresh window per case, in the case's language.
        TCommandWindow w(QStringLiteral("cmd-captions"), QLatin1String(c.language));
        const QAction *action = w.window.*c.action;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text)) << c.language << " " << c.text;
        // iconText is the toolbar caption. The second toolbar's commands (barcode, Pdf, text file)
        // carry two leading blanks there and nowhere else, while Redo and the vertical centring
        // keep the menu caption unchanged.
        EXPECT_EQ(action->iconText(), QString::fromUtf8(c.button)) << c.language << " " << c.text;
    }
}

TEST(MainCommands, EveryTextInEveryLanguageFile)
{
    // Every key of both the main window's and the about box's text tables has to appear in each
    // language file, so that no caption falls back to the key or to another language.
    ExpectEveryKeyInEveryLanguageFile(TMainTexts::Keys());
    ExpectEveryKeyInEveryLanguageFile(TAboutTexts::Keys());
}

TEST(MainCommands, AddingPutsEachKindWithItsDefaultsUnlessLocked)
{
    // text is compared only for the kinds that show one; the rectangle, line, grid and convert
    // items skip that check.
    const struct {
        QAction *TFmMainDesign::*action;
        const char *className;
        const char *text; // null: the kind shows no text
    } cases[] = {
        {&TFmMainDesign::ActionAddBar, "TLabelBar1D", "1234567890"},
        {&TFmMainDesign::ActionAdd2D, "TLabelBar2D", "1234567890"},
        {&TFmMainDesign::ActionAddText, "TLabelText", "1234567890"},
        {&TFmMainDesign::ActionAddRect, "TLabelRect", nullptr},
        {&TFmMainDesign::ActionAddLine, "TLabelLine", nullptr},
        {&TFmMainDesign::ActionAddGrid, "TLabelGrid", nullptr},
        {&TFmMainDesign::ActionAddCovert, "TLabelConvert", nullptr},
    };
    // Breaches from every case are collected here and checked once at the end, so one failing case
    // does not hide the rest.
    TBreaches breaches;
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-add"));
        TLabelPrint &doc = w.Doc();
        // Starting with three selected items shows that adding replaces the selection instead of
        // extending it.
        ThreeSelected(w);
        // Cleared so that the check further down proves the add itself marked the document.
        doc.IsModified = false;
        // listPos counts undo states; one add should raise it by exactly one.
        const int undoBefore = doc.listPos;
        TDocumentWatch watch(w.window);
        watch.Begin();
        (w.window.*c.action)->trigger();
        breaches += watch.EndAll();
        // ASSERT returns from the whole test, so the remaining kinds are skipped once one add
        // fails to leave four items.
        ASSERT_EQ(doc.FItems.size(), 4u) << c.className;
        // New items are appended, so the last one is the item just added.
        TLabelItem *added = doc.FItems.back().get();
        EXPECT_EQ(added->ClassName(), QLatin1String(c.className));
        if (c.text) {
            EXPECT_EQ(added->Text(), QLatin1String(c.text)) << c.className;
        }
        EXPECT_EQ(doc.CurPrintItem, added) << c.className;
        EXPECT_EQ(doc.GetSelectCnt(), 1) << c.className << ": the new item alone is selected";
        EXPECT_TRUE(doc.IsModified) << c.className;
        EXPECT_EQ(doc.listPos, undoBefore + 1) << c.className << ": one undo state";
        EXPECT_TRUE(w.reports.messages.isEmpty()) << c.className;

        // The same command on the now locked document must leave the count at four.
        doc.FIsLock = true;
        (w.window.*c.action)->trigger();
        EXPECT_EQ(doc.FItems.size(), 4u) << c.className << ": nothing added to a locked document";
    }
    // The defaults the kinds bring: Code 128 and QR.
    TCommandWindow w(QStringLiteral("cmd-add-kinds"));
    w.window.ActionAddBar->trigger();
    w.window.ActionAdd2D->trigger();
    // The casts hold because the loop above has already checked that these commands create these
    // classes.
    EXPECT_EQ(static_cast<TLabelBar1D &>(*w.Doc().FItems[0]).BarcodeType(), bcCode128);
    EXPECT_EQ(static_cast<TLabelBar2D &>(*w.Doc().FItems[1]).FBarcodeType, bcCodeQR);
    BRX_EXPECT_NO_BREACH(breaches, "after adding");
}

TEST(MainCommands, ArrangingFollowsTheLockRules)
{
    // Three text items at x 5, 25, 45 mm (10, 11, 12 wide), all selected, the middle current.
    // {action, layout afterwards unlocked (null: unchanged), whether the lock stops it}
    const struct {
        // locks: whether a locked document refuses the command. The align, spacing, same-size,
        // order and delete commands are refused; the centring and the four small moves still act
        // on a locked label.
        const char *id;
        QAction *TFmMainDesign::*action;
        bool locks;
    } cases[] = {
        {"align left", &TFmMainDesign::ActionAlignLeft, true},
        {"align centres horizontally", &TFmMainDesign::ActionAlignCenterH, true},
        {"align right", &TFmMainDesign::ActionAlignRight, true},
        {"align top", &TFmMainDesign::ActionAlignTop, true},
        {"align centres vertically", &TFmMainDesign::ActionAlignCenterV, true},
        {"align bottom", &TFmMainDesign::ActionAlignBottom, true},
        {"horizontal spacing", &TFmMainDesign::ActionSpaceH, true},
        {"vertical spacing", &TFmMainDesign::ActionSpaceV, true},
        {"same width", &TFmMainDesign::ActionSameWidth, true},
        {"same height", &TFmMainDesign::ActionSameHeight, true},
        {"to the front", &TFmMainDesign::ActionTop, true},
        {"to the back", &TFmMainDesign::ActionBottom, true},
        {"delete", &TFmMainDesign::ActionDelete, true},
        {"centre on the label horizontally", &TFmMainDesign::ActionMiddleH, false},
        {"centre on the label vertically", &TFmMainDesign::ActionMiddleV, false},
        {"up", &TFmMainDesign::ActionUp, false},
        {"down", &TFmMainDesign::ActionDown, false},
        {"left", &TFmMainDesign::ActionLeft, false},
        {"right", &TFmMainDesign::ActionRight, false},
    };
    TBreaches breaches;
    for (const auto &c : cases) {
        // Every command is tried on an unlocked and on a locked document, each in its own window,
        // so the two runs cannot influence each other.
        for (const bool locked : {false, true}) {
            TCommandWindow w(QStringLiteral("cmd-lock"));
            TLabelPrint &doc = w.Doc();
            // Width and paper width are both 100 mm, so the centring commands have a fixed label
            // to centre in.
            doc.FWidth = doc.FPaperWidth = TFixed::FromInt(100);
            ThreeSelected(w);
            doc.FIsLock = locked;
            // A gap of 2 mm moves Text2 from 25 to 17, so the spacing commands change the layout;
            // with a gap equal to the current spacing they would look refused.
            w.runner.onExec = AnswerSpace(QStringLiteral("2"));
            const QStringList before = Layout(doc);
            TDocumentWatch watch(w.window);
            watch.Begin();
            (w.window.*c.action)->trigger();
            breaches += watch.EndAll();
            // The layout covers position, size, order and count, so a move, a resize, a reorder
            // and a deletion all count as a change.
            const bool changed = Layout(doc) != before;
            // A change is expected unless the document is locked and the command is one the lock
            // stops.
            EXPECT_EQ(changed, !(locked && c.locks)) << c.id << (locked ? ", locked" : ", unlocked");
            EXPECT_TRUE(w.reports.messages.isEmpty()) << c.id;
        }
    }
    BRX_EXPECT_NO_BREACH(breaches, "after arranging");
}

TEST(MainCommands, ArrangingResults)
{
    // Items: Text1 5,4 10x5; Text2 25,7 11x6 (current); Text3 45,10 12x7; the label 100 wide.
    const struct {
        // Align left puts every left edge on the current item's 25 mm. Horizontal spacing of 2
        // starts at Text1's right edge, 5 + 10 = 15, placing Text2 at 17; Text2 then ends at 17 +
        // 11 = 28, placing Text3 at 30. Only left positions change, not tops or sizes.
        const char *id;
        QAction *TFmMainDesign::*action;
        // A comma in "1,5" is read as a decimal point: 15 + 1.5 = 16.5 and 16.5 + 11 + 1.5 = 29.
        // Text with no number, "x", gives a gap of 0, so the items touch: Text1's bottom at 4 + 5
        // = 9 becomes Text2's top, and 9 + 6 = 15 becomes Text3's top.
        const char *space; // the spacing dialog's text
        // Horizontal centring takes the selection's box from 5 to 45 + 12 = 57, which is 52 wide,
        // and places it at (100 - 52) / 2 = 24, moving every item by 19. A small move shifts only
        // the current item by 0.25 mm; same width gives every item the current item's 11 mm; to
        // the front moves Text2 to the end of the drawing order.
        QStringList expected;
    } cases[] = {
        {"left edges on the current item's",
         &TFmMainDesign::ActionAlignLeft,
         "",
         {"Text1 25,4 10x5", "Text2 25,7 11x6", "Text3 25,10 12x7"}},
        {"2 mm apart from left to right",
         &TFmMainDesign::ActionSpaceH,
         "2",
         {"Text1 5,4 10x5", "Text2 17,7 11x6", "Text3 30,10 12x7"}},
        {"a decimal comma counts too",
         &TFmMainDesign::ActionSpaceH,
         "1,5",
         {"Text1 5,4 10x5", "Text2 16.5,7 11x6", "Text3 29,10 12x7"}},
        {"no number: touching",
         &TFmMainDesign::ActionSpaceV,
         "x",
         {"Text1 5,4 10x5", "Text2 25,9 11x6", "Text3 45,15 12x7"}},
        {"the selection's box centred in the label",
         &TFmMainDesign::ActionMiddleH,
         "",
         {"Text1 24,4 10x5", "Text2 44,7 11x6", "Text3 64,10 12x7"}},
        {"only the current item moves, by 0.25 mm",
         &TFmMainDesign::ActionRight,
         "",
         {"Text1 5,4 10x5", "Text2 25.25,7 11x6", "Text3 45,10 12x7"}},
        {"the same width as the current item",
         &TFmMainDesign::ActionSameWidth,
         "",
         {"Text1 5,4 11x5", "Text2 25,7 11x6", "Text3 45,10 11x7"}},
        {"the current item drawn last",
         &TFmMainDesign::ActionTop,
         "",
         {"Text1 5,4 10x5", "Text3 45,10 12x7", "Text2 25,7 11x6"}},
    };
    TBreaches breaches;
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-arrange"));
        TLabelPrint &doc = w.Doc();
        doc.FWidth = doc.FPaperWidth = TFixed::FromInt(100);
        ThreeSelected(w);
        // Commands that open no spacing dialog ignore the answer, which is why their space text is
        // empty.
        w.runner.onExec = AnswerSpace(QLatin1String(c.space));
        TDocumentWatch watch(w.window);
        watch.Begin();
        (w.window.*c.action)->trigger();
        breaches += watch.EndAll();
        EXPECT_EQ(Layout(doc), c.expected) << c.id;
    }
    BRX_EXPECT_NO_BREACH(breaches, "after arranging");
}

// Every change is one undo step, so that an undo gives back the label from just before it.
TEST(MainCommands, SmallMovesRecordOneUndoStepAndMarkTheDocumentModified)
{
    // Each of the four small moves gets its own window, starting from the same three-item layout.
    for (QAction *TFmMainDesign::*action : {&TFmMainDesign::ActionUp, &TFmMainDesign::ActionDown,
                                            &TFmMainDesign::ActionLeft, &TFmMainDesign::ActionRight}) {
        TCommandWindow w(QStringLiteral("cmd-nudge"));
        ThreeSelected(w);
        TLabelPrint &doc = w.Doc();
        doc.IsModified = false;
        // listPos before the move; a move should add exactly one undo state.
        const int snapshots = doc.listPos;
        (w.window.*action)->trigger();
        // The object name is streamed so that a failure names the direction.
        EXPECT_EQ(doc.listPos, snapshots + 1) << (w.window.*action)->objectName().toStdString();
        EXPECT_TRUE(doc.IsModified) << (w.window.*action)->objectName().toStdString();
    }
}

TEST(MainCommands, DeleteTakesTheCurrentItemAndLeavesTheOthersSelected)
{
    TCommandWindow w(QStringLiteral("cmd-delete"));
    TLabelPrint &doc = w.Doc();
    ThreeSelected(w);
    // Raw pointers are kept to the outer items; they are still in the document after the middle
    // one is deleted.
    TLabelItem *first = doc.FItems[0].get();
    TLabelItem *last = doc.FItems[2].get();
    // The current item is the middle one, so it is the one removed, and the last item becomes
    // current.
    w.window.ActionDelete->trigger();
    ASSERT_EQ(doc.FItems.size(), 2u);
    EXPECT_EQ(doc.CurPrintItem, last);
    EXPECT_TRUE(first->Selected());
    EXPECT_TRUE(last->Selected());
    EXPECT_EQ(doc.GetSelectCnt(), 2);
    // Undo brings it back; redo takes it away again; nothing removed stays selected.
    w.window.ActionUndo->trigger();
    EXPECT_EQ(doc.FItems.size(), 3u);
    w.window.ActionReDo->trigger();
    EXPECT_EQ(doc.FItems.size(), 2u);
    // Items taken out stay in ItemsRemoved for undo, and none of them may keep its selection mark.
    for (const auto &removed : doc.ItemsRemoved)
        EXPECT_FALSE(removed->Selected());
    // Down to nothing: no current item is left.
    w.window.ActionDelete->trigger();
    w.window.ActionDelete->trigger();
    EXPECT_TRUE(doc.FItems.empty());
    EXPECT_EQ(doc.CurPrintItem, nullptr);
    // With no current item left, Delete is disabled.
    EXPECT_FALSE(w.window.ActionDelete->isEnabled());
}

TEST(MainCommands, AfterUndoNothingRemovedStaysCurrentForTheMenusDelete)
{
    TCommandWindow w(QStringLiteral("cmd-undo-delete"));
    TLabelPrint &doc = w.Doc();
    // Two adds, each its own undo state: the text first, then the barcode.
    w.window.ActionAddText->trigger();
    w.window.ActionAddBar->trigger();
    TLabelItem *text = doc.FItems[0].get();
    // The barcode goes back into the removed items; it must not stay current or selected.
    w.window.ActionUndo->trigger();
    ASSERT_EQ(doc.FItems.size(), 1u);
    // Either no item is current, or the current item is one still on the label; a current item
    // from the removed list would let Delete act on it.
    EXPECT_TRUE(doc.CurPrintItem == nullptr || doc.IndexOf(doc.CurPrintItem) >= 0);
    for (const auto &removed : doc.ItemsRemoved)
        EXPECT_FALSE(removed->Selected());
    // Delete takes nothing that is already removed, and the text stays.
    const size_t removedBefore = doc.ItemsRemoved.size();
    w.window.ActionDelete->trigger();
    EXPECT_LE(doc.ItemsRemoved.size(), removedBefore + 1);
    // Pairwise check over the removed list: no item may be listed twice.
    for (size_t i = 0; i < doc.ItemsRemoved.size(); ++i)
        for (size_t j = i + 1; j < doc.ItemsRemoved.size(); ++j)
            EXPECT_NE(doc.ItemsRemoved[i].get(), doc.ItemsRemoved[j].get()) << "an item removed twice";
    // Either Delete took the text and the label is empty, or the text is still the only item.
    EXPECT_TRUE(doc.FItems.empty() || doc.FItems[0].get() == text);
}

TEST(MainCommands, TheSelectionEnablesCommands)
{
    // {selected, current kind, align/spacing/same size, same font, front/back/delete, centring}
    const struct {
        // Columns: several covers align, spacing and same size; font covers same font; current_
        // covers front, back and delete; centring covers both centring commands.
        const char *id;
        int selected;
        const char *current; // null: none
        bool several, font, current_, centring;
    } cases[] = {
        {"nothing selected", 0, nullptr, false, false, false, false},
        {"one selected", 1, "TLabelText", false, false, true, true},
        {"two texts", 2, "TLabelText", true, true, true, true},
        {"two, a barcode current", 2, "TLabelBar1D", true, false, true, true},
    };
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-enable"));
        TLabelPrint &doc = w.Doc();
        // Added directly, not through the commit path; the UpdateState call below is what brings
        // the actions in line with the selection.
        TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
        TLabelItem *bar = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelBar1D"), &doc));
        // The text is selected for one or more, the barcode only for two.
        text->SetSelected(c.selected >= 1);
        bar->SetSelected(c.selected >= 2);
        // Null gives no current item; otherwise the kind chooses which of the two items is
        // current.
        doc.CurPrintItem = !c.current ? nullptr : QLatin1String(c.current) == "TLabelText" ? text : bar;
        w.window.UpdateState();
        // Aligning, spacing and same size need at least two selected items.
        for (QAction *action : {w.window.ActionAlignLeft, w.window.ActionAlignBottom, w.window.ActionSpaceV,
                                w.window.ActionSameWidth, w.window.ActionSameHeight})
            EXPECT_EQ(action->isEnabled(), c.several) << c.id << " " << action->objectName().toStdString();
        // Same font also needs two selected items, and in addition a current text, so a current
        // barcode leaves it disabled.
        EXPECT_EQ(w.window.ActionSameFont->isEnabled(), c.font) << c.id;
        // The order commands and delete act on the current item, so they follow whether there is
        // one.
        for (QAction *action : {w.window.ActionTop, w.window.ActionBottom, w.window.ActionDelete})
            EXPECT_EQ(action->isEnabled(), c.current_) << c.id << " " << action->objectName().toStdString();
        // In every row centring is enabled exactly when the order commands are.
        for (QAction *action : {w.window.ActionMiddleH, w.window.ActionMiddleV})
            EXPECT_EQ(action->isEnabled(), c.centring) << c.id << " " << action->objectName().toStdString();
        // The small moves and the add commands stay enabled even when nothing is selected.
        EXPECT_TRUE(w.window.ActionUp->isEnabled()) << c.id;
        EXPECT_TRUE(w.window.ActionAddText->isEnabled()) << c.id;
    }
}

namespace {

QString WritePng(const QString &dir)
{
    // 40 x 10 px is 4:1, so at the 10 mm starting height the added picture is 40 mm wide, the
    // width the picture test expects.
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString path = dir + QStringLiteral("/wide.png");
    image.save(path);
    return path;
}

QString WritePdf(const QString &dir)
{
    const QString path = dir + QStringLiteral("/page.pdf");
    // A 60 x 30 mm page is 2:1, so at 10 mm height it becomes 20 mm wide.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(60, 30), QPageSize::Millimeter));
    // The painter ends and then the writer closes as the function returns, in that reverse order,
    // so the file is finished before the caller reads it.
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("page"));
    return path;
}

QString WriteText(const QString &path, const QByteArray &bytes)
{
    // A failed open is recorded by EXPECT but the path is still returned; the file closes at the
    // end of the function.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(MainCommands, PicturesAndPdfPagesOrAReportWithTheDocumentUnchanged)
{
    const QString dir = FreshDir(QStringLiteral("cmd-picture-files"));
    const QString png = WritePng(dir);
    const QString pdf = WritePdf(dir);
    // A file with a picture extension but text content: the extension alone must not make it a
    // picture.
    const QString notAPicture = WriteText(dir + QStringLiteral("/notes.png"), "not a picture");
    // A 20 x 10 drawing is 2:1, so the store's drawing becomes 20 mm wide at 10 mm height.
    const QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                                       "<rect width='20' height='10'/></svg>");
    const struct {
        const char *id;
        QAction *TFmMainDesign::*action;
        // mrOk takes the store's drawing, mrYes goes on to the file dialog, and mrCancel stops;
        // the PDF command opens no store, so its answer stays unused.
        int storeAnswer; // 0: no store (the PDF command)
        QString file;
        const char *addedClass; // null: nothing added
        bool reported;
        double width; // of the added item, from its 10 mm height
    } cases[] = {
        {"a drawing from the store", &TFmMainDesign::ActionAddPic, TFmImageStore::mrOk, {}, "TLabelPic", false, 20},
        {"a picture file", &TFmMainDesign::ActionAddPic, TFmImageStore::mrYes, png, "TLabelPic", false, 40},
        {"a file that is no picture", &TFmMainDesign::ActionAddPic, TFmImageStore::mrYes, notAPicture, nullptr, true,
         0},
        {"the file dialog cancelled", &TFmMainDesign::ActionAddPic, TFmImageStore::mrYes, {}, nullptr, false, 0},
        {"the store cancelled", &TFmMainDesign::ActionAddPic, TFmImageStore::mrCancel, {}, nullptr, false, 0},
        {"a PDF page", &TFmMainDesign::ActionAddPdf, 0, pdf, "TLabelPdf", false, 20},
        {"a file that is no PDF", &TFmMainDesign::ActionAddPdf, 0, png, nullptr, true, 0},
        {"the PDF dialog cancelled", &TFmMainDesign::ActionAddPdf, 0, {}, nullptr, false, 0},
    };
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-picture"));
        TLabelPrint &doc = w.Doc();
        doc.IsModified = false;
        // Checked inside every dialog the command opens: the surface must stay busy for the whole
        // time a dialog is open.
        w.runner.onExec = [&](QDialog &dialog) {
            EXPECT_TRUE(w.window.aDesigner()->IsBusy) << c.id << ": the surface ignores the mouse meanwhile";
            if (auto *store = qobject_cast<TFmImageStore *>(&dialog))
                store->sSvgText = svg;
            return c.storeAnswer;
        };
        // An empty file queues no name, which the cases treat as the file dialog being cancelled.
        if (!c.file.isEmpty())
            w.runner.openNames.push_back(c.file);
        (w.window.*c.action)->trigger();
        // Whatever the outcome, the surface is released once the command returns.
        EXPECT_FALSE(w.window.aDesigner()->IsBusy) << c.id;
        EXPECT_EQ(!w.reports.messages.isEmpty(), c.reported) << c.id << w.reports.messages.join(u'|').toStdString();
        // A refused or cancelled add leaves the label empty and not modified.
        if (!c.addedClass) {
            EXPECT_TRUE(doc.FItems.empty()) << c.id;
            EXPECT_FALSE(doc.IsModified) << c.id;
            continue;
        }
        ASSERT_EQ(doc.FItems.size(), 1u) << c.id;
        const TLabelItem &item = *doc.FItems[0];
        EXPECT_EQ(item.ClassName(), QLatin1String(c.addedClass)) << c.id;
        EXPECT_NEAR(item.Width().ToDouble(), c.width, 0.01) << c.id;
        // The added item must already hold its rendered bitmap.
        EXPECT_FALSE(static_cast<const TLabelBitmapItem &>(item).bits.isNull()) << c.id;
    }
}

// The picture and PDF file dialogs name the kinds of file they offer in the user's language,
// with the patterns every language shares. Before, they read "Image Files" and "PDF File" in
// every language.
TEST(MainCommands, TheFileDialogsNameTheirFilesInTheUsersLanguage)
{
    const struct {
        const char *language;
        const char *pictures, *pdf;
    } cases[] = {
        {"CHINESE", "图片文件", "PDF 文件"},
        {"ENGLISH", "Picture files", "PDF files"},
        {"TRADITIONAL", "圖片檔案", "PDF 檔案"},
        {"KOREAN", "그림 파일", "PDF 파일"},
        {"PORTUGAL", "Ficheiros de imagem", "Ficheiros PDF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        TCommandWindow w(QStringLiteral("cmd-file-kinds"), QLatin1String(c.language));
        // The store answers "from a file" and no name is queued, so both file dialogs open and are
        // cancelled; only the filters they offered matter here.
        w.runner.onExec = [](QDialog &) { return int(TFmImageStore::mrYes); };
        w.window.ActionAddPic->trigger();
        w.window.ActionAddPdf->trigger();
        // The picture filter comes first and the PDF filter second; the file patterns are the same
        // in every language and only the description in front of them changes.
        EXPECT_EQ(w.runner.filters, QStringList({QString::fromUtf8(c.pictures) +
                                                     QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.emf *.svg *.gif)"),
                                                 QString::fromUtf8(c.pdf) + QStringLiteral(" (*.pdf)")}));
    }
}

// A picture or PDF page of extreme proportions arrives within the label, its proportions
// kept as far as the label and the 1 mm floor of a regular item allow; one of ordinary
// proportions too large for the label shrinks to it, proportions kept. The items start 10 mm
// high at the document's next free place (10, 10 mm on an empty label) and lie wholly on the
// label: one that would reach past its right or bottom edge from there is moved back just far
// enough. Adding it is one step.
TEST(MainCommands, ANewPictureOrPageFitsTheLabelWithNoSideUnderOneMillimetre)
{
    const QString dir = FreshDir(QStringLiteral("cmd-picture-extremes"));
    const auto png = [&dir](int width, int height) { return PngFile(dir, width, height); };
    const auto pdf = [&dir](double widthPt, double heightPt) { return PdfPageFile(dir, widthPt, heightPt); };
    const auto pic = &TFmMainDesign::ActionAddPic;
    const auto page = &TFmMainDesign::ActionAddPdf;
    // clang-format off
    const struct {
        const char *id;
        QAction *TFmMainDesign::*action;
        QString file;
        double labelWidth, labelHeight;
        // before: how many 10 x 10 mm pictures are added ahead of the measured one, each at the
        // next free place.
        int before; // 10 x 10 mm pictures added first, at the first free places
        // Worked example for the 1 x 400 px line: at 10 mm height it would be 0.025 mm wide, so it
        // is raised to the 1 mm floor; its height would then be 400 mm, so it is capped at the 70
        // mm label, and its top moves from 10 to 0 so that it ends at the bottom edge. The 3:1
        // picture on the 25 mm label would be 30 wide, so it shrinks to 25 x 8.3333 and its left
        // moves to 0.
        double left, top, width, height; // of the added item, in millimetres
    } cases[] = {
        {"a 1 x 400 px line: 1 mm wide, as high as the label, moved up", pic, png(1, 400), 100, 70, 0, 10, 0, 1, 70},
        {"a 400 x 1 px line: as wide as the label, 1 mm high, moved left", pic, png(400, 1), 100, 70, 0, 0, 10, 100, 1},
        {"a 1000 x 10 pt page: the label's width, 1 mm high", page, pdf(1000, 10), 100, 70, 0, 0, 10, 100, 1},
        {"a 10 x 1000 pt page: 1 mm wide, as high as the label", page, pdf(10, 1000), 100, 70, 0, 10, 0, 1, 70},
        {"a 3:1 picture on a 25 mm label: shrunk, proportions kept", pic, png(60, 20), 25, 20, 0, 0, 10, 25, 8.3333},
        {"a 4:1 picture that fits: as its height and proportions say", pic, png(40, 10), 100, 70, 0, 10, 10, 40, 10},
        {"50 x 24 mm: a 1 x 400 px line", pic, png(1, 400), 50, 24, 0, 10, 0, 1, 24},
        {"50 x 24 mm: a 4000 x 10 px strip", pic, png(4000, 10), 50, 24, 0, 0, 10, 50, 1},
        {"50 x 24 mm: a 1000 x 10 pt page", page, pdf(1000, 10), 50, 24, 0, 0, 10, 50, 1},
        {"50 x 24 mm: a 3:1 picture from 10 mm fits, stays", pic, png(300, 100), 50, 24, 0, 10, 10, 30, 10},
        {"50 x 24 mm: a 4:1 picture just reaches the right edge, stays", pic, png(400, 100), 50, 24, 0, 10, 10, 40, 10},
        {"50 x 24 mm: a 5:1 picture as wide as the label, moved left", pic, png(500, 100), 50, 24, 0, 0, 10, 50, 10},
        {"50 x 24 mm: the third picture, at 20, 20 mm, moved up", pic, png(300, 100), 50, 24, 2, 20, 14, 30, 10},
    };
    // clang-format on
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-picture-extreme"));
        TLabelPrint &doc = w.Doc();
        // Only the label's width and height are set here; 50 x 24 with two earlier pictures puts
        // the third at 20, 20, where 20 + 10 > 24 moves its top to 14 while 20 + 30 = 50 keeps its
        // left.
        doc.FWidth = TFixed::FromDouble(c.labelWidth);
        doc.FHeight = TFixed::FromDouble(c.labelHeight);
        w.runner.onExec = [](QDialog &) { return int(TFmImageStore::mrYes); };
        // The earlier pictures are added before the watch starts, so the watch sees only the
        // measured add.
        for (int i = 0; i < c.before; ++i) {
            w.runner.openNames.push_back(png(10, 10));
            w.window.ActionAddPic->trigger();
        }
        doc.IsModified = false;
        TDocumentWatch watch(w.window);
        watch.Begin();
        w.runner.openNames.push_back(c.file);
        (w.window.*c.action)->trigger();
        // The watch over this one add must report no breach.
        EXPECT_EQ(BreachText(watch.End(slEdit)), QString()) << c.id;
        EXPECT_TRUE(w.reports.messages.isEmpty()) << c.id << w.reports.messages.join(u'|').toStdString();
        ASSERT_EQ(doc.FItems.size(), static_cast<size_t>(c.before + 1)) << c.id;
        const TLabelItem &item = *doc.FItems.back();
        EXPECT_NEAR(item.Left().ToDouble(), c.left, 0.0001) << c.id;
        EXPECT_NEAR(item.Top().ToDouble(), c.top, 0.0001) << c.id;
        EXPECT_NEAR(item.Width().ToDouble(), c.width, 0.0001) << c.id;
        EXPECT_NEAR(item.Height().ToDouble(), c.height, 0.0001) << c.id;
        EXPECT_FALSE(static_cast<const TLabelBitmapItem &>(item).bits.isNull()) << c.id;
        doc.IsModified = false;
    }
}

TEST(MainCommands, CtrlPOpensTheQuantityDialogFromAnyControl)
{
    TCommandWindow w(QStringLiteral("cmd-ctrl-p"));
    // Shortcuts reach the window only while it is active, hence the wait for activation before any
    // key is sent.
    w.window.show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    // A line edit inside the dock widget holds the focus, so Ctrl+P arrives from a control other
    // than the design surface.
    auto *edit = new QLineEdit(w.window.findChild<QDockWidget *>());
    edit->show();
    edit->setFocus();
    // Focus changes are asynchronous; polls for up to 2000 ms.
    ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }, 2000));
    QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
    // The quantity dialog is the only dialog shown, and it is shown exactly once.
    EXPECT_EQ(w.runner.shown, QStringList{QStringLiteral("TFmPrintCountData")});
    // Another letter with Ctrl does nothing at the window's level.
    w.runner.shown.clear();
    QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(w.runner.shown.isEmpty());
}

TEST(MainCommands, DataWindowsOpenOnTheDocument)
{
    const struct {
        const char *id;
        QAction *TFmMainDesign::*action;
        const char *shown;
    } cases[] = {
        {"parameters", &TFmMainDesign::ActionParas, "TFmParas"},
        {"serial numbers", &TFmMainDesign::ActionSNs, "TFmSNList"},
        {"text file source", &TFmMainDesign::ActionTxtData, "TFmDataTxt"},
        {"SQL source", &TFmMainDesign::ActionDB, "TFmDataSql"},
        {"scan-to-print", &TFmMainDesign::ActionScanWork, "TFmScanWork"},
        {"search-and-print", &TFmMainDesign::ActionSearchWork, "TFmSearchWork"},
        {"save as picture", &TFmMainDesign::ActionSaveToPic, "TFmSaveToPic"},
        {"file association", &TFmMainDesign::ActionLink, "TFmFileLink"},
        {"about", &TFmMainDesign::ActionAbout, "TFmAbout"},
    };
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-data"));
        // The two lists share one class with the meta-object system; tell them apart here.
        QStringList kinds;
        // Each dialog's kind is recorded and the dialog is rejected, so no window changes the
        // document.
        w.runner.onExec = [&kinds](QDialog &dialog) {
            kinds << (dynamic_cast<TFmParas *>(&dialog)    ? QStringLiteral("TFmParas")
                      : dynamic_cast<TFmSNList *>(&dialog) ? QStringLiteral("TFmSNList")
                                                           : QString::fromLatin1(dialog.metaObject()->className()));
            return int(QDialog::Rejected);
        };
        (w.window.*c.action)->trigger();
        // Exactly one dialog, of the expected kind, per command.
        EXPECT_EQ(kinds, QStringList{QLatin1String(c.shown)}) << c.id;
        EXPECT_TRUE(w.reports.messages.isEmpty()) << c.id;
    }
}

TEST(MainCommands, TheRecordTableWindowStaysBesideAndFollowsNewDocuments)
{
    TCommandWindow w(QStringLiteral("cmd-fmdata"));
    // Set to 0 so that the window's first radio button has to be checked when it opens on this
    // document.
    w.Doc().FDataMoveStep1 = 0;
    w.window.ActionData->trigger();
    TFmData *data = w.window.DataWindow();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isVisible());
    // The record table is a modeless window: it is shown without passing through the runner.
    EXPECT_FALSE(data->isModal());
    EXPECT_TRUE(w.runner.shown.isEmpty()) << "not run modally";
    EXPECT_TRUE(data->rbMoveStep0->isChecked());
    // A second click brings the same window forward.
    w.window.ActionData->trigger();
    EXPECT_EQ(w.window.DataWindow(), data);

    // A new document: the window shows its settings and writes them into it before a print.
    w.window.ActionNewExecute();
    EXPECT_TRUE(data->rbMoveStep1->isChecked());
    data->rbMoveStep0->setChecked(true);
    // Printing writes the window's choice into the document even though the quantity dialog is
    // cancelled; the new document is read again through aLabelPrint().
    w.window.ActionPrint->trigger(); // the quantity dialog is cancelled
    EXPECT_EQ(w.window.aLabelPrint()->FDataMoveStep1, 0);

    // Closing frees the window; the pointer is polled for up to 2000 ms because the release need
    // not be immediate.
    data->close();
    EXPECT_TRUE(WaitFor([&] { return w.window.DataWindow() == nullptr; }, 2000)) << "freed on close";
}

TEST(MainCommands, TextFileSourceReloadsItsLinesOnOk)
{
    const QString dir = FreshDir(QStringLiteral("cmd-txt-files"));
    // A UTF-8 file with its byte-order mark, Windows line ends.
    const QString file = WriteText(dir + QStringLiteral("/rows.txt"), "\xEF\xBB\xBF"
                                                                      "名称,1\r\nB,2\r\nC,3\r\n");
    const struct {
        const char *id;
        bool ok;
        QStringList lines;
        const char *shown;
    } cases[] = {
        {"OK: the lines of the file",
         true,
         {QStringLiteral("名称,1"), QStringLiteral("B,2"), QStringLiteral("C,3")},
         "名称"},
        {"cancel: nothing", false, {}, ""},
    };
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-txt"));
        TLabelPrint &doc = w.Doc();
        TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
        // Fills in the file name and saves as the user would, then returns the dialog's own
        // result, so OK depends on the save succeeding.
        w.runner.onExec = [&](QDialog &dialog) {
            auto *source = qobject_cast<TFmDataTxt *>(&dialog);
            if (!source || !c.ok)
                return int(QDialog::Rejected);
            source->edFileName->setText(file);
            source->ActionSaveExecute();
            return source->result();
        };
        // The text is given this placeholder before the dialog opens; after OK its shown value is
        // expected to be the first field of the file's first line.
        text->SetText(QStringLiteral("[#T0T#]"));
        w.window.ActionTxtData->trigger();
        EXPECT_TRUE(w.reports.messages.isEmpty()) << c.id << w.reports.messages.join(u'|').toStdString();
        EXPECT_EQ(doc.listTxtData, c.lines) << c.id;
        // The document file exists only after OK, since the save then happens without asking.
        EXPECT_EQ(QFileInfo::exists(w.window.FileName()), c.ok) << c.id << ": saved quietly on OK";
        if (c.ok) {
            EXPECT_EQ(text->TextValue(), QString::fromUtf8(c.shown)) << c.id;
        }
    }
}

// The dialog says in itself why its file cannot be read; saving it so is the user's choice
// and brings no second message. The label then shows no lines of the file it lacks.
TEST(MainCommands, SavingATextSourceWhoseFileIsMissingSaysWhyOnce)
{
    TCommandWindow w(QStringLiteral("cmd-txt-missing"), QStringLiteral("ENGLISH"));
    TLabelPrint &doc = w.Doc();
    const QString gone = FreshDir(QStringLiteral("cmd-txt-missing-files")) + QStringLiteral("/gone.txt");
    // The file name points into a fresh directory where the file is never created.
    doc.FLabelTxtData.FileName = gone;
    // Stale lines set beforehand, so the last check shows that saving clears them.
    doc.listTxtData = QStringList{QStringLiteral("old,1")};
    QString said;
    w.runner.onExec = [&said](QDialog &dialog) {
        auto *source = qobject_cast<TFmDataTxt *>(&dialog);
        if (!source)
            return int(QDialog::Rejected);
        // Reads the error label only when it is visible; a hidden label counts as nothing said.
        said = source->labError->isHidden() ? QString() : source->labError->text();
        // Clicks Save as a user would, instead of calling the handler directly.
        QTest::mouseClick(source->btSave, Qt::LeftButton);
        return source->result();
    };
    w.window.ActionTxtData->trigger();
    EXPECT_EQ(said.toStdString(), ("The text file does not exist: " + gone).toStdString());
    EXPECT_EQ(w.reports.messages.join(u'|').toStdString(), "");
    // Shown entries prefixed with "box:" are message boxes; none may appear.
    EXPECT_EQ(w.runner.shown.filter(QStringLiteral("box:")).join(u'|').toStdString(), "");
    EXPECT_TRUE(doc.listTxtData.isEmpty());
}

TEST(MainCommands, TheManualOfTheLanguageOpensOnTheDesktop)
{
    // clang-format off
    const struct {
        const char *language;
        const char *file;
    } cases[] = {
        {"CHINESE",     "Brindomex条码打印软件_用户手册V2.0.pdf"},
        {"TRADITIONAL", "Brindomex_User_Manual_V2.0.pdf"},
        {"KOREAN",      "Brindomex_User_Manual_V2.0.pdf"},
        {"ENGLISH",     "Brindomex_User_Manual_V2.0.pdf"},
        {"PORTUGAL",    "Brindomex_User_Manual_V2.0.pdf"},
    };
    // clang-format on
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-manual"), QLatin1String(c.language));
        // Both manuals are written into the data root, so the choice between them depends on the
        // language and not on which file exists.
        for (const char *name : {"Brindomex条码打印软件_用户手册V2.0.pdf", "Brindomex_User_Manual_V2.0.pdf"})
            WriteText(w.globals.root + QLatin1Char('/') + QString::fromUtf8(name), "%PDF-1.4\n");
        // The scope swaps in the recording opener for the duration of this case only.
        TRecordingOpener opener;
        TScopedDesktopOpener scope(opener);
        w.window.ActionManual->trigger();
        ASSERT_EQ(opener.opened.size(), 1) << c.language;
        // Only the file name is compared; the Chinese language has a manual of its own and the
        // other four share one.
        EXPECT_EQ(QFileInfo(opener.opened[0].toLocalFile()).fileName(), QString::fromUtf8(c.file)) << c.language;
        EXPECT_TRUE(w.reports.messages.isEmpty()) << c.language;
    }
}

TEST(MainCommands, AMissingManualIsReported)
{
    // No manual is written here, so the command has to report the missing file by name and open
    // nothing.
    TCommandWindow w(QStringLiteral("cmd-manual-missing"), QStringLiteral("ENGLISH"));
    TRecordingOpener opener;
    TScopedDesktopOpener scope(opener);
    w.window.ActionManual->trigger();
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_EQ(w.reports.messages.size(), 1);
    EXPECT_TRUE(w.reports.messages[0].contains(QStringLiteral("Brindomex_User_Manual_V2.0.pdf")))
        << w.reports.messages[0].toStdString();
}

// Without a desktop environment xdg-open answers only through its exit status: a manual that
// nothing opens is reported in the user's language, not passed over in silence.
TEST(MainCommands, AManualNothingOpensIsReported)
{
    TCommandWindow w(QStringLiteral("cmd-manual-unopened"), QStringLiteral("ENGLISH"));
    const QString manual = WriteText(w.globals.root + QStringLiteral("/Brindomex_User_Manual_V2.0.pdf"), "%PDF-1.4\n");
    const QString bin = FreshDir(QStringLiteral("cmd-manual-unopened-bin"));
    WriteAll(bin + QStringLiteral("/xdg-open"),
             "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    // The script has to be executable by its owner for the PATH lookup to run it.
    QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray savedPath = qgetenv("PATH");
    // The script's directory goes first in PATH, so it is found before any system xdg-open.
    qputenv("PATH", QFile::encodeName(bin) + ':' + savedPath);
    w.window.ActionManual->trigger();
    // The report follows the exit status, which arrives later; waits up to 3000 ms.
    WaitFor([&w] { return !w.reports.messages.isEmpty(); }, 3000);
    // PATH is restored before the assertions, since a failing ASSERT would otherwise return with
    // it still changed.
    qputenv("PATH", savedPath);
    ASSERT_EQ(w.reports.messages.size(), 1);
    EXPECT_EQ(w.reports.messages[0], QStringLiteral("The user manual cannot be opened: ") + manual);
}

TEST(MainCommands, TheAboutBoxShowsTheLanguageFilesLines)
{
    const QString dir = FreshDir(QStringLiteral("cmd-about-files"));
    // A language file whose FmAbout section holds a caption and three Item lines.
    const QString threeItems = WriteText(dir + QStringLiteral("/three.txt"),
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Language>\r\n"
                                         "\t<FmAbout>\r\n\t\t<Caption>Sobre</Caption>\r\n"
                                         "\t\t<Item>one</Item>\r\n\t\t<Item>two</Item>\r\n\t\t<Item>three</Item>\r\n"
                                         "\t</FmAbout>\r\n</Language>\r\n");
    // A language file with no FmAbout section, so the about box falls back to its built-in lines
    // and caption.
    const QString noSection =
        WriteText(dir + QStringLiteral("/none.txt"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Language/>\r\n");
    const struct {
        const char *id;
        QString file;
        QStringList lines;
        const char *caption, *title;
    } cases[] = {
        {"three Item lines", threeItems, {"one", "two", "three"}, "Sobre", "Brindomex 条码打印软件 V2.10.66"},
        {"no section: the built-in lines", noSection, TFmAbout::BuiltInLines(), "关于",
         "Brindomex 条码打印软件 V2.10.66"},
    };
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-about"));
        // Loads the case's language file into the window's language texts before the about box
        // opens.
        ASSERT_TRUE(w.globals.lang->LoadFile(c.file)) << c.id;
        w.runner.onExec = [&](QDialog &dialog) {
            auto *about = qobject_cast<TFmAbout *>(&dialog);
            EXPECT_NE(about, nullptr) << c.id;
            if (about) {
                // The memo holds one Item per line, in file order.
                EXPECT_EQ(about->memo->toPlainText().split(QLatin1Char('\n')), c.lines) << c.id;
                EXPECT_EQ(about->windowTitle(), QString::fromUtf8(c.caption)) << c.id;
                // The title does not come from the language file: both cases expect the same one.
                EXPECT_EQ(about->labTitle->text(), QString::fromUtf8(c.title)) << c.id;
                EXPECT_TRUE(about->memo->isReadOnly()) << c.id;
            }
            return int(QDialog::Accepted);
        };
        w.window.ActionAbout->trigger();
        // The about box is shown exactly once.
        EXPECT_EQ(w.runner.shown.size(), 1) << c.id;
    }
}

namespace {

// A pause that never runs: the surface takes the mouse at once.
struct TNoPause : TPauseTimer {
    // Start does nothing and Active reports false, so the surface never waits before it handles a
    // click.
    void Start() override {}
    bool Active() const override { return false; }
};

void SendMouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Local and global positions are both given, and sendEvent delivers synchronously, so the
    // surface has handled the event before this returns.
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A double click on the surface at a document point in millimetres.
void DoubleClickAt(TFmMainDesign &window, double xMm, double yMm)
{
    TLabelDesign *surface = window.aDesigner();
    const TLabelPrint &doc = *window.aLabelPrint();
    // p is screen pixels per millimetre, from the document's dots per inch and the zoom; at 254
    // dpi and zoom 1 it is 10, so 13 mm becomes pixel 130 plus the label's offset, truncated to an
    // integer.
    const double p = doc.FDPI / 25.4 * surface->Zoom();
    const QPoint pos(int((xMm + doc.FLeft.ToDouble()) * p), int((yMm + doc.FTop.ToDouble()) * p));
    // The same order of events a real double click delivers: move, press, release, double click,
    // release.
    SendMouse(surface, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    SendMouse(surface, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    SendMouse(surface, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    SendMouse(surface, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    SendMouse(surface, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

} // namespace

TEST(MainCommands, ADoubleClickOnTheSurfaceOpensTheEditorOfWhatIsThere)
{
    const struct {
        const char *id;
        const char *kind; // null: nothing under the pointer
        const char *shown;
    } cases[] = {
        {"a text: the content editor", "TLabelText", "TFmContent"},
        {"a barcode: the content editor", "TLabelBar1D", "TFmContent"},
        {"a picture: the picture store", "TLabelPic", "TFmImageStore"},
        {"the empty label: the paper setup", nullptr, "TFmPaperProperty"},
    };
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-dblclick"));
        // No pause and no sizing, so the surface takes the clicks at once; zoom 1 keeps the pixel
        // arithmetic simple.
        w.window.aDesigner()->SetPauseTimer(std::make_unique<TNoPause>());
        w.window.aDesigner()->IsSizing = false;
        w.window.SetZoom(1);
        if (c.kind) {
            TLabelItem *item = w.Doc().AddItem(CreateLabelItem(QLatin1String(c.kind), &w.Doc()));
            // Offset by the difference moves the item to 10, 10 mm whatever its default position.
            item->Offset(TFixed::FromInt(10) - item->Left(), TFixed::FromInt(10) - item->Top());
            // 10 x 8 mm from 10, 10 covers the clicked point 13, 13; with no item that point lies
            // on the empty label.
            item->SetWidth(TFixed::FromInt(10));
            item->SetHeight(TFixed::FromInt(8));
        }
        DoubleClickAt(w.window, 13, 13);
        EXPECT_EQ(w.runner.shown, QStringList{QLatin1String(c.shown)}) << c.id;
        EXPECT_TRUE(w.reports.messages.isEmpty()) << c.id << w.reports.messages.join(u'|').toStdString();
    }
}

TEST(MainCommands, OnePictureStoreForTheCommandAndTheSurface)
{
    TCommandWindow w(QStringLiteral("cmd-one-store"));
    QList<QDialog *> stores;
    // Records every dialog the runner sees and cancels each one, so nothing is added.
    w.runner.onExec = [&stores](QDialog &dialog) {
        stores << &dialog;
        return int(TFmImageStore::mrCancel);
    };
    // The first store is opened by the toolbar command; the second, further down, by a double
    // click on a picture.
    w.window.ActionAddPic->trigger();
    w.window.aDesigner()->SetPauseTimer(std::make_unique<TNoPause>());
    w.window.aDesigner()->IsSizing = false;
    w.window.SetZoom(1);
    TLabelItem *picture = w.Doc().AddItem(CreateLabelItem(QStringLiteral("TLabelPic"), &w.Doc()));
    picture->SetWidth(TFixed::FromInt(10));
    picture->SetHeight(TFixed::FromInt(10));
    // Clicks 2 mm inside the picture's top-left corner, wherever its default position is.
    DoubleClickAt(w.window, picture->Left().ToDouble() + 2, picture->Top().ToDouble() + 2);
    ASSERT_EQ(stores.size(), 2);
    // The same dialog object both times, so the store keeps its state between uses.
    EXPECT_EQ(stores[0], stores[1]) << "the store reopens where it was left";
}

// A 40-megapixel photo and a page scanned at 600 dpi are placed from the toolbar and through
// the picture store of a picture on the label; a picture of 900 megapixels is refused with a
// message that names its size, and the label stays as it was.
TEST(MainCommands, LargePicturesArePlacedAndOneTooLargeIsRefusedNamingItsSize)
{
    // 7300 x 5500 is about 40 million pixels, 4960 x 7016 is an A4 page at 600 dpi, and 30000 x
    // 30000 is 900 million pixels.
    const QString photo = LargeJpeg(7300, 5500);
    const QString scan = LargePng(4960, 7016, QImage::Format_Grayscale8);
    const QString bomb = PngBomb(30000);
    const struct {
        const char *id;
        bool throughStore; // else the toolbar
        QString file;
        QSize size;          // of the picture placed
        const char *refusal; // what the report names; null: nothing reported
    } cases[] = {
        {"a 40-megapixel photo from the toolbar", false, photo, {7300, 5500}, nullptr},
        {"a page scanned at 600 dpi from the toolbar", false, scan, {4960, 7016}, nullptr},
        {"900 megapixels from the toolbar", false, bomb, {}, "30000 × 30000"},
        {"a 40-megapixel photo through the store", true, photo, {7300, 5500}, nullptr},
        {"900 megapixels through the store", true, bomb, {}, "30000 × 30000"},
    };
    for (const auto &c : cases) {
        TCommandWindow w(QStringLiteral("cmd-large-picture"), QStringLiteral("ENGLISH"));
        TLabelPrint &doc = w.Doc();
        // Every store answers "from a file", and the queued name is the file offered.
        w.runner.onExec = [](QDialog &) { return int(TFmImageStore::mrYes); };
        w.runner.openNames.push_back(c.file);
        TLabelPic *before = nullptr;
        if (c.throughStore) {
            w.window.aDesigner()->SetPauseTimer(std::make_unique<TNoPause>());
            w.window.aDesigner()->IsSizing = false;
            w.window.SetZoom(1);
            before = static_cast<TLabelPic *>(doc.AddItem(CreateLabelItem(QStringLiteral("TLabelPic"), &doc)));
            before->SetWidth(TFixed::FromInt(10));
            before->SetHeight(TFixed::FromInt(10));
            // The picture's state is saved first and the document marked unmodified, so a refusal
            // must leave both untouched.
            doc.SaveCurState();
            doc.IsModified = false;
            DoubleClickAt(w.window, before->Left().ToDouble() + 2, before->Top().ToDouble() + 2);
        } else {
            w.window.ActionAddPic->trigger();
        }
        const auto reported = w.reports.messages.join(u'|');
        if (c.refusal) {
            EXPECT_TRUE(reported.contains(QString::fromUtf8(c.refusal))) << c.id << ": " << reported.toStdString();
            // A refusal through the store keeps the one picture already on the label; from the
            // toolbar the label stays empty.
            EXPECT_EQ(doc.FItems.size(), before ? 1u : 0u) << c.id;
            EXPECT_FALSE(doc.IsModified) << c.id;
            continue;
        }
        EXPECT_TRUE(reported.isEmpty()) << c.id << ": " << reported.toStdString();
        ASSERT_EQ(doc.FItems.size(), 1u) << c.id;
        const auto &placed = static_cast<const TLabelPic &>(*doc.FItems[0]);
        // The placed picture keeps its full pixel size.
        EXPECT_EQ(placed.Picture().Size(), QSizeF(c.size)) << c.id;
        EXPECT_FALSE(placed.bits.isNull()) << c.id;
        EXPECT_TRUE(doc.IsModified) << c.id;
    }
}

TEST(MainCommands, ThePrintServiceWindowShowsBesideTheMainWindow)
{
    TCommandWindow w(QStringLiteral("cmd-print-service"));
    // The server window is a local destroyed at the end of the test, before the command window
    // declared above it.
    TFmPrintServer server(&w.window, false, w.globals.settings.get());
    w.window.SetPrintServerWindow(&server);
    EXPECT_FALSE(server.isVisible());
    // Triggering shows the server window beside the main window; it is not run as a modal dialog.
    w.window.ActionPrintService->trigger();
    EXPECT_TRUE(server.isVisible());
    EXPECT_TRUE(w.runner.shown.isEmpty()) << "not run modally";
    // The window's pointer is cleared before the server is destroyed, so the window never holds a
    // pointer to a destroyed server.
    w.window.SetPrintServerWindow(nullptr);
}
