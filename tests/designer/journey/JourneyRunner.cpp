/*
 * Answers every dialog and file dialog a journey step raises, as a user would. BeginStep seeds
 * three generators from the step's seed and sets its plan; it must run before the step plays, so
 * the same seed replays the same answers. Exec takes each dialog in place of a modal run: it shows
 * it, checks that it fits its content, answers it through Answer, then hands the focus back.
 * Random answers edit fields, click a button and close. The other plans each act on the one dialog
 * they are meant for. Every answer is appended to `answers`, and FAccepted and FTouched record
 * whether anything was accepted or touched during the step.
 */
#include "tests/designer/journey/JourneyRunner.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "designer/dialogs/FmFileLink.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "designer/dialogs/RecordListForm.h"
#include "designer/preview/FmPreview.h"
#include "tests/designer/journey/JourneyInput.h"

namespace brxtest {

namespace {

// Long enough that a PDF417 symbol cannot hold it.
QString LongText()
{
    // Pieces numbered by the current length are appended until the text reaches 1200 characters:
    // the first is "Abc-123/xyz0 " (13 characters), then "Abc-123/xyz13 ", and so on.
    QString text;
    while (text.size() < 1200)
        text += QStringLiteral("Abc-123/xyz%1 ").arg(text.size());
    return text;
}

QString DialogName(const QDialog &dialog)
{
    // The lists share one class: their object names tell them apart.
    return dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className()) : dialog.objectName();
}

// The same rule as DialogName: the object name, or the class name when there is none, so `answers`
// always names the control.
QString ControlName(const QWidget *control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Buttons the journey leaves alone: they reach outside the journey's world (a database
// server it does not have, the desktop's file associations of whoever runs the tests), or
// print from the preview, which the Print command covers: a preview closed without printing
// is what must change nothing.
bool LeftAlone(const QDialog &dialog, const QAbstractButton &button)
{
    // Only SQL buttons are singled out by caption; in a file-link or preview dialog every button
    // is left alone.
    return button.text().contains(QLatin1String("SQL")) || dynamic_cast<const TFmFileLink *>(&dialog) ||
           dynamic_cast<const TFmPreview *>(&dialog);
}

// The label file filter, a PDF, a picture or a record file: which of the world's files fit.
QStringList FilesFor(const QString &filter, const TJourneyFiles &files)
{
    // The first match wins, so a filter that lists label files among others gets the labels. Only
    // "qzd" is matched case-sensitively.
    if (filter.contains(QLatin1String("qzd")))
        return files.labels;
    if (filter.contains(QLatin1String("pdf"), Qt::CaseInsensitive))
        return {files.pdf};
    if (filter.contains(QLatin1String("png"), Qt::CaseInsensitive))
        return {files.picture};
    if (filter.contains(QLatin1String("txt"), Qt::CaseInsensitive) ||
        filter.contains(QLatin1String("csv"), Qt::CaseInsensitive))
        return {files.records};
    // No known extension: an empty list, which OpenFileName answers by cancelling.
    return {};
}

// The captions an OK button has in the delivered languages.
const QSet<QString> &OkCaptions()
{
    // Built once, on the first call. "OK" is always included, files that cannot be opened are
    // skipped, and every caption between the OK tags of every language file is added, trimmed.
    static const QSet<QString> captions = [] {
        QSet<QString> found{QStringLiteral("OK")};
        static const QRegularExpression ok(QStringLiteral("<bt[n]?O[Kk]>([^<]+)</bt[n]?O[Kk]>"));
        const QDir languages(QStringLiteral(BRX_SOURCE_DIR "/resources/language"));
        for (const QString &name : languages.entryList(QDir::Files)) {
            QFile file(languages.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto it = ok.globalMatch(text); it.hasNext();)
                found.insert(it.next().captured(1).trimmed());
        }
        return found;
    }();
    return captions;
}

// The button a user presses to say OK: the default one (Enter presses it), or one captioned
// OK where Enter has another meaning (a line break in a memo); null: Enter.
QPushButton *OkButton(QDialog &dialog)
{
    // A visible, enabled default button anywhere wins at once, even after a captioned one has been
    // seen: null then tells Close to press Enter.
    QPushButton *captioned = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        if (button->isDefault())
            return nullptr;
        // The ampersand is removed before comparing, so "&OK" matches "OK". When several buttons
        // match, the last one found is kept.
        if (OkCaptions().contains(button->text().remove(u'&').trimmed()))
            captioned = button;
    }
    return captioned;
}

} // namespace

// Typed into fields: ordinary numbers, text, an empty string, zero, negatives, values on and just
// past 10000 and -10000, large numbers, the long text and a value padded with spaces.
const QStringList &JourneyValues()
{
    static const QStringList values{
        QStringLiteral("12.5"),
        QStringLiteral("3"),
        QStringLiteral("20"),
        QStringLiteral("0.5"),
        QStringLiteral("40"),
        QStringLiteral("7"),
        QStringLiteral("abc"),
        QString(),
        QStringLiteral("0"),
        QStringLiteral("-5"),
        QStringLiteral("200.00"),
        QStringLiteral("10000"),
        QStringLiteral("10000.01"),
        QStringLiteral("-10000"),
        QStringLiteral("-10000.01"),
        QStringLiteral("20000"),
        QStringLiteral("12000"),
        QStringLiteral("3000"),
        QStringLiteral("999"),
        QStringLiteral("1000"),
        LongText(),
        QStringLiteral(" A1 "),
    };
    return values;
}

QString JourneyValue(std::uint32_t index)
{
    const QStringList &values = JourneyValues();
    // The index wraps around the 22 values: 25 gives 3, which is "0.5".
    return values.at(int(index % std::uint32_t(values.size())));
}

void TJourneyRunner::BeginStep(std::uint32_t seed, TPlan plan)
{
    // The three streams are seeded with different XORs of the same seed, so draws for fields, for
    // message answers and for file choices do not mirror one another.
    FRandom.seed(seed);
    FAnswers.seed(seed ^ 0x5bd1e995u);
    FFileChoices.seed(seed ^ 0x27d4eb2fu);
    FPlan = plan;
    // Everything a step gathers is reset here, so what is read after the step belongs to that step
    // alone.
    breaches.clear();
    answers.clear();
    openedLabel.clear();
    FShown = 0;
    FAccepted = false;
    FTouched = false;
    FListEdited = false;
}

// FRunning holds the dialogs being answered right now. FShown counts every dialog shown in the
// step, including nested ones.
int TJourneyRunner::Exec(QDialog &dialog)
{
    QWidget *before = QApplication::activeWindow();
    FRunning.insert(&dialog);
    ++FShown;
    dialog.show();
    // One tick of the event loop lets the dialog lay itself out before FitsItsContent measures it.
    QTest::qWait(1);
    breaches += FitsItsContent(dialog);
    const int result = Answer(dialog);
    // An answer may leave the dialog shown (Enter on a dialog that ignores it); hiding it ends the
    // run as exec would.
    if (dialog.isVisible())
        dialog.hide();
    FRunning.erase(&dialog);
    // The window that was active before gets the focus back, unless it was this dialog or is now
    // hidden.
    if (before && before != &dialog && before->isVisible() && QApplication::activeWindow() != before) {
        before->activateWindow();
        (void)QTest::qWaitForWindowActive(before, 200);
    }
    return result;
}

int TJourneyRunner::Answer(QDialog &dialog)
{
    if (qobject_cast<QMessageBox *>(&dialog))
        return AnswerMessage(dialog);
    const QString name = DialogName(dialog);
    // Preset to Rejected, so a dialog hidden by an edit or a button without setting a result
    // reports a rejection.
    dialog.setResult(QDialog::Rejected);
    if (FPlan != TPlan::Random)
        return AnswerAsPlanned(dialog, name);
    // Random plan: fill any empty content, edit 1 + Draw(3) fields when Draw(2) gives 0, maybe
    // click a button, then close.
    FillEmptyContent(dialog);
    if (Draw(2) == 0)
        for (std::uint32_t fields = 1 + Draw(3); fields > 0 && dialog.isVisible(); --fields)
            EditSomeField(dialog, name);
    // A button may open another dialog that comes back through Exec and Answer; FDepth stops
    // random button clicks at two nested levels.
    if (FDepth < 2 && Draw(3) == 0 && dialog.isVisible()) {
        ++FDepth;
        ClickSomeButton(dialog, name);
        --FDepth;
    }
    // An edit or a button already closed it: its own result stands, and it counts as accepted only
    // if it was.
    if (!dialog.isVisible()) {
        FAccepted = FAccepted || dialog.result() == QDialog::Accepted;
        return dialog.result();
    }
    Close(dialog, int(Draw(3)), name);
    return dialog.result();
}

int TJourneyRunner::AnswerMessage(QDialog &dialog)
{
    auto &box = static_cast<QMessageBox &>(dialog);
    const QList<QAbstractButton *> buttons = box.buttons();
    // Enter, Esc, or one of its buttons by a click.
    const std::uint32_t pick = FPlan == TPlan::Random ? DrawAnswer(std::uint32_t(buttons.size()) + 2) : 0;
    QString how;
    if (pick == 0) {
        how = QStringLiteral("Enter");
        QTest::keyClick(&box, Qt::Key_Return);
    } else if (pick == 1) {
        how = QStringLiteral("Esc");
        QTest::keyClick(&box, Qt::Key_Escape);
    } else {
        QAbstractButton *button = buttons.at(int(pick - 2));
        how = QStringLiteral("button \"%1\"").arg(button->text());
        ClickButton(button);
    }
    // Still shown after the answer: rejected, so the box never stays open.
    if (box.isVisible())
        box.reject();
    QAbstractButton *clicked = box.clickedButton();
    // With no clicked button the result is Cancel, and only a result other than Cancel sets
    // FAccepted.
    const int result = clicked ? int(box.standardButton(clicked)) : int(QMessageBox::Cancel);
    answers << QStringLiteral("message \"%1\": %2").arg(box.text().left(40), how);
    FAccepted = FAccepted || result != QMessageBox::Cancel;
    return result;
}

int TJourneyRunner::AnswerAsPlanned(QDialog &dialog, const QString &name)
{
    // Only the paper properties dialog is acted on; every other dialog in this plan falls through
    // to Close with OK.
    if (FPlan == TPlan::ToggleLock) {
        if (auto *paper = qobject_cast<TFmPaperProperty *>(&dialog)) {
            // The lock's tab first, as a user finds the box.
            QTabWidget *tabs = paper->PageControl;
            // The tab that holds the lock box is clicked when it is not already the current one.
            for (int index = 0; tabs && index < tabs->count(); ++index)
                if (tabs->widget(index)->isAncestorOf(paper->chkIsLock) && tabs->currentIndex() != index) {
                    const QRect tab = tabs->tabBar()->tabRect(index);
                    QTest::mouseMove(tabs->tabBar(), tab.center());
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tab.center());
                }
            ClickButton(paper->chkIsLock);
            answers << name + QStringLiteral(": lock %1")
                                  .arg(paper->chkIsLock->isChecked() ? QStringLiteral("ticked")
                                                                     : QStringLiteral("unticked"));
        }
    } else if (FPlan == TPlan::EditRow) {
        if (auto *list = qobject_cast<TRecordListForm *>(&dialog)) {
            // FListEdited makes the Edit (or Add, when Edit is disabled) press happen once per
            // step, even when the list is shown again.
            if (!FListEdited) {
                FListEdited = true;
                QPushButton *button = list->btnEdit->isEnabled() ? list->btnEdit : list->btnAdd;
                answers << name + QStringLiteral(": button \"%1\"").arg(button->text());
                ClickButton(button);
            }
            // The list itself is left with Esc (how 2) after the row's editor has been answered.
            Close(dialog, 2, name);
            return dialog.result();
        }
        // Each enabled value entry found gets a number from 1 to 999 typed over it; the dialog is
        // then closed with OK below.
        for (const char *field : {"edtValue", "edtValueCur"})
            if (auto *entry = dialog.findChild<QLineEdit *>(QLatin1String(field)); entry && entry->isEnabled()) {
                const QString value = QString::number(1 + Draw(999));
                answers << name + QStringLiteral(": %1 typed \"%2\"").arg(QLatin1String(field), value);
                TypeOver(entry, value);
                FTouched = true;
            }
    } else if (FPlan == TPlan::Untouched) {
        if (auto *list = qobject_cast<TRecordListForm *>(&dialog)) {
            // As with EditRow, but only Edit is pressed and nothing is typed, so the editor it
            // opens is closed with OK unchanged.
            if (!FListEdited && list->btnEdit->isEnabled()) {
                FListEdited = true;
                answers << name + QStringLiteral(": button \"%1\"").arg(list->btnEdit->text());
                ClickButton(list->btnEdit);
            }
            Close(dialog, 2, name);
            return dialog.result();
        }
    }
    Close(dialog, 0, name);
    return dialog.result();
}

void TJourneyRunner::Close(QDialog &dialog, int how, const QString &name)
{
    if (!dialog.isVisible())
        return;
    // 0 is OK (the captioned button, or Enter), 1 is Cancel and anything else is Esc.
    switch (how) {
    case 0:
        if (QPushButton *ok = OkButton(dialog)) {
            answers << name + QStringLiteral(": OK");
            ClickButton(ok);
        } else {
            answers << name + QStringLiteral(": Enter");
            QTest::keyClick(&dialog, Qt::Key_Return);
        }
        break;
    case 1: {
        answers << name + QStringLiteral(": Cancel");
        QAbstractButton *cancel = nullptr;
        // The last visible reject-role button across all button boxes is taken; with none, Esc
        // stands in for Cancel.
        for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::RejectRole && button->isVisible())
                    cancel = button;
        if (cancel)
            ClickButton(cancel);
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    }
    default:
        answers << name + QStringLiteral(": Esc");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    }
    // Read before the fallback Esc: a dialog still shown here refused the answer, with a message
    // that was itself answered.
    const bool refused = dialog.isVisible();
    // Refused (a message said why): the user gives up with Esc.
    if (dialog.isVisible())
        QTest::keyClick(&dialog, Qt::Key_Escape);
    if (dialog.isVisible())
        dialog.reject();
    // An OK attempt counts as accepted even when it was refused, and so does any refusal or an
    // accepted result.
    FAccepted = FAccepted || how == 0 || refused || dialog.result() == QDialog::Accepted;
}

// A user types the content a dialog asks for before pressing OK (the content editor shows a
// new item's placeholder as empty, and OK refuses empty content with a message).
void TJourneyRunner::FillEmptyContent(QDialog &dialog)
{
    // "A1" is typed into every visible, editable memo that is empty, not only the first.
    for (QPlainTextEdit *edit : dialog.findChildren<QPlainTextEdit *>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->toPlainText().isEmpty()) {
            QTest::keyClicks(edit, QStringLiteral("A1"));
            FTouched = true;
        }
}

void TJourneyRunner::EditSomeField(QDialog &dialog, const QString &name)
{
    QList<QWidget *> fields;
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
        if (!control->isVisible() || !control->isEnabled())
            continue;
        auto *line = qobject_cast<QLineEdit *>(control);
        // Line edits inside a spin box or a combo box are left out; those are reached through
        // their owner, which is in the list.
        const bool entry = line && !line->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(line->parentWidget()) &&
                           !qobject_cast<QComboBox *>(line->parentWidget());
        auto *plain = qobject_cast<QPlainTextEdit *>(control);
        if (entry || (plain && !plain->isReadOnly()) || qobject_cast<QAbstractSpinBox *>(control) ||
            qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control) ||
            qobject_cast<QComboBox *>(control) || qobject_cast<QTabBar *>(control))
            fields << control;
    }
    if (fields.isEmpty())
        return;
    QWidget *field = fields.at(int(Draw(std::uint32_t(fields.size()))));
    FTouched = true;
    QString what;
    if (auto *tabs = qobject_cast<QTabBar *>(field)) {
        // std::max keeps Draw's bound at least 1 on a tab bar with no tabs.
        const int index = int(Draw(std::uint32_t(std::max(1, tabs->count()))));
        const QPoint at = tabs->tabRect(index).center();
        QTest::mouseMove(tabs, at);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, at);
        what = QStringLiteral("tab %1").arg(index);
    } else if (auto *button = qobject_cast<QAbstractButton *>(field)) {
        ClickButton(button);
        what = QStringLiteral("%1 clicked").arg(ControlName(field));
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        // The arrow keys choose as the list would, entry by entry.
        combo->setFocus(Qt::TabFocusReason);
        const bool down = Draw(2);
        const std::uint32_t presses = 1 + Draw(3);
        for (std::uint32_t i = 0; i < presses; ++i)
            QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
        what = QStringLiteral("%1 %2 x%3")
                   .arg(ControlName(field), down ? QStringLiteral("down") : QStringLiteral("up"))
                   .arg(presses);
    } else {
        const QString value = JourneyValue(Draw(std::uint32_t(JourneyValues().size())));
        const QPoint centre = field->rect().center();
        QTest::mouseMove(field, centre);
        QTest::mouseClick(field, Qt::LeftButton, {}, centre);
        field->setFocus(Qt::MouseFocusReason);
        TypeOver(field, value);
        // A one-line entry is left with Tab (Enter would be the dialog's OK); in a memo Tab is
        // a character, and the user moves on with the pointer.
        if (dialog.isVisible() && field->isVisible() && !qobject_cast<QPlainTextEdit *>(field))
            QTest::keyClick(field, Qt::Key_Tab);
        what = QStringLiteral("%1 typed \"%2\"").arg(ControlName(field), value.left(20));
    }
    answers << name + QStringLiteral(": ") + what;
}

void TJourneyRunner::ClickSomeButton(QDialog &dialog, const QString &name)
{
    QList<QPushButton *> buttons;
    // Default buttons are Close's business and buttons with menus open no action, so both are left
    // out, with the buttons LeftAlone names.
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->isVisible() && button->isEnabled() && !button->isDefault() && !button->menu() &&
            !LeftAlone(dialog, *button))
            buttons << button;
    if (buttons.isEmpty())
        return;
    QPushButton *button = buttons.at(int(Draw(std::uint32_t(buttons.size()))));
    answers << name + QStringLiteral(": button \"%1\"").arg(button->text());
    FTouched = true;
    ClickButton(button);
}

QString TJourneyRunner::OpenFileName(QWidget *, const QString &, const QString &, const QString &filter)
{
    QStringList files = FilesFor(filter, FFiles);
    // The import step always gets the record file, whatever the filter says.
    if (FPlan == TPlan::ImportRecords)
        files = QStringList{FFiles.records};
    // Sometimes the user cancels the file dialog.
    if (files.isEmpty() || (FPlan == TPlan::Random && DrawFile(4) == 0)) {
        answers << QStringLiteral("open: cancelled");
        return {};
    }
    const QString file = files.at(int(DrawFile(std::uint32_t(files.size()))));
    // openedLabel records the label opened, so the step can tell which file it loaded.
    if (filter.contains(QLatin1String("qzd")))
        openedLabel = file;
    answers << QStringLiteral("open: ") + QFileInfo(file).fileName();
    return file;
}

QString TJourneyRunner::SaveFileName(QWidget *, const QString &, const QString &, const QString &filter)
{
    // The save dialog is cancelled when DrawFile(3) gives 0, under every plan.
    if (DrawFile(3) == 0) {
        answers << QStringLiteral("save as: cancelled");
        return {};
    }
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // The extension comes from the first "*.ext" in the filter: "PDF (*.pdf)" with FSaved then 3
    // gives "saved3.pdf". With no pattern it is qzd.
    const QString extension = match.hasMatch() ? match.captured(1) : QStringLiteral("qzd");
    const QString file = FFiles.folder + QStringLiteral("/saved%1.%2").arg(++FSaved).arg(extension);
    answers << QStringLiteral("save as: ") + QFileInfo(file).fileName();
    return file;
}

QString TJourneyRunner::ExistingDirectory(QWidget *, const QString &, const QString &)
{
    // The folder, or an empty name (cancelled) when DrawFile(2) gives 0.
    return DrawFile(2) ? FFiles.folder : QString();
}

} // namespace brxtest
