// Every window of the program, each opened the way the program opens it, in English,
// Portuguese and Korean: no caption, title, list row, header, menu entry or tip shows a Chinese
// character. The property frames are read whether shown or not, so every frame is swept with
// the main window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/surface/LabelDesign.h"
#include "engine/items/LabelItemFactory.h"
#include "tests/designer/fit/WindowOpeners.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/TestSupport.h"

using namespace brxtest;

namespace {

bool HasChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// Texts that are Chinese in every language: the Traditional Chinese command names its
// language in that language.
bool Exempt(const QString &text)
{
    return text == QStringLiteral("繁體中文");
}

// Every text of `window` a user reads, each with where it stands.
QStringList ShownTexts(QWidget &window)
{
    QStringList texts;
    const auto add = [&texts](const QObject *where, const QString &text) {
        if (!text.isEmpty())
            texts << QStringLiteral("%1 %2: %3")
                         .arg(QLatin1String(where->metaObject()->className()), where->objectName(), text);
    };
    add(&window, window.windowTitle());
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets << &window;
    for (QWidget *w : widgets) {
        add(w, w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, group->title());
        else if (auto *dock = qobject_cast<QDockWidget *>(w))
            add(w, dock->windowTitle());
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            add(w, edit->placeholderText());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w); memo && memo->isReadOnly())
            add(w, memo->toPlainText());
        else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        } else if (auto *list = qobject_cast<QComboBox *>(w); list && !qobject_cast<QFontComboBox *>(w)) {
            // Font names are the fonts installed, not texts of ours.
            if (!list->objectName().contains(QStringLiteral("FontName"), Qt::CaseInsensitive))
                for (int i = 0; i < list->count(); ++i)
                    add(w, list->itemText(i));
        } else if (auto *view = qobject_cast<QTableView *>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(w, view->model()->headerData(c, Qt::Horizontal).toString());
        }
        for (QAction *action : w->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
            if (QMenu *menu = action->menu())
                add(menu, menu->title());
        }
    }
    return texts;
}

QStringList ChineseTexts(QWidget &window)
{
    QStringList found;
    for (const QString &text : ShownTexts(window)) {
        const QString shown = text.section(QStringLiteral(": "), 1);
        if (HasChinese(shown) && !Exempt(shown))
            found << text;
    }
    return found;
}

// One language: the main window and every window it opens, each read once it shows.
class TSweepBench : public TDialogRunner {
public:
    explicit TSweepBench(const char *setting)
        : FGlobals(QStringLiteral("sweep-") + QLatin1String(setting), QLatin1String(setting))
    {
        FWindow.SetPrintServerWindow(&FServer);
        FWindow.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
        EXPECT_TRUE(WaitFor([this] { return !FWindow.aDesigner()->IsSizing; }, 3000));
        TLabelPrint &doc = *FWindow.aLabelPrint();
        TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
        text->SetLeft(TFixed::FromInt(10));
        text->SetTop(TFixed::FromInt(10));
        text->SetWidth(TFixed::FromInt(20));
        text->SetHeight(TFixed::FromInt(5));
        doc.IsModified = false;
    }
    ~TSweepBench() override { FWindow.SetPrintServerWindow(nullptr); }

    // The Chinese texts of the row's window; "not opened" when its way did not reach it.
    QStringList Read(const TWindowOpener &opener)
    {
        FOpener = &opener;
        FFound.clear();
        FRead = false;
        if (opener.is(FWindow)) {
            FFound = ChineseTexts(FWindow);
            FRead = true;
        } else {
            const TScopedDialogRunner scope(*this);
            TOpenerContext context{FWindow, *FWindow.aLabelPrint(), FServer,
                                   [this](double x, double y) { DoubleClickAt(x, y); }};
            opener.open(context);
            for (QWidget *top : QApplication::topLevelWidgets())
                if (!FRead && top->isVisible() && opener.is(*top)) {
                    FFound = ChineseTexts(*top);
                    FRead = true;
                    top->hide();
                }
        }
        return FRead ? FFound : QStringList{QStringLiteral("not opened")};
    }

    int Exec(QDialog &dialog) override
    {
        if (!FRead && FOpener->is(dialog)) {
            FRead = true;
            FFound = ChineseTexts(dialog);
            return QDialog::Rejected;
        }
        for (const TStepThrough &step : FOpener->through)
            if (step.is(dialog))
                return step.act(dialog);
        return QDialog::Rejected;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }

    TFmMainDesign &Window() { return FWindow; }

private:
    void DoubleClickAt(double xMm, double yMm)
    {
        TLabelDesign &surface = *FWindow.aDesigner();
        const TLabelPrint &doc = *FWindow.aLabelPrint();
        const double p = doc.FDPI / 25.4 * surface.Zoom();
        const QPoint at(static_cast<int>((xMm + doc.FLeft.ToDouble()) * p),
                        static_cast<int>((yMm + doc.FTop.ToDouble()) * p));
        QTest::mouseMove(&surface, at);
        QTest::mouseClick(&surface, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&surface, Qt::LeftButton, {}, at);
    }

    TProgramGlobals FGlobals;
    TScopedPrintSystem FPrinters{RecordingPrinters(203)};
    TFmMainDesign FWindow{QString()};
    TFmPrintServer FServer{&FWindow, true};
    const TWindowOpener *FOpener = nullptr;
    QStringList FFound;
    bool FRead = false;
};

} // namespace

TEST(LanguageSweep, NoWindowShowsChineseInAnotherLanguage)
{
    for (const char *language : {"ENGLISH", "PORTUGAL", "KOREAN"}) {
        TSweepBench bench(language);
        QStringList found;
        for (const TWindowOpener &opener : WindowOpeners())
            for (const QString &text : bench.Read(opener))
                found << opener.id + QStringLiteral(" | ") + text;
        // The tray's menu, which has no window of its own.
        for (QAction *action : bench.Window().TrayMenu->actions())
            if (HasChinese(action->text()))
                found << QStringLiteral("tray menu | ") + action->text();
        EXPECT_TRUE(found.isEmpty()) << language << ":\n" << found.join(u'\n').toStdString();
    }
}
