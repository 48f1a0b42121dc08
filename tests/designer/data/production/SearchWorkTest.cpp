// The search-and-print work window: codes from the keyboard (also while stopped) and from a
// serial scanner on a socat pair, the messages of each, the commands while working, and the
// order of codes that arrive while a message box is open.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "data/production/ScanSerialPort.h"
#include "data/production/SearchPrint.h"
#include "data/production/SearchWork.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/production/FmSearchWork.h"
#include "engine/binding/LabelBinding.h"
#include "engine/foundation/GSet.h"
#include "engine/table/DmBar.h"
#include "platform/DataRoot.h"
#include "tests/data/production/PtyPair.h"
#include "tests/data/production/SearchTestSupport.h"
#include "tests/designer/data/production/ProductionTestLink.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// A message box shown: its caption and text, and what was printed while it was open.
struct TBox {
    // Equality compares caption and text, so tests can check which caption each input path uses.
    QString caption, text;
    bool operator==(const TBox &) const = default;
};

// Takes the place of every modal run: message boxes are recorded, and other dialogs go to answer
// when one is set.
struct TBoxRunner : TDialogRunner {
    std::vector<TBox> boxes;
    std::function<void()> whileOpen;
    // Answers dialogs other than message boxes.
    std::function<int(QDialog &)> answer;
    int Exec(QDialog &dialog) override
    {
        // Without an answer, a non-message dialog is recorded like a box with an empty text and
        // accepted.
        if (answer && !qobject_cast<QMessageBox *>(&dialog))
            return answer(dialog);
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        boxes.push_back({dialog.windowTitle(), box ? box->text() : QString()});
        if (whileOpen) {
            // Moved out and cleared before it runs, so it fires for the first box only, and a box
            // raised inside once() does not run it again.
            const std::function<void()> once = std::move(whileOpen);
            whileOpen = {};
            once();
        }
        // Every recorded box is answered Accepted.
        return QDialog::Accepted;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

class FmSearchWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests search field 字段2, and the label prints the first field, so a hit on "ABC123"
        // prints "second".
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
        brxtest::AddKeyedRows(table, {{"first", "X-1"}, {"second", "ABC123"}, {"third", "B-7"}});
        // The label's only text is the record's first field, so each printed label names the
        // matching row.
        runs.AddText(doc, QStringLiteral("[#(Field1)#]"));
        doc.FLabelSearchSet.FieldName = QStringLiteral("字段2");
        window.SetData(doc.FLabelSearchSet, doc, &link);
        // Prints go into runs instead of to printers, where Printed() can read them.
        window.Work()->Search().SetPrintSystem(&runs.printers);
    }
    void Type(const QString &text)
    {
        window.txtBar->setText(text);
        // Return after the whole text is in place, as a keyboard scanner delivers a code.
        QTest::keyClick(window.txtBar, Qt::Key_Return);
    }
    QStringList Printed()
    {
        // Clears the log, so each call returns only what printed since the previous call.
        QStringList printed = runs.Labels();
        runs.log.clear();
        return printed;
    }
    QString Caption() const { return window.windowTitle(); }

    TRecordTable table;
    TLabelPrint doc;
    TPrintRuns runs;
    TProductionTestLink link;
    TBoxRunner boxes;
    // Declared after boxes, and sink after errors, so each target outlives its scope. The window
    // comes last and is destroyed first, while both are still installed.
    TScopedDialogRunner scope{boxes};
    QStringList errors;
    TScopedErrorSink sink{[this](const QString &message) { errors << message; }};
    TFmSearchWork window;
};

// The no-match message in the built-in Chinese texts.
const QString kNoMatch = QStringLiteral("没有符合的记录");

TEST_F(FmSearchWorkTest, KeyboardCodesSearchAlsoWhileStopped)
{
    ASSERT_FALSE(window.Work()->IsWorking());
    struct Case {
        const char *id;
        QString typed;
        QStringList printed;
        std::vector<TBox> boxes;
    };
    // clang-format off
    const Case cases[] = {
        {"trimmed, other case",   QStringLiteral("  abc123\t"), {QStringLiteral("second")}, {}},
        {"blank does nothing",    QStringLiteral(" \t "),        {},                         {}},
        {"part of a value",       QStringLiteral("ABC"),         {},                         {{QString(), kNoMatch}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        boxes.boxes.clear();
        // The first case is trimmed and matched ignoring case against "ABC123"; "ABC" is only part
        // of a value, so it finds nothing and raises the box.
        Type(c.typed);
        EXPECT_EQ(Printed(), c.printed) << c.id;
        std::vector<TBox> expected = c.boxes;
        for (TBox &box : expected)
            box.caption = Caption(); // keyboard input: captioned with the window's title
        EXPECT_EQ(boxes.boxes, expected) << c.id;
        // A search empties the input; a blank one leaves it.
        EXPECT_EQ(window.txtBar->text().isEmpty(), !c.printed.isEmpty() || !c.boxes.empty()) << c.id;
    }
    // The window's copies.
    doc.FLabelSearchSet.RepeatCnt = 2;
    // Two copies on two columns of 62-wide paper give two labels of "third"; "b-7" matches "B-7"
    // ignoring case.
    doc.FColumnCount = 2;
    doc.FPaperWidth = TFixed::FromInt(62);
    Type(QStringLiteral("b-7"));
    EXPECT_EQ(Printed(), QStringList(2, QStringLiteral("third")));
}

TEST_F(FmSearchWorkTest, PickerNamesOfAnyDeliveredLanguageFindTheirField)
{
    // The language files delivered with the program, as an installation has them.
    const QString root = brxtest::FreshDir(QStringLiteral("search-languages"));
    // An installation's Language folder is rebuilt under a fresh data root from the delivered
    // files.
    QDir(root).mkpath(QStringLiteral("Language"));
    for (const char *file : {"chinese.txt", "english.txt", "Traditional.txt", "Korean.txt", "portugal.txt"})
        ASSERT_TRUE(QFile::copy(brxtest::DeliveredLanguageFile(QLatin1String(file)),
                                root + QStringLiteral("/Language/") + QLatin1String(file)));
    // Saved so the data root can be put back at the end of the test.
    const QString savedRoot = DataRoot();
    SetDataRoot(root);
    struct Case {
        const char *ui; // the language chosen now; null: the built-in texts
        // Each name was written under a different language than the one now chosen, e.g. the
        // Korean "필드2" while Portuguese is chosen, so the lookup must accept picker names from any
        // delivered file.
        QString field;  // as the picker wrote it, perhaps under another language
    };
    // clang-format off
    const Case cases[] = {
        {"Korean.txt",   QStringLiteral("필드2")},
        {"portugal.txt", QStringLiteral("필드2")},
        {nullptr,        QStringLiteral("Campo2")},
        {"english.txt",  QStringLiteral("欄位2")},
    };
    // clang-format on
    for (const Case &c : cases) {
        std::optional<brxtest::TLanguageScope> language;
        if (c.ui)
            language.emplace(QLatin1String(c.ui));
        // Re-reads the texts after each language switch.
        window.UpdateMsg();
        doc.FLabelSearchSet.FieldName = c.field;
        // Moves the table back to its first row, so every case starts its search from the same
        // place.
        table.First();
        Type(QStringLiteral("x-1"));
        EXPECT_EQ(Printed(), QStringList{QStringLiteral("first")}) << c.field.toStdString();
    }
    SetDataRoot(savedRoot);
    // None of the four names produced a missing-field report.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FmSearchWorkTest, AMissingFieldIsReportedAndNothingPrints)
{
    // In this fixture, with no language files copied under a data root, the Portuguese name is not
    // found and is reported in the Chinese message.
    doc.FLabelSearchSet.FieldName = QStringLiteral("Campo2");
    Type(QStringLiteral("x-1"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("字段Campo2不存在")});
    EXPECT_TRUE(Printed().isEmpty());
}

TEST_F(FmSearchWorkTest, CommandsWhileWorkingAndTheRefusedClose)
{
    // Shown so that isVisible() can tell whether a close was refused.
    window.show();
    struct State {
        bool start, stop, setting, exit;
    };
    const auto state = [&] {
        return State{window.ActionStart->isEnabled(), window.ActionStop->isEnabled(), window.ActionSetting->isEnabled(),
                     window.ActionExit->isEnabled()};
    };
    const auto expectState = [&](State s, const char *id) {
        const State now = state();
        EXPECT_EQ(now.start, s.start) << id;
        EXPECT_EQ(now.stop, s.stop) << id;
        EXPECT_EQ(now.setting, s.setting) << id;
        EXPECT_EQ(now.exit, s.exit) << id;
    };
    expectState({true, false, true, true}, "idle");
    // Working disables Start, Setting and Exit and enables only Stop.
    window.ActionStart->trigger();
    ASSERT_TRUE(window.Work()->IsWorking());
    expectState({false, true, false, false}, "working");

    // Neither the close button nor Esc ends a working window.
    window.close();
    // Esc takes the same refusal as the close button: each attempt raises one "stop first" box
    // captioned with the window title.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    const TBox stopFirst{Caption(), QStringLiteral("请先停止工作")};
    EXPECT_EQ(boxes.boxes, std::vector<TBox>({stopFirst, stopFirst}));

    window.ActionStop->trigger();
    expectState({true, false, true, true}, "stopped");
    // Once stopped, Exit closes the window.
    window.ActionExit->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FmSearchWorkTest, SettingsSavedQuietlyOnlyWhenAccepted)
{
    struct Case {
        const char *id;
        int answer;
        int copies;
        int quietSaves;
    };
    // clang-format off
    const Case cases[] = {
        {"cancelled", QDialog::Rejected, 1, 0},
        {"saved",     QDialog::Accepted, 4, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Captures c by reference; the answer is replaced each iteration before the trigger, so it
        // never outlives its case. Both cases type 4 copies.
        boxes.answer = [&](QDialog &dialog) {
            auto &settings = dynamic_cast<TFmSearchSet &>(dialog);
            settings.txtCnt->setValue(4);
            (c.answer == QDialog::Accepted ? settings.btnSave : settings.btnCancel)->click();
            return settings.result();
        };
        window.ActionSetting->trigger();
        EXPECT_EQ(doc.FLabelSearchSet.RepeatCnt, c.copies) << c.id;
        // quietSaves adds up over the loop: 0 after Cancel, then 1 after Save. No loud save is
        // expected.
        EXPECT_EQ(link.quietSaves, c.quietSaves) << c.id;
    }
}

TEST_F(FmSearchWorkTest, APortThatCannotOpenKeepsTheWindowIdle)
{
    doc.FLabelSearchSet.EnableCom = 1;
    // A path that cannot exist makes the port fail to open; Start then shows one box captioned
    // "错误" and stays idle.
    window.Work()->Port().SetDevicePathOverride(QStringLiteral("/nonexistent/tty"));
    window.ActionStart->trigger();
    EXPECT_FALSE(window.Work()->IsWorking());
    EXPECT_EQ(boxes.boxes, std::vector<TBox>({{QStringLiteral("错误"), QStringLiteral("打开串口错误")}}));
}

class FmSearchWorkSerial : public FmSearchWorkTest {
protected:
    void SetUp() override
    {
        FmSearchWorkTest::SetUp();
        doc.FLabelSearchSet.EnableCom = 1;
        // Points the port at the pty pair, so codes sent by the test arrive as a serial scanner's.
        window.Work()->Port().SetDevicePathOverride(pty.PortPath());
        window.ActionStart->trigger();
        ASSERT_TRUE(window.Work()->IsWorking());
    }
    // Every test here starts out working, so the window is stopped at the end.
    void TearDown() override { window.ActionStop->trigger(); }

    brxtest::TPtyPair pty;
};

TEST_F(FmSearchWorkSerial, AChunkWithTheScannersLineEndFindsItsRecord)
{
    pty.Send("abc123\r\n");
    // Serial codes are handled once the event loop delivers the read, so the test waits for the
    // print.
    ASSERT_TRUE(brxtest::WaitFor([&] { return !runs.log.empty(); }));
    EXPECT_EQ(Printed(), QStringList{QStringLiteral("second")});
    // The memo keeps the received code without its "\r\n".
    EXPECT_EQ(window.cxMemo1->toPlainText(), QStringLiteral("abc123"));
    EXPECT_TRUE(boxes.boxes.empty());

    // No match: the box is captioned with the error caption.
    pty.Send("nothing\r\n");
    ASSERT_TRUE(brxtest::WaitFor([&] { return !boxes.boxes.empty(); }));
    // A serial miss is captioned "错误", unlike keyboard input, which uses the window title.
    EXPECT_EQ(boxes.boxes, std::vector<TBox>({{QStringLiteral("错误"), kNoMatch}}));
    // Every code goes on its own memo line, whether or not it matched.
    EXPECT_EQ(window.cxMemo1->toPlainText(), QStringLiteral("abc123\nnothing"));
    EXPECT_TRUE(Printed().isEmpty());
}

TEST_F(FmSearchWorkSerial, ChunksArrivingWhileABoxIsOpenWaitForIt)
{
    // The first code finds nothing; while its box is open (the box's own event loop runs)
    // two more codes arrive. They print once the box is closed, in their order.
    QStringList printedWhileOpen;
    // Runs inside the first box's Exec: sends two codes 200 ms apart, waits until they are sent,
    // runs events 300 ms more so the reads can arrive, then records what printed so far.
    boxes.whileOpen = [&] {
        pty.SendBursts({"x-1\r\n", "b-7\r\n"}, std::chrono::milliseconds(200));
        pty.Wait();
        // A condition that is never true makes WaitFor simply run events for 300 ms.
        brxtest::WaitFor([] { return false; }, 300);
        printedWhileOpen = runs.Labels();
    };
    pty.Send("missing\r\n");
    ASSERT_TRUE(brxtest::WaitFor([&] { return runs.log.size() >= 2; }));
    EXPECT_TRUE(printedWhileOpen.isEmpty()) << printedWhileOpen.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Printed(), QStringList({QStringLiteral("first"), QStringLiteral("third")}));
    EXPECT_EQ(window.cxMemo1->toPlainText(), QStringLiteral("missing\nx-1\nb-7"));
    // Only the missing code raised a box; both later codes matched.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

} // namespace

TEST_F(FmSearchWorkSerial, ACodeArrivingWhileTheStopFirstBoxIsOpenWaitsForIt)
{
    QStringList printedWhileOpen;
    // Sends one code while the refused close's box is open, runs events for 400 ms, then records
    // what printed.
    boxes.whileOpen = [&] {
        pty.Send("x-1\r\n");
        brxtest::WaitFor([] { return false; }, 400);
        printedWhileOpen = runs.Labels();
    };
    // While working, close() raises the "stop first" box through the runner, so whileOpen runs
    // inside this call.
    window.close();
    EXPECT_TRUE(printedWhileOpen.isEmpty()) << printedWhileOpen.join(QLatin1Char(',')).toStdString();
    // The held code prints only after the box has returned.
    ASSERT_TRUE(brxtest::WaitFor([&] { return !runs.log.empty(); }));
    EXPECT_EQ(Printed(), QStringList{QStringLiteral("first")});
    EXPECT_EQ(boxes.boxes, std::vector<TBox>({{Caption(), QStringLiteral("请先停止工作")}}));
}

// A USB scanner is mapped where search-and-print is set up: the settings offer the device
// behind the chosen port, keep a changed one in the program's settings (where scan-to-print
// finds it too), and the work then reads from it without an override.
TEST_F(FmSearchWorkTest, AScannerMappedInTheSearchSettingsWorks)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("search-device"));
    TGSET settings(dir + QStringLiteral("/Setting.ini"));
    TGSET *const savedSettings = gSet;
    // Points the global settings at a fresh file, so the device mapping is written there; the old
    // pointer is put back at the end.
    gSet = &settings;
    brxtest::TPtyPair pty;
    QString shownDevice;
    // Enables COM and selects COM4, then a real Up key moves to COM3 (index 2), so the device list
    // follows a user's change. The offered device is recorded, then replaced with the pty's path.
    boxes.answer = [&](QDialog &dialog) {
        auto &set = dynamic_cast<TFmSearchSet &>(dialog);
        set.ckEnableCom->setChecked(true);
        set.cmbCom->setCurrentIndex(3); // COM4
        // The device list is the one editable list of the dialog.
        QComboBox *device = nullptr;
        // Scans the children for the editable list; if none is found, Rejected makes the checks
        // below fail.
        for (QComboBox *box : set.findChildren<QComboBox *>())
            if (box->isEditable())
                device = box;
        if (!device)
            return int(QDialog::Rejected);
        QTest::keyClick(set.cmbCom, Qt::Key_Up); // the user picks COM3
        shownDevice = device->currentText();
        device->setCurrentText(pty.PortPath());
        set.btnSave->click();
        return set.result();
    };
    window.ActionSetting->trigger();
    EXPECT_EQ(shownDevice, QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(doc.FLabelSearchSet.ComPort, 2);
    // ComPort 2 is COM3; its device now resolves to the pty path, and the settings file holds
    // exactly one mapping, COM3 to that path.
    EXPECT_EQ(TScanSerialPort::DevicePathFor(2), pty.PortPath());
    EXPECT_EQ(settings.ReadSnapshot()->ComPortPaths, (QList<TPathItem>{{QStringLiteral("COM3"), pty.PortPath()}}));

    // No override is set: Start opens the mapped device and raises no box.
    window.ActionStart->trigger();
    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? std::string() : boxes.boxes[0].text.toStdString());
    pty.Send("b-7\r\n");
    EXPECT_TRUE(brxtest::WaitFor([&] { return !runs.log.empty(); }));
    EXPECT_EQ(Printed(), QStringList{QStringLiteral("third")});
    window.ActionStop->trigger();
    // Restores the global settings pointer saved at the start.
    gSet = savedSettings;
}
