// The paper and label setup dialog: filling from the document, templates and the printer
// boundary that switches their list, the preview's redraws, and what OK stores or refuses.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "designer/dialogs/PaperTemplates.h"
#include "designer/dialogs/PrinterOptionsTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Fixed.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/designer/dialogs/DialogAnswers.h"
#include "tests/support/LanguageSupport.h"

namespace {

// Three installed printers, the label maker's among them.
struct TPrinters {
    // Installs a recording print system with three printers, each given a name and a resolution in
    // dpi (300, 203, 600), the resolution being what the sync test reads back. No default printer
    // is set here.
    TPrinters()
    {
        auto system = std::make_shared<TRecordingPrintSystem>();
        system->AddPrinter({QStringLiteral("BrindomexPDF"), {}, 300});
        system->AddPrinter({QStringLiteral("QuedlinoPrinter"), {}, 203});
        system->AddPrinter({QStringLiteral("Office"), {}, 600});
        SetCurrentPrintSystem(system);
    }
    // Clearing the current print system on destruction keeps these printers out of later tests.
    ~TPrinters() { SetCurrentPrintSystem({}); }
};

// Returns the index of the printer's entry by its shown text, or -1 when no entry has that text.
int Entry(const TFmPaperProperty &dialog, const char *printer)
{
    return dialog.cbbPrinter->findText(QString::fromUtf8(printer));
}

// Joins paper width × height, label width × height and the left offset as the fields show them,
// for example "80x60/76x60/2" for the general list's first template.
QString Sizes(const TFmPaperProperty &dialog)
{
    return dialog.edtPaperWidth->text() + QLatin1Char('x') + dialog.edtPaperHeight->text() + QLatin1Char('/') +
           dialog.edtLabelWidth->text() + QLatin1Char('x') + dialog.edtLabelHeight->text() + QLatin1Char('/') +
           dialog.edtLeft->text();
}

// Selecting all first makes the typed text replace the field's contents; Return then commits it,
// which is what redraws the preview.
void TypeAndEnter(QLineEdit *edit, const char *text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
}

// Reaches the field with Tab from the field before it, as a user does from the keyboard.
void TabInto(QWidget *field)
{
    // Walks back to the nearest widget that Tab could leave from. It must be visible and enabled,
    // take Tab focus, have no focus proxy and not lie inside the field, which excludes a spin
    // box's own line edit. If no widget qualifies, the walk ends at the field itself.
    QWidget *before = field->previousInFocusChain();
    while (before != field && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus) &&
                                !before->focusProxy() && !field->isAncestorOf(before)))
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    // Tab from that widget moves the focus forward into the field, so the field is entered the way
    // the keyboard enters it rather than by setFocus.
    QTest::keyClick(before, Qt::Key_Tab);
}

// Clicks into the field as a user does, selects its text with Ctrl+A and types over it.
void TypeOver(QWidget *field, const char *typed)
{
    QTest::mouseMove(field);
    // setFocus after the click makes sure the field has the focus even if the click did not give
    // it. Ctrl+A then selects everything, and the keys go to whichever widget holds the focus, so
    // an empty typed string only selects.
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus();
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(typed));
}

} // namespace

TEST(PaperProperty, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TPaperPropertyTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TPrinterOptionsTexts::Keys());
}

TEST(PaperProperty, TheQuedlinoBoundarySwitchesTheTemplateList)
{
    TPrinters printers;
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    // A new document gets the first printer entry and the general list of 27 templates.
    EXPECT_EQ(dialog.cbbPrinter->currentIndex(), 0);
    EXPECT_EQ(dialog.cbbPapers->count(), 27);

    // clang-format off
    const struct {
        const char *id;
        const char *printer;
        int templates;
        const char *sizes; // after the change
        bool autoWidth;
    } steps[] = {
        {"to the label maker: its list, 6 mm applied", "QuedlinoPrinter", 12, "20x6/20x6/0",  true},
        {"back to another printer: the general list",  "BrindomexPDF",    27, "80x60/76x60/2", false},
        {"between two other printers: nothing moves",   "Office",          27, "80x60/76x60/2", false},
    };
    // clang-format on
    for (const auto &s : steps) {
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is emitted by hand to make the dialog react as to a pick.
        dialog.cbbPrinter->setCurrentIndex(Entry(dialog, s.printer));
        emit dialog.cbbPrinter->activated(dialog.cbbPrinter->currentIndex());
        // Entering the label maker applies its first template as 20 × 6 with auto width. Leaving
        // it applies the general list's first row, an 80 × 60 page with 76 × 60 labels at 2 mm. A
        // change between two other printers keeps both the list and the sizes.
        EXPECT_EQ(dialog.cbbPapers->count(), s.templates) << s.id;
        EXPECT_EQ(Sizes(dialog), QString::fromUtf8(s.sizes)) << s.id;
        EXPECT_EQ(dialog.chkAutoWidth->isChecked(), s.autoWidth) << s.id;
    }
}

TEST(PaperProperty, ATemplateFillsTheControlsAndThePreview)
{
    TPrinters printers;
    TLabelPrint doc;
    // A rotation and a resolution that differ from a new document's show that choosing a template
    // leaves both as the document had them.
    doc.FRotateAngle = 2;
    doc.FDPI = 203;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    // Record 17 holds an A4 page of 210 × 297 mm with 100 × 145 mm labels 4 mm from the left, in 2
    // columns and 2 rows.
    emit dialog.cbbPapers->activated(17); // "A4纸4枚标签 - 100*145"
    EXPECT_EQ(Sizes(dialog), QStringLiteral("210x297/100x145/4"));
    EXPECT_EQ(dialog.edtColumnCount->value(), 2);
    EXPECT_EQ(dialog.edtRowCount->value(), 2);
    // Rotation and resolution are not the template's.
    EXPECT_TRUE(dialog.rbAngle[2]->isChecked());
    EXPECT_EQ(dialog.edtDPI->text(), QStringLiteral("203"));
    // The preview equals the shared drawing routine applied to the dialog's layout in a 260 × 260
    // area.
    EXPECT_EQ(dialog.PreviewImage(), DrawPaperPreview(dialog.Layout(), QSize(260, 260)));
    EXPECT_EQ(dialog.lblPaperSize->text(), QStringLiteral("纸张大小: 210.00 mm x 297.00 mm"));
    // Nothing reaches the document before OK.
    EXPECT_EQ(doc.FColumnCount, 1);

    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    // OK writes the chosen row as FPaperIndex together with the template's counts and sizes, and
    // keeps the rotation.
    EXPECT_EQ(doc.FPaperIndex, 17);
    EXPECT_EQ(doc.FColumnCount, 2);
    EXPECT_EQ(doc.FWidth, TFixed::FromInt(100));
    EXPECT_EQ(doc.FRotateAngle, 2);
    // A second dialog on the same document selects row 17 again from FPaperIndex.
    TFmPaperProperty reopened;
    reopened.SetLabel(doc);
    EXPECT_EQ(reopened.cbbPapers->currentIndex(), 17);
}

TEST(PaperProperty, ThePreviewRedrawsOnEnterOnlyAndNeedsAPaper)
{
    TPrinters printers;
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    dialog.show();
    const QImage first = dialog.PreviewImage();
    // The first preview must exist, or the comparisons below would only compare null images.
    ASSERT_FALSE(first.isNull());

    dialog.edtLabelWidth->setText(QStringLiteral("20"));
    // setText alone leaves the preview as it was; only Enter in the field redraws it.
    EXPECT_EQ(dialog.PreviewImage(), first); // typed, not entered
    TypeAndEnter(dialog.edtLabelWidth, "20.5");
    const QImage entered = dialog.PreviewImage();
    EXPECT_NE(entered, first);
    EXPECT_EQ(entered, DrawPaperPreview(dialog.Layout(), QSize(260, 260)));

    TypeAndEnter(dialog.edtPaperWidth, "0");
    // A page of zero width has no image, since the drawing routine returns a null image for it, so
    // the preview stays as last entered.
    EXPECT_EQ(dialog.PreviewImage(), entered);
}

// What the print cannot use is refused in the words the label-file loader gives for it, naming
// the range: a size of 0 or less as a size past ten metres, a page without labels across.
TEST(PaperProperty, OkStoresWhatThePrintCanUseAndRefusesTheRest)
{
    TPrinters printers;
    // Loads the English language file so the refusals can be compared with English texts.
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    // Builds the expected refusal from the setting's name, the value as read and its range.
    const auto refused = [](const char *name, const char *value, const char *range) {
        return QStringLiteral("The page setting %1 has the value %2, which cannot be used (valid range %3)")
            .arg(QLatin1String(name), QLatin1String(value), QLatin1String(range));
    };
    // clang-format off
    const struct {
        const char *id;
        // A width of "-" is read and refused as 0, and an empty resolution is stored as 200.
        const char *dpi, *labelWidth;
        int columns;
        QString message; // empty when stored
        // This is what FDPI holds after an accepted OK. Refused cases ignore it and keep the
        // document's 300.
        int storedDpi;
    } cases[] = {
        {"empty resolution is 200",   "",     "46", 1, {},                                        200},
        {"a resolution",              "600",  "46", 1, {},                                        600},
        {"resolution 0",              "0",    "46", 1, refused("DPI", "0", "1 to 2400"),          0},
        {"a resolution past the most", "3000", "46", 1, refused("DPI", "3000", "1 to 2400"),      0},
        {"no columns",                "300",  "46", 0, refused("ColumnCount", "0", "1 to 1000"),  0},
        {"a label of no width",       "300",  "0",  1, refused("Width", "0", "0.1 to 10000"),     0},
        {"a label that is not a number", "300", "-", 1, refused("Width", "0", "0.1 to 10000"),    0},
        {"a label below the least",   "300",  "0.05", 1, refused("Width", "0.05", "0.1 to 10000"), 0},
        {"a label of the least",      "300",  "0.1", 1, {},                                       300},
    };
    // clang-format on
    for (const auto &c : cases) {
        TLabelPrint doc;
        doc.FIsDefPrinter = false;
        // The dialog still selects the installed "Office" entry, so printer matching ignores
        // letter case, unlike the template list's exact name.
        doc.FPrinterName = QStringLiteral("office"); // letter case does not matter
        // Records the error messages raised while it lives, read back through answers.errors.
        brxtest::TDialogAnswers answers;
        TFmPaperProperty dialog;
        dialog.SetLabel(doc);
        EXPECT_EQ(dialog.cbbPrinter->currentText(), QStringLiteral("Office")) << c.id;
        dialog.edtDPI->setText(QString::fromUtf8(c.dpi));
        dialog.edtLabelWidth->setText(QString::fromUtf8(c.labelWidth));
        dialog.edtColumnCount->setValue(c.columns);
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        const bool isRefused = !c.message.isEmpty();
        EXPECT_EQ(answers.errors, isRefused ? QStringList{c.message} : QStringList()) << c.id;
        // A refusal does not accept the dialog, so its result stays Rejected.
        EXPECT_EQ(dialog.result(), isRefused ? QDialog::Rejected : QDialog::Accepted) << c.id;
        // Refused cases leave the document's resolution at its default of 300.
        EXPECT_EQ(doc.FDPI, isRefused ? 300 : c.storedDpi) << c.id;
        // OK names the printer as installed; a refusal leaves the document's spelling.
        EXPECT_EQ(doc.FPrinterName, isRefused ? QStringLiteral("office") : QStringLiteral("Office")) << c.id;
        // OK never changes the default-printer switch the document had.
        EXPECT_FALSE(doc.FIsDefPrinter) << c.id;
    }
}

// A number typed over a field's whole selection is what OK stores: "0.05" typed over a selected
// label width of 0 made the label 5 mm wide, the "0" and "." dropped against the selected "0".
// What lies outside its range is refused with the range, the field going back to what the
// dialog showed, the document unchanged.
TEST(PaperProperty, ANumberTypedOverASelectionIsWhatOkStores)
{
    TPrinters printers;
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    using TField = QWidget *(*)(TFmPaperProperty &);
    using TStored = QString (*)(const TLabelPrint &);
    // Each TField picks one field of the dialog, and each TStored reads the matching setting back
    // from the document as text, so one table drives both the typing and the check.
    const TField labelWidth = [](TFmPaperProperty &d) -> QWidget * { return d.edtLabelWidth; };
    const TField left = [](TFmPaperProperty &d) -> QWidget * { return d.edtLeft; };
    const TField columnGap = [](TFmPaperProperty &d) -> QWidget * { return d.edtColumnMargin; };
    const TField columns = [](TFmPaperProperty &d) -> QWidget * { return d.edtColumnCount; };
    const TField dpi = [](TFmPaperProperty &d) -> QWidget * { return d.edtDPI; };
    const TStored width = [](const TLabelPrint &d) { return FixedToStr(d.FWidth); };
    const TStored offset = [](const TLabelPrint &d) { return FixedToStr(d.FLeft); };
    const TStored gap = [](const TLabelPrint &d) { return FixedToStr(d.FColumnMargin); };
    const TStored across = [](const TLabelPrint &d) { return QString::number(d.FColumnCount); };
    const TStored dots = [](const TLabelPrint &d) { return QString::number(d.FDPI); };
    // The refusal text takes the setting's name, the typed value and the two ends of its range,
    // filled from an expected text that splits on '|' into four parts.
    const char *page = "The page setting %1 has the value %2, which cannot be used (valid range %3 to %4)";
    // clang-format off
    const struct {
        const char *id;
        TField field;
        TStored stored;
        const char *holding; // what the field shows before it is selected
        const char *typed;
        const char *expected; // stored, or the refusal
    } cases[] = {
        {"label width 0.5 over 0",     labelWidth, width,  "0",  "0.5",    "0.5"},
        {"label width 0.05 over 0",    labelWidth, width,  "0",  "0.05",   "Width|0.05|0.1|10000"},
        {"label width 12.25 over 50",  labelWidth, width,  "50", "12.25",  "12.25"},
        {"left 0.5 over 0",            left,       offset, "0",  "0.5",    "0.5"},
        {"left -3 over -7",            left,       offset, "-7", "-3",     "-3"},
        {"left 100000 over 0",         left,       offset, "0",  "100000", "Left|100000|-10000|10000"},
        {"column gap 0.05 over 0",     columnGap,  gap,    "0",  "0.05",   "0.05"},
        {"columns 2 over 1",           columns,    across, "1",  "2",      "2"},
        {"columns 1500 over 1",        columns,    across, "1",  "1500",   "ColumnCount|1500|1|1000"},
        {"resolution 600 over 300",    dpi,        dots,   "300", "600",   "600"},
        {"resolution 10000 over 300",  dpi,        dots,   "300", "10000", "DPI|10000|1|2400"},
    };
    // clang-format on
    for (const auto &c : cases) {
        // Each case runs twice, reaching the field once by Tab and once by a click and Ctrl+A,
        // since both ways must leave the whole text selected.
        for (const bool byTab : {false, true}) {
            const std::string id = std::string(c.id) + (byTab ? ", reached by Tab" : ", selected with Ctrl+A");
            TLabelPrint doc;
            TFmPaperProperty dialog;
            dialog.SetLabel(doc);
            // The window must be active for the focus, Tab and key events below to reach the
            // fields.
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << id;
            QWidget *field = c.field(dialog);
            // Reads a spin box through QSpinBox::text and any other field as a QLineEdit.
            const auto textOf = [field] {
                return qobject_cast<QSpinBox *>(field) ? static_cast<QSpinBox *>(field)->text()
                                                       : static_cast<QLineEdit *>(field)->text();
            };
            // This is the text the dialog filled in, to which a refused field must return.
            const QString shown = textOf();
            // What the user left in the field before.
            if (auto *box = qobject_cast<QSpinBox *>(field))
                box->setValue(QString::fromUtf8(c.holding).toInt());
            else
                static_cast<QLineEdit *>(field)->setText(QString::fromUtf8(c.holding));
            if (byTab)
                TabInto(field);
            else
                TypeOver(field, "");
            ASSERT_EQ(textOf().toStdString(), c.holding) << id;
            // A spin box's text lives in a child line edit found with findChild; a plain line edit
            // has no such child and is asked itself. Either way the selection must equal the whole
            // text.
            ASSERT_EQ(field->findChild<QLineEdit *>() ? field->findChild<QLineEdit *>()->selectedText()
                                                      : static_cast<QLineEdit *>(field)->selectedText(),
                      textOf())
                << id << ": the whole text selected";
            // The keys replace the selection, so "0.05" typed over a selected "0" must read 0.05
            // and not 5.
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
            // Created only now, so it records just the errors that OK raises.
            brxtest::TDialogAnswers answers;
            QTest::mouseMove(dialog.btnOK);
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            // One part means the value is stored and compared as the document formats it. Four
            // parts are the refusal's setting name, value and range ends.
            const QStringList refusal = QString::fromUtf8(c.expected).split(QLatin1Char('|'));
            if (refusal.size() == 1) {
                EXPECT_TRUE(answers.errors.isEmpty()) << id << ": " << answers.errors.join(u'|').toStdString();
                EXPECT_EQ(c.stored(doc).toStdString(), c.expected) << id;
                continue;
            }
            EXPECT_EQ(answers.errors,
                      QStringList{QString::fromUtf8(page).arg(refusal[0], refusal[1], refusal[2], refusal[3])})
                << id;
            // A refusal keeps the dialog open with the focus on the refused field and its text
            // restored, and leaves the saved document equal to a new one's.
            EXPECT_TRUE(dialog.isVisible()) << id;
            EXPECT_TRUE(field->hasFocus()) << id << ": the refused field has the focus";
            EXPECT_EQ(textOf(), shown) << id << ": the field shows what the dialog showed";
            EXPECT_EQ(doc.SaveToString(), TLabelPrint().SaveToString()) << id << ": nothing reached the document";
        }
    }
}

TEST(PaperProperty, AStoredTemplatePastTheShownListChoosesNoneAndIsKept)
{
    TPrinters printers;
    TLabelPrint doc;
    doc.FIsDefPrinter = false;
    doc.FPrinterName = QStringLiteral("QuedlinoPrinter");
    doc.FPaperIndex = 20; // made for the general list of 27
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    EXPECT_EQ(dialog.cbbPapers->count(), 12);
    // Index 20 lies past the label maker's 12 rows, so no row is chosen.
    EXPECT_EQ(dialog.cbbPapers->currentIndex(), -1);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    // OK keeps 20 rather than writing the -1 of an empty choice.
    EXPECT_EQ(doc.FPaperIndex, 20);
}

TEST(PaperProperty, SyncTakesTheChosenPrintersResolution)
{
    TPrinters printers;
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    dialog.cbbPrinter->setCurrentIndex(Entry(dialog, "QuedlinoPrinter"));
    // Sync reads the chosen printer's resolution into the field, which is 203 for the label maker.
    QTest::mouseClick(dialog.btnSyncDPI, Qt::LeftButton);
    EXPECT_EQ(dialog.edtDPI->text(), QStringLiteral("203"));
    dialog.cbbPrinter->setCurrentIndex(0); // the default printer: the first one installed
    QTest::mouseClick(dialog.btnSyncDPI, Qt::LeftButton);
    EXPECT_EQ(dialog.edtDPI->text(), QStringLiteral("300"));
}

// The driver's options of each printer, and what the user kept of them.
class TOptionPrinters : public TRecordingPrintSystem {
public:
    // Holds the same three printers as TPrinters, but with Office as the default printer and with
    // driver options to show.
    TOptionPrinters()
    {
        AddPrinter({QStringLiteral("BrindomexPDF"), {}, 300});
        AddPrinter({QStringLiteral("QuedlinoPrinter"), {}, 203});
        AddPrinter({QStringLiteral("Office"), {}, 600});
        SetDefault(QStringLiteral("Office"));
    }
    // BrindomexPDF has no options. Every other printer gets a Resolution option with 203dpi and
    // 600dpi choices, currently 600dpi for Office and 203dpi otherwise, and a Darkness option with
    // 10 and 20, currently 10.
    QList<TPrinterOption> PrinterOptions(const QString &name) const override
    {
        if (name == QLatin1String("BrindomexPDF"))
            return {};
        const QString dpi = name == QLatin1String("Office") ? QStringLiteral("600dpi") : QStringLiteral("203dpi");
        return {{QStringLiteral("Resolution"),
                 QStringLiteral("Resolution"),
                 {{QStringLiteral("203dpi"), QStringLiteral("203 dpi")},
                  {QStringLiteral("600dpi"), QStringLiteral("600 dpi")}},
                 dpi},
                {QStringLiteral("Darkness"),
                 QStringLiteral("Darkness"),
                 {{QStringLiteral("10"), QStringLiteral("10")}, {QStringLiteral("20"), QStringLiteral("20")}},
                 QStringLiteral("10")}};
    }
    // Records each keeping as "printer:keys=values", with keys and values joined by commas in the
    // map's key order. The method is const, hence the mutable list.
    void SetPrinterOptions(const QString &name, const QMap<QString, QString> &choices) const override
    {
        kept << name + QLatin1Char(':') + QStringList(choices.keys()).join(u',') + QLatin1Char('=') +
                    QStringList(choices.values()).join(u',');
    }
    mutable QStringList kept;
};

// Printer properties show the system's options of the chosen printer (the default printer
// on the first entry) and keep what the user changed; nothing there prints.
TEST(PaperProperty, PrinterPropertiesShowAndKeepTheChosenPrintersOptions)
{
    // Installed directly, not through TPrinters, so its options and kept list can be reached.
    auto printers = std::make_shared<TOptionPrinters>();
    SetCurrentPrintSystem(printers);
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    // clang-format off
    const struct {
        const char *id;
        const char *entry; // "" for the first entry
        const char *shown; // the printer the options are of
        const char *resolution; // chosen before OK; "" to cancel
        const char *kept;
    } cases[] = {
        {"the default entry: the default printer", "",       "Office",          "203dpi", "Office:Resolution=203dpi"},
        {"unchanged: nothing kept",                "Office", "Office",          "600dpi", ""},
        {"cancelled: nothing kept",                "Office", "Office",          "",       ""},
        {"no options: said so",                    "BrindomexPDF", "BrindomexPDF", "",    ""},
    };
    // clang-format on
    for (const auto &c : cases) {
        // Cleared for each case, so each case checks only what it kept.
        printers->kept.clear();
        brxtest::TDialogAnswers answers;
        QString title, resolution, buttons;
        // Runs on the dialog the click opens, which must not be the system print dialog. It
        // records the title, the button names and the current resolution. An empty resolution then
        // cancels, and any other is chosen and confirmed with btnOK.
        answers.Then([&](QDialog &shown) {
            EXPECT_EQ(dynamic_cast<QPrintDialog *>(&shown), nullptr) << c.id;
            title = shown.windowTitle();
            for (const QPushButton *button : shown.findChildren<QPushButton *>())
                buttons += button->objectName() + QLatin1Char(' ');
            auto *list = shown.findChild<QComboBox *>(QStringLiteral("Resolution"));
            if (list)
                resolution = list->currentData().toString();
            if (!*c.resolution) {
                shown.reject();
                return;
            }
            ASSERT_NE(list, nullptr) << c.id;
            list->setCurrentIndex(list->findData(QString::fromUtf8(c.resolution)));
            QTest::mouseClick(shown.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        // An empty entry picks index 0, the default entry, which stands for Office here.
        dialog.cbbPrinter->setCurrentIndex(*c.entry ? Entry(dialog, c.entry) : 0);
        QTest::mouseClick(dialog.btnPrinterProperty, Qt::LeftButton);
        // answers.ran lists the object names of the dialogs run; exactly one printer-options
        // dialog is expected.
        EXPECT_EQ(answers.ran, QStringList{QStringLiteral("FmPrinterOptions")}) << c.id;
        EXPECT_TRUE(title.contains(QString::fromUtf8(c.shown))) << c.id << ": " << title.toStdString();
        EXPECT_EQ(buttons, QStringLiteral("btnOK btnCancel ")) << c.id;
        // The resolution is checked only where it must be Office's current 600dpi.
        if (QLatin1String(c.shown) == QLatin1String("Office")) {
            EXPECT_EQ(resolution, QStringLiteral("600dpi")) << c.id;
        }
        // Only a changed option is kept: 203dpi on Office gives "Office:Resolution=203dpi" with
        // Darkness left out. An unchanged choice, a cancel or a printer with no options keeps
        // nothing.
        EXPECT_EQ(printers->kept, *c.kept ? QStringList{QString::fromUtf8(c.kept)} : QStringList()) << c.id;
        EXPECT_TRUE(answers.errors.isEmpty()) << c.id;
    }
    // The label maker has a tool of its own instead: no dialog runs for it.
    brxtest::TDialogAnswers answers;
    dialog.cbbPrinter->setCurrentIndex(Entry(dialog, "QuedlinoPrinter"));
    // For the label maker the click runs no dialog and raises no error.
    QTest::mouseClick(dialog.btnPrinterProperty, Qt::LeftButton);
    EXPECT_TRUE(answers.ran.isEmpty());
    EXPECT_TRUE(answers.errors.isEmpty());
    // Clears the selected printer name and the print system, so later tests start without them.
    SetSelectedPrinterName(QString());
    SetCurrentPrintSystem({});
}

// Without a default printer the default entry has no options and no resolution to take:
// both say so, in the chosen language.
TEST(PaperProperty, TheDefaultEntryWithoutADefaultPrinterSaysThereIsNone)
{
    auto printers = std::make_shared<TOptionPrinters>();
    // An empty default name leaves the default entry with no printer behind it.
    printers->SetDefault(QString());
    SetCurrentPrintSystem(printers);
    brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TLabelPrint doc;
    TFmPaperProperty dialog;
    dialog.SetLabel(doc);
    dialog.cbbPrinter->setCurrentIndex(0);
    brxtest::TDialogAnswers answers;
    QTest::mouseClick(dialog.btnPrinterProperty, Qt::LeftButton);
    // The options button and sync each raise the same error once, and no dialog runs.
    QTest::mouseClick(dialog.btnSyncDPI, Qt::LeftButton);
    const QString none = QStringLiteral("There is no default printer.");
    EXPECT_EQ(answers.errors, (QStringList{none, none}));
    EXPECT_TRUE(answers.ran.isEmpty());
    // The resolution field keeps the document's value.
    EXPECT_EQ(dialog.edtDPI->text(), QString::number(doc.FDPI));
    SetCurrentPrintSystem({});
}

// Enter in a size, margin, gap or count redraws the preview and leaves the dialog open:
// only OK (or Enter where no field takes it) ends it.
TEST(PaperProperty, EnterInAFieldRedrawsAndDoesNotCloseTheDialog)
{
    TPrinters printers;
    using TField = QWidget *(*)(TFmPaperProperty &);
    const struct {
        const char *id;
        TField field;
        const char *typed;
    } cases[] = {
        {"paper width", [](TFmPaperProperty &d) -> QWidget * { return d.edtPaperWidth; }, "90"},
        {"label width", [](TFmPaperProperty &d) -> QWidget * { return d.edtLabelWidth; }, "20.5"},
        {"row gap", [](TFmPaperProperty &d) -> QWidget * { return d.edtRowMargin; }, "1"},
        {"columns", [](TFmPaperProperty &d) -> QWidget * { return d.edtColumnCount; }, "2"},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        // Cleared first, so any change the dialog made to the document would show.
        doc.IsModified = false;
        const TFixed labelWidth = doc.FWidth;
        TFmPaperProperty dialog;
        dialog.SetLabel(doc);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << c.id;
        // Types the value over the selected text, then presses Return in whichever widget has the
        // focus, a spin box included.
        TypeOver(c.field(dialog), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << c.id;
        // The result stays Rejected because Return did not accept the dialog.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.id;
        // The preview matches a fresh drawing of the layout as typed, which shows that Return
        // redrew it.
        EXPECT_EQ(dialog.PreviewImage(), DrawPaperPreview(dialog.Layout(), QSize(260, 260))) << c.id;
        // Neither the label width nor the modified flag changes before OK.
        EXPECT_EQ(doc.FWidth, labelWidth) << c.id;
        EXPECT_FALSE(doc.IsModified) << c.id;
    }
}

// Esc after a size was typed cancels the setup: the entries leave keys without a printable
// character to the dialog.
TEST(PaperProperty, EscAfterATypedSizeCancelsTheSetup)
{
    TPrinters printers;
    using TField = QLineEdit *(*)(TFmPaperProperty &);
    const struct {
        const char *id;
        TField field;
        const char *typed;
    } cases[] = {
        {"paper height, a millimetre entry", [](TFmPaperProperty &d) -> QLineEdit * { return d.edtPaperHeight; },
         "55.5"},
        {"left offset, a millimetre entry", [](TFmPaperProperty &d) -> QLineEdit * { return d.edtLeft; }, "-25"},
        {"resolution, a whole-number entry", [](TFmPaperProperty &d) -> QLineEdit * { return d.edtDPI; }, "600"},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        doc.IsModified = false;
        // Serialises the document before the edit, for comparison after Esc.
        const QByteArray before = doc.SaveToString().toUtf8();
        TFmPaperProperty dialog;
        dialog.SetLabel(doc);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << c.id;
        QLineEdit *field = c.field(dialog);
        TypeOver(field, c.typed);
        // The field must show exactly the typed text, so Esc is pressed over a real edit.
        ASSERT_EQ(field->text().toStdString(), c.typed) << c.id;
        // Esc goes to the field, which passes it on, and the dialog closes without accepting.
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << c.id;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.id;
        // The serialised document and its modified flag are as they were before.
        EXPECT_EQ(doc.SaveToString().toUtf8(), before) << c.id;
        EXPECT_FALSE(doc.IsModified) << c.id;
    }
}

// OK on a file whose printer is not installed here (no entry chosen) keeps the printer and
// the default-printer switch as the file had them.
TEST(PaperProperty, OkKeepsAPrinterThatIsNotInstalledHere)
{
    TPrinters printers;
    const struct {
        const char *id;
        bool isDefault;
        const char *name;
    } cases[] = {
        {"another machine's printer", false, "Warehouse Zebra"},
        {"the label maker, not installed", false, "QuedlinoPrinter2"},
    };
    // Neither name matches an installed printer exactly; "QuedlinoPrinter2" is not the label
    // maker.
    for (const auto &c : cases) {
        TLabelPrint doc;
        doc.FIsDefPrinter = c.isDefault;
        doc.FPrinterName = QString::fromUtf8(c.name);
        TFmPaperProperty dialog;
        dialog.SetLabel(doc);
        // No entry is chosen for a printer the list does not hold.
        ASSERT_EQ(dialog.cbbPrinter->currentIndex(), -1) << c.id;
        // A changed width shows that OK still stores the other settings.
        dialog.edtLabelWidth->setText(QStringLiteral("30"));
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.id;
        EXPECT_EQ(doc.FWidth, TFixed::FromInt(30)) << c.id;
        // The file's printer name and default-printer switch survive OK unchanged.
        EXPECT_EQ(doc.FPrinterName, QString::fromUtf8(c.name)) << c.id;
        EXPECT_EQ(doc.FIsDefPrinter, c.isDefault) << c.id;
    }
}

// Chinese words inside the template names follow the language; the Chinese names stay as
// they are.
TEST(PaperProperty, TemplateNamesFollowTheLanguage)
{
    // clang-format off
    const struct {
        const char *file;
        bool chinese; // the names the settings' language chooses
        int row;
        const char *name;
    } cases[] = {
        {"english.txt",     false, 4,  "Roll label - 30*20 2 columns"},
        {"english.txt",     false, 23, "A4 paper 3*7 - 65*40"},
        {"portugal.txt",    false, 14, "Roll label - 35*25 2 colunas"},
        {"Korean.txt",      false, 5,  "Roll label - 30*20 3열"},
        {"Traditional.txt", false, 23, "A4紙 3*7 - 65*40"},
        {"chinese.txt",     true,  4,  "卷筒标签 - 30*20 2列"},
        {"english.txt",     false, 1,  "Roll label - 23*16 4"},
    };
    // clang-format on
    for (const auto &c : cases) {
        brxtest::TLanguageScope language(QString::fromUtf8(c.file));
        // value() gives an empty string for a row past the list, so a short list fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(TemplateNames(QString(), c.chinese).value(c.row), QString::fromUtf8(c.name)) << c.file;
    }
    // In these three languages, neither the general list nor the label maker's list holds any Han
    // character once its names are translated.
    for (const char *file : {"english.txt", "portugal.txt", "Korean.txt"}) {
        brxtest::TLanguageScope language(QString::fromUtf8(file));
        for (const QString &printer : {QString(), QStringLiteral("QuedlinoPrinter")})
            for (const QString &name : TemplateNames(printer, false))
                for (const QChar c : name)
                    EXPECT_NE(c.script(), QChar::Script_Han) << file << ": " << name.toStdString();
    }
}
