#pragma once
// The main window: the owner of the one open document and of the design surface, its file
// commands (New, Open, Save, Save as, the quiet save), the language switch, the zoom, the
// interactive print and the preview, the tray icon, and the link the surface and the data
// windows call in place of numbered window messages.
//
// It is a TQuibForm (the self-drawn caption bar) holding a QMainWindow for the menus,
// toolbars, the docked property panel and the status bar. Esc does not close it.
//
// Split by subject: FmMainDesign.cpp (controls, creation, texts, language, state),
// FmMainDesignFiles.cpp (documents, closing, tray), FmMainDesignZoom.cpp (zoom, wheel) and
// FmMainDesignPrint.cpp (print and preview), FmMainDesignCommands.cpp (adding and arranging
// items), FmMainDesignData.cpp (the data windows, the about box, the manual),
// FmMainDesignProduction.cpp (the production windows); every command is a row of the table
// in MainCommandTable.cpp.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "designer/base/MainDesignLink.h"
#include "designer/base/QuibForm.h"
#include "designer/main/MainTexts.h"
#include "designer/surface/SurfaceGeometry.h"
#include "engine/foundation/Fixed.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QSystemTrayIcon;
class QToolBar;
class QTranslator;
class TFmData;
class TFmImageStore;
class TDesignEvents;
class TFmPrintServer;
class TFramePanel;
class TLabelDesign;
class TLabelItem;
class TLabelPrint;
class TMainSurfaceDialogs;
class TVecRuler;
class TVecScrollBox;

class TFmMainDesign : public TQuibForm, public TMainDesignLink {
    Q_OBJECT
public:
    // `fileParameter`: the command line's arguments joined by blanks; empty for none. A
    // file that cannot be opened is reported once the window has been created.
    explicit TFmMainDesign(const QString &fileParameter, QWidget *parent = nullptr);
    ~TFmMainDesign() override;

    // The command line's arguments, in order, joined by one blank into the one path they
    // name; empty without arguments.
    static QString FileParameter(const QStringList &arguments);

    // The window that may hide this one and whose texts follow the language.
    void SetPrintServerWindow(TFmPrintServer *window) { FPrintServer = window; }

    TLabelPrint *aLabelPrint() const { return FLabelPrint.get(); }
    TLabelDesign *aDesigner() const { return FDesigner; }
    TDesignEvents &Events() const { return *FEvents; }
    TFramePanel &PropertyPanel() const { return *FPanel; }
    const QString &FileName() const { return FFileName; }
    bool HasFilePara() const { return FHasFilePara; }
    const TMainTexts &Texts() const { return FTexts; }
    // The texts of the status bar: the file name and the zoom label.
    QString StatusFileText() const;
    QString ZoomLabelText() const;

    // ---- documents (FmMainDesignFiles.cpp) ---------------------------------------------
    void ActionNewExecute();
    void ActionOpenExecute();
    void ActionSaveExecute();
    void ActionSaveAsExecute();
    void ActionExitExecute();
    // Saves without a message; asks for a name only when the document has none.
    void SaveMute();
    // The next "label_file/labelN.qzd" without a file of that name.
    static QString GetNewFileName();
    // Opens a label file in place of the open document; raises, changing nothing, when it
    // cannot (missing, unreadable, not a label file).
    void OpenFile(const QString &path);
    // Asks whether a modified document is to be saved: false when the user cancels (or
    // the save failed and was reported), true when the caller may go on.
    bool ConfirmDiscard();
    // Whether the window may close (the closing question).
    bool FormCloseQuery();
    void N_ShowClick();
    void N_ExitClick();

    // ---- language and state (FmMainDesign.cpp) -----------------------------------------
    void ChangeLang();
    void UpdateMsg();
    void UpdateState();
    // A language command: CHINESE, TRADITIONAL, ENGLISH, PORTUGAL or KOREAN.
    void SelectLanguage(const QString &code);
    QAction *LanguageAction(const QString &code) const;

    // ---- zoom (FmMainDesignZoom.cpp) ---------------------------------------------------
    // The zoom applied; the view scrolls as `keep` says (a step keeps its anchor in place).
    void SetZoom(double z, TViewKeep keep = TViewKeep::Anchor);
    // Fits the label into the design area and shows it whole.
    void CacuZoomByLabel();
    // A document just handed to the window: shown at the zoom it keeps, else fitted.
    void ShowDocumentZoom(bool fitAlways);
    void ActionLargerExecute();
    void ActionSmallExecute();
    void ZoomPreset(const QString &caption);
    TVecScrollBox *DesignArea() const { return pnl3; }

    // ---- print and preview (FmMainDesignPrint.cpp) -------------------------------------
    void ActionPrintExecute();
    void ActionPreviewExecute();

    // ---- the link (numbered messages of the design surface and the data windows) -------
    void SaveDocument() override;
    void ZoomIn() override;
    void ZoomOut() override;
    void ZoomActual() override;
    void ZoomFit() override;
    void StoreAndApplyZoom() override;
    void ApplyZoom() override;
    std::optional<QString> PickParaName(const TLabelPrint &document) override;
    std::optional<QString> PickSqlFieldName(TLabelPrint &document) override;
    void SaveDocumentMute() override;
    TDesignEvents *DocumentEvents() override { return FEvents; }
    // Texts to recompute and the surface to redraw; safe to call from any thread.
    void RefreshTexts();

    // ---- commands (FmMainDesignCommands.cpp: items and arranging; FmMainDesignData.cpp:
    // the data windows, the about box and the manual; FmMainDesignProduction.cpp) --------
    // The actions apply the table's lock rule before they run these; a caller running one
    // directly decides about the lock itself.
    void ActionAddBarExecute();
    void ActionAdd2DExecute();
    void ActionAddTextExecute();
    void ActionAddRectExecute();
    void ActionAddLineExecute();
    void ActionAddGridExecute();
    void ActionAddCovertExecute();
    void ActionAddPicExecute();
    void ActionAddPdfExecute();
    void ActionAlignLeftExecute();
    void ActionAlignCenterHExecute();
    void ActionAlignRightExecute();
    void ActionAlignTopExecute();
    void ActionAlignCenterVExecute();
    void ActionAlignBottomExecute();
    void ActionMiddleHExecute();
    void ActionMiddleVExecute();
    void ActionSpaceHExecute();
    void ActionSpaceVExecute();
    void ActionSameWidthExecute();
    void ActionSameHeightExecute();
    void ActionSameFontExecute();
    void ActionTopExecute();
    void ActionBottomExecute();
    void ActionUpExecute();
    void ActionDownExecute();
    void ActionLeftExecute();
    void ActionRightExecute();
    void ActionDeleteExecute();
    void ActionUndoExecute();
    void ActionReDoExecute();
    void ActionParasExecute();
    void ActionDataExecute();
    void ActionSNsExecute();
    void ActionDBExecute();
    void ActionTxtDataExecute();
    void ActionScanWorkExecute();
    void ActionSearchWorkExecute();
    void ActionPrintServiceExecute();
    void ActionSaveToPicExecute();
    void ActionLinkExecute();
    void ActionAboutExecute();
    void ActionManualExecute();
    void ActionChineseExecute() { SelectLanguage(QStringLiteral("CHINESE")); }
    void ActionTraditionalExecute() { SelectLanguage(QStringLiteral("TRADITIONAL")); }
    void ActionEnglishExecute() { SelectLanguage(QStringLiteral("ENGLISH")); }
    void ActionPortugalExecute() { SelectLanguage(QStringLiteral("PORTUGAL")); }
    void ActionKoreanExecute() { SelectLanguage(QStringLiteral("KOREAN")); }
    // The manual's file name for a language setting (found beside the program).
    static QString ManualFileName(const QString &language);
    // The one picture store, made on first use and kept, so it reopens where it was left.
    TFmImageStore &ImageStore();
    // The record table window while it is open; null otherwise.
    TFmData *DataWindow() const;
    // The part of the label the design area shows, on the screen: what a window opened
    // beside the work (the record table) leaves in sight.
    QRect LabelOnScreen() const;

    // Every command, created from the command table (MainCommandTable.cpp).
    QAction *ActionNew = nullptr, *ActionOpen = nullptr, *ActionSave = nullptr, *ActionSaveAs = nullptr,
            *ActionSaveToPic = nullptr, *ActionPrint = nullptr, *ActionPreview = nullptr, *ActionExit = nullptr;
    QAction *ActionLarger = nullptr, *ActionSmall = nullptr;
    QAction *ActionAlignLeft = nullptr, *ActionAlignCenterH = nullptr, *ActionAlignRight = nullptr,
            *ActionAlignTop = nullptr, *ActionAlignCenterV = nullptr, *ActionAlignBottom = nullptr;
    QAction *ActionMiddleH = nullptr, *ActionMiddleV = nullptr, *ActionSpaceH = nullptr, *ActionSpaceV = nullptr;
    QAction *ActionSameWidth = nullptr, *ActionSameHeight = nullptr, *ActionSameFont = nullptr;
    QAction *ActionTop = nullptr, *ActionBottom = nullptr;
    QAction *ActionUp = nullptr, *ActionDown = nullptr, *ActionLeft = nullptr, *ActionRight = nullptr;
    QAction *ActionDelete = nullptr, *ActionUndo = nullptr, *ActionReDo = nullptr;
    QAction *ActionChinese = nullptr, *ActionTraditional = nullptr, *ActionEnglish = nullptr, *ActionPortugal = nullptr,
            *ActionKorean = nullptr;
    QAction *ActionScanWork = nullptr, *ActionSearchWork = nullptr, *ActionPrintService = nullptr;
    QAction *ActionManual = nullptr, *ActionAbout = nullptr, *ActionLink = nullptr;
    QAction *ActionAddBar = nullptr, *ActionAdd2D = nullptr, *ActionAddText = nullptr, *ActionAddRect = nullptr,
            *ActionAddLine = nullptr, *ActionAddPic = nullptr, *ActionAddGrid = nullptr, *ActionAddCovert = nullptr,
            *ActionAddPdf = nullptr;
    QAction *ActionParas = nullptr, *ActionData = nullptr, *ActionSNs = nullptr, *ActionDB = nullptr,
            *ActionTxtData = nullptr;
    QToolBar *ToolBar1 = nullptr, *ToolBar2 = nullptr;
    QMenu *MenuFile = nullptr, *MenuEdit = nullptr, *MenuLanguage = nullptr, *MenuApplication = nullptr,
          *MenuHelp = nullptr, *MenuZoom = nullptr;
    QLabel *StatusFile = nullptr, *Label1 = nullptr;
    QSystemTrayIcon *TrayIcon = nullptr;
    // The tray icon's menu; made even where there is no tray, so it follows the language.
    QMenu *TrayMenu = nullptr;

signals:
    // Queued to the main thread by RefreshTexts.
    void TextsRefreshRequested();
    // The window closed for good: the program ends.
    void MainWindowClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void CreateTray();
    void ConnectEvents();
    void FormCreate(const QString &fileParameter);
    void ApplicationMinimize();
    void InstallQtTranslations(int langID);
    // The one way the open document is replaced: everyone lets go of the old one first.
    void ReplaceDocument(std::unique_ptr<TLabelPrint> document, const QString &fileName);
    void ShowNewDocument(bool fitAlways);
    void WriteFile(const QString &path);
    void SetFileName(const QString &path);
    QString LabelFileFilter() const;
    // The save dialog for a label file; ".qzd" added to a name without extension, empty
    // when cancelled.
    QString AskSaveName(const QString &proposed);
    // Commands (FmMainDesignCommands.cpp, FmMainDesignData.cpp).
    void ConnectCommandEvents();
    TLabelPrint &RequireDocument() const;
    void AddNewItem(const QString &className);
    void InsertItem(std::unique_ptr<TLabelItem> item);
    void Arrange(void (TLabelPrint::*operation)());
    void Space(void (TLabelPrint::*operation)(TFixed));
    void MoveCurrent(double dx, double dy);
    void UndoOrRedo(void (TLabelPrint::*step)());
    // After a data source or value list changed: the texts' values recomputed, fitted and
    // announced, and the surface redrawn.
    void RecomputeTexts();

    std::unique_ptr<TLabelPrint> FLabelPrint;
    TDesignEvents *FEvents = nullptr;
    QMainWindow *FMain = nullptr;
    TVecScrollBox *pnl3 = nullptr;
    TVecRuler *vcrlr1 = nullptr, *vcrlr2 = nullptr;
    TLabelDesign *FDesigner = nullptr;
    QDockWidget *panelHoder = nullptr;
    // The dock's widget, freed with it; the surface lets go of it before it goes.
    TFramePanel *FPanel = nullptr;
    QActionGroup *FLanguageGroup = nullptr;
    std::unique_ptr<QTranslator> FQtTranslator;
    TFmPrintServer *FPrintServer = nullptr;
    TMainTexts FTexts;
    QString FFileName;
    bool FHasFilePara = false;
    bool FExiting = false;
    // A fit asked for before the window had its size: done again when it is first shown,
    // and again whenever the design area's size changes while the window's layout settles,
    // until the user chooses a zoom (FSettlingFit watches the area meanwhile).
    bool FFitOnShow = false;
    QPointer<QObject> FSettlingFit;
    bool FSettleFitting = false;
    // Kept between uses: the picture store reopens where it was left, the record table
    // window stays open beside this one.
    QPointer<TFmImageStore> FImageStore;
    std::unique_ptr<TMainSurfaceDialogs> FSurfaceDialogs;
    QPointer<TFmData> FFmData;
};
