#include "designer/main/FmMainDesign.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/ErrorReport.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/data/table/FmData.h"
#include "designer/frames/FramePanel.h"
#include "designer/main/MainCommandTable.h"
#include "designer/main/MainGlyphs.h"
#include "designer/main/MainPropertyPanel.h"
#include "designer/main/MainSurfaceDialogs.h"
#include "designer/main/TrayTexts.h"
#include "designer/main/ZoomSteps.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/VecRuler.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "platform/print/PrintDevice.h"

namespace {

// The language commands and the setting each stands for, in their menu order.
// clang-format off
const struct {
    const char *code;
    QAction *TFmMainDesign::*member;
} kLanguages[] = {
    {"CHINESE",     &TFmMainDesign::ActionChinese},
    {"TRADITIONAL", &TFmMainDesign::ActionTraditional},
    {"ENGLISH",     &TFmMainDesign::ActionEnglish},
    {"PORTUGAL",    &TFmMainDesign::ActionPortugal},
    {"KOREAN",      &TFmMainDesign::ActionKorean},
};
// clang-format on

const int kZoomPresets[] = {500, 400, 300, 200, 150, 120, 100, 80, 60, 50};

// Qt's own texts (file, print and colour dialogs, standard buttons) for a language id.
QStringList QtLocaleNames(int langID)
{
    switch (langID) {
    case 1033:
        return {QStringLiteral("en")};
    case 2070:
        // Qt ships Brazilian Portuguese only; it is far closer than English.
        return {QStringLiteral("pt_PT"), QStringLiteral("pt_BR")};
    case 1042:
        return {QStringLiteral("ko")};
    case 1028:
        return {QStringLiteral("zh_TW")};
    default:
        return {QStringLiteral("zh_CN")};
    }
}

} // namespace

TFmMainDesign::TFmMainDesign(const QString &fileParameter, QWidget *parent)
    : TQuibForm(parent, TBorderStyle::bsSizeable), FEvents(new TDesignEvents(this))
{
    CreateControls();
    ConnectEvents();
    FormCreate(fileParameter);
}

QString TFmMainDesign::FileParameter(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

TFmMainDesign::~TFmMainDesign()
{
    // Nothing may reach the document while it goes: the surface must not paint it, and a
    // frame entry that loses the focus as the window hides must not commit into it.
    if (FPanel)
        FPanel->UnbindAll();
    if (FDesigner) {
        FDesigner->SetLabelPrint(nullptr);
        FDesigner->SetPropertyPanel(nullptr);
        FDesigner->SetDialogs(nullptr);
    }
}

void TFmMainDesign::CreateControls()
{
    auto *layout = new QVBoxLayout(Client());
    layout->setContentsMargins(0, 0, 0, 0);
    // A plain widget inside the dialog: menus, toolbars, dock and status bar without a
    // second top-level window.
    FMain = new QMainWindow(Client());
    // QMainWindow always makes itself a window; here it is a child like any other.
    FMain->setWindowFlags(Qt::Widget);
    layout->addWidget(FMain);

    auto *area = new QWidget(FMain);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    vcrlr1 = new TVecRuler(Qt::Horizontal, area);
    vcrlr2 = new TVecRuler(Qt::Vertical, area);
    pnl3 = new TVecScrollBox(area);
    pnl3->setFrameShape(QFrame::NoFrame);
    QPalette palette = pnl3->palette();
    palette.setColor(QPalette::Window, QColor(188, 208, 219));
    pnl3->setPalette(palette);
    pnl3->viewport()->setPalette(palette);
    pnl3->viewport()->setAutoFillBackground(true);
    grid->addWidget(vcrlr1, 0, 1);
    grid->addWidget(vcrlr2, 1, 0);
    grid->addWidget(pnl3, 1, 1);
    FMain->setCentralWidget(area);

    // Its title is the caption of the frame it shows.
    panelHoder = new QDockWidget(FMain);
    panelHoder->setObjectName(QStringLiteral("panelHoder"));
    panelHoder->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    FMain->addDockWidget(Qt::RightDockWidgetArea, panelHoder);

    StatusFile = new QLabel(FMain);
    Label1 = new QLabel(FMain);
    Label1->setContextMenuPolicy(Qt::CustomContextMenu);
    FMain->statusBar()->addWidget(StatusFile, 1);
    FMain->statusBar()->addPermanentWidget(Label1);

    CreateActions();
    CreateMenus();
    CreateTray();
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.85);
}

void TFmMainDesign::CreateActions()
{
    FLanguageGroup = new QActionGroup(this);
    FLanguageGroup->setExclusive(true);
    for (const TCommandRow &row : MainCommands()) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(row.name));
        action->setIcon(CommandGlyph(action->objectName()));
        this->*row.member = action;
        if (row.menu == TCommandMenu::Language) {
            action->setCheckable(true);
            FLanguageGroup->addAction(action);
        }
        if (row.key != QKeySequence::UnknownKey) {
            action->setShortcut(row.key);
            // The window sees the key whichever of its controls has the focus.
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, Guarded([this, &row] {
                    // Menus and toolbars never take the focus, so an entry being typed in the
                    // property panel is committed first: Save and Print see what is shown.
                    // A drag on the surface ends as its release would: no command lands
                    // inside it.
                    if (FPanel)
                        FPanel->CommitFocusedEntry();
                    if (FDesigner)
                        FDesigner->EndGesture();
                    if (!CommandLocked(row, FLabelPrint.get()))
                        (this->*row.execute)();
                }));
    }
    ConnectCommandEvents();
}

void TFmMainDesign::CreateMenus()
{
    QMenuBar *bar = FMain->menuBar();
    // The theme colour behind white captions; an open menu's caption in the default colour.
    bar->setStyleSheet(QStringLiteral("QMenuBar { background-color: %1; }"
                                      "QMenuBar::item { color: white; background: transparent; }"
                                      "QMenuBar::item:selected { color: palette(text); background: palette(window); }")
                           .arg(ThemeColor().name()));
    MenuFile = bar->addMenu(QString());
    MenuEdit = bar->addMenu(QString());
    MenuLanguage = bar->addMenu(QString());
    MenuApplication = bar->addMenu(QString());
    MenuHelp = bar->addMenu(QString());
    ToolBar1 = FMain->addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FMain->addToolBarBreak();
    ToolBar2 = FMain->addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar2->setIconSize(QSize(24, 24));
    for (QToolBar *tools : {ToolBar1, ToolBar2})
        tools->setMovable(false);

    // Each place in the order of its positions, a separator where the group changes.
    const auto place = [this](auto addTo, int TCommandRow::*position, auto inMenu) {
        std::vector<const TCommandRow *> rows;
        for (const TCommandRow &row : MainCommands())
            if (row.*position > 0 && inMenu(row))
                rows.push_back(&row);
        std::stable_sort(rows.begin(), rows.end(), [position](const TCommandRow *a, const TCommandRow *b) {
            return a->*position < b->*position;
        });
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool newGroup = i > 0 && rows[i]->*position / 10 != rows[i - 1]->*position / 10;
            addTo(this->*rows[i]->member, newGroup);
        }
    };
    const std::pair<TCommandMenu, QMenu *> menus[] = {{TCommandMenu::File, MenuFile},
                                                      {TCommandMenu::Edit, MenuEdit},
                                                      {TCommandMenu::Language, MenuLanguage},
                                                      {TCommandMenu::Application, MenuApplication},
                                                      {TCommandMenu::Help, MenuHelp}};
    for (const auto &[menuId, menu] : menus)
        place(
            [menu = menu](QAction *action, bool newGroup) {
                if (newGroup)
                    menu->addSeparator();
                menu->addAction(action);
            },
            &TCommandRow::menuPlace, [menuId = menuId](const TCommandRow &row) { return row.menu == menuId; });
    for (const auto &[tools, position] :
         {std::pair{ToolBar1, &TCommandRow::tool1Place}, std::pair{ToolBar2, &TCommandRow::tool2Place}})
        place(
            [tools = tools](QAction *action, bool newGroup) {
                if (newGroup)
                    tools->addSeparator();
                tools->addAction(action);
            },
            position, [](const TCommandRow &) { return true; });

    MenuZoom = new QMenu(this);
    for (const int percent : kZoomPresets) {
        const QString caption = QString::number(percent) + QLatin1Char('%');
        MenuZoom->addAction(caption, this, Guarded([this, caption] { ZoomPreset(caption); }));
    }
}

void TFmMainDesign::CreateTray()
{
    TrayMenu = new QMenu(this);
    TrayMenu->addAction(QString(), this, Guarded(this, &TFmMainDesign::N_ShowClick));
    TrayMenu->addAction(QString(), this, Guarded(this, &TFmMainDesign::N_ExitClick));
    // Without a tray the window must never hide itself: there would be no way back.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    TrayIcon = new QSystemTrayIcon(windowIcon(), this);
    TrayIcon->setContextMenu(TrayMenu);
    TrayIcon->show();
}

void TFmMainDesign::ConnectEvents()
{
    connect(Label1, &QLabel::customContextMenuRequested, this,
            [this](const QPoint &pos) { MenuZoom->popup(Label1->mapToGlobal(pos)); });
    // Worker threads ask for a refresh; it runs here, on the main thread.
    connect(this, &TFmMainDesign::TextsRefreshRequested, this, Guarded([this] {
                if (FLabelPrint)
                    RecomputeTexts();
            }),
            Qt::QueuedConnection);
    // Command enabling, the status bar and the zoom label follow the notifier.
    for (auto signal : {&TDesignEvents::ItemsChanged, &TDesignEvents::SelectionChanged})
        connect(FEvents, signal, this, Guarded(this, &TFmMainDesign::UpdateState));
    connect(FEvents, &TDesignEvents::ModifiedChanged, this, Guarded(this, &TFmMainDesign::UpdateState));
    connect(FEvents, &TDesignEvents::ZoomChanged, this, Guarded(this, &TFmMainDesign::UpdateState));
    connect(FEvents, &TDesignEvents::DocumentReplaced, this, Guarded(this, &TFmMainDesign::UpdateState));
}

void TFmMainDesign::FormCreate(const QString &fileParameter)
{
    SetCapAlign(0);
    SetHasMenu(true);

    // The design surface, once.
    FDesigner = new TLabelDesign(pnl3, FEvents);
    FDesigner->SetRulers(vcrlr1, vcrlr2);
    FPanel = DockPropertyPanel(*panelHoder, FEvents, *FDesigner, this, *CurrentPrintSystem());
    FDesigner->SetPropertyPanel(FPanel);
    FDesigner->SetMainLink(this);
    FSurfaceDialogs =
        std::make_unique<TMainSurfaceDialogs>(*this, *FEvents, [this]() -> TFmImageStore & { return ImageStore(); });
    FDesigner->SetDialogs(FSurfaceDialogs.get());
    FDesigner->SetZoom(1);
    vcrlr1->SetOffset(32);
    vcrlr2->SetOffset(0);
    vcrlr1->SetScale(1);
    vcrlr2->SetScale(1);

    // The language first, so that a problem with the command line's file is reported in it.
    ChangeLang();
    QString startProblem;
    if (fileParameter.isEmpty()) {
        ActionNewExecute();
    } else if (!QFileInfo(fileParameter).isFile()) {
        ActionNewExecute();
        startProblem = JoinedWords(
            {TMainTexts::Text(&TMainTexts::sMsgFile), fileParameter, TMainTexts::Text(&TMainTexts::sMsgNotExist)});
    } else {
        try {
            OpenFile(fileParameter);
            // A file named at start is always shown fitted.
            CacuZoomByLabel();
            FHasFilePara = true;
        } catch (const std::exception &error) {
            startProblem = ErrorMessage(error);
        }
        if (!FLabelPrint)
            ActionNewExecute();
    }
    FDesigner->setCursor(FDesigner->wheelMode == 1 ? Qt::ArrowCursor : Qt::SizeAllCursor);

    UpdateMsg();
    // Reported once the window is complete, in the language just loaded.
    if (!startProblem.isEmpty())
        QTimer::singleShot(0, this, [startProblem] { RaiseToErrorSink(startProblem); });
}

void TFmMainDesign::ChangeLang()
{
    const QString language = gSet ? gSet->Language : QStringLiteral("CHINESE");
    for (const auto &row : kLanguages)
        (this->*row.member)->setChecked(language == QLatin1String(row.code));
    if (!(gSet && LanguageAction(language)))
        ActionChinese->setChecked(true);
    if (!gLang)
        return;
    const QString error = gLang->SelectLanguage(language);
    InstallQtTranslations(gLang->langID);
    if (!error.isEmpty())
        QTimer::singleShot(
            0, this, [error] { RaiseToErrorSink(TMainTexts::Text(&TMainTexts::sMsgLanguageFileDamaged).arg(error)); });
}

void TFmMainDesign::InstallQtTranslations(int langID)
{
    if (FQtTranslator) {
        QCoreApplication::removeTranslator(FQtTranslator.get());
        FQtTranslator.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &locale : QtLocaleNames(langID)) {
        if (translator->load(QStringLiteral("qtbase_") + locale, folder)) {
            QCoreApplication::installTranslator(translator.get());
            FQtTranslator = std::move(translator);
            return;
        }
    }
}

QAction *TFmMainDesign::LanguageAction(const QString &code) const
{
    for (const auto &row : kLanguages)
        if (code == QLatin1String(row.code))
            return this->*row.member;
    return nullptr;
}

void TFmMainDesign::SelectLanguage(const QString &code)
{
    if (!gSet || gSet->Language == code)
        return;
    gSet->Language = code;
    gSet->WriteSetting();
    ChangeLang();
    UpdateMsg();
}

void TFmMainDesign::UpdateMsg()
{
    FTexts = TMainTexts::Current();
    // Chinese titles join the product name without a blank; the others are words apart.
    const bool joined = FTexts.FormTitle.isEmpty() || FTexts.FormTitle.front().script() == QChar::Script_Han;
    setWindowTitle(QStringLiteral("Brindomex") + (joined ? QString() : QStringLiteral(" ")) + FTexts.FormTitle +
                   QStringLiteral(" V2.0"));
    // The tray names the program as the title does, in the same language.
    if (TrayIcon)
        TrayIcon->setToolTip(windowTitle());
    MenuFile->setTitle(FTexts.BarButtonFile);
    MenuEdit->setTitle(FTexts.BarButtonEdit);
    MenuLanguage->setTitle(FTexts.BarButtonLanguage);
    MenuApplication->setTitle(FTexts.BarButtonApplication);
    MenuHelp->setTitle(FTexts.BarButtonHelp);
    for (const TCommandRow &row : MainCommands()) {
        QAction *action = this->*row.member;
        action->setText(CommandCaption(row, FTexts));
        action->setIconText(CommandButtonCaption(row, FTexts));
    }
    const TTrayTexts tray = TTrayTexts::Current();
    TrayMenu->actions().at(0)->setText(tray.ShowMain);
    TrayMenu->actions().at(1)->setText(tray.Exit);
    FPanel->UpdateMsg();
    FDesigner->UpdateMsg();
    if (FFmData)
        FFmData->UpdateMsg();
    if (FPrintServer)
        FPrintServer->UpdateMsg();
    UpdateState();
}

void TFmMainDesign::UpdateState()
{
    StatusFile->setText(StatusFileText());
    Label1->setText(ZoomLabelText());
    for (const TCommandRow &row : MainCommands())
        (this->*row.member)->setEnabled(CommandEnabled(row, FLabelPrint.get()));
}

QString TFmMainDesign::StatusFileText() const
{
    return FFileName;
}

QString TFmMainDesign::ZoomLabelText() const
{
    return QStringLiteral("%1: %2%").arg(FTexts.sMsgMagnification).arg(ZoomPercent(FDesigner ? FDesigner->Zoom() : 0));
}

void TFmMainDesign::keyPressEvent(QKeyEvent *event)
{
    // The main window is no dialog: Esc does not close it and Enter presses no button.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFmMainDesign::closeEvent(QCloseEvent *event)
{
    bool close = false;
    RunGuarded([&] { close = FExiting || FormCloseQuery(); });
    if (!close) {
        event->ignore();
        return;
    }
    event->accept();
    emit MainWindowClosed();
}

void TFmMainDesign::changeEvent(QEvent *event)
{
    TQuibForm::changeEvent(event);
    // After the minimising has completed: a hide inside it would be undone by its own show.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] {
            if (windowState() & Qt::WindowMinimized)
                RunGuarded([this] { ApplicationMinimize(); });
        });
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FDesigner) {
        FDesigner->setFocus();
        RunGuarded([this] { FDesigner->UpdateTextSize(); });
    }
}

void TFmMainDesign::resizeEvent(QResizeEvent *event)
{
    TQuibForm::resizeEvent(event);
    if (FDesigner)
        FDesigner->UpdateSize();
}
