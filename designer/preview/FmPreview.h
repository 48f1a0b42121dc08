#pragma once
// The pages a print run would produce, one at a time, as the document renders them at the
// printer's resolution: paging, a fitted or chosen scale, and printing the same run. The
// modal run ends with OK only when it printed.
//
// A page is rendered when the user opens the window or turns to it, and kept, rendered or
// refused, until he turns to another: zooming, fitting, showing the window again and
// resizing it only show what was rendered. A page the document refuses (a content its
// encoder cannot take) is so reported once each time the user asks for it, never again as
// its message box closes and the window is exposed or resized; the page area then says why
// there is no page.
#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QToolButton;
class TLabelPrint;
class TVecScrollBox;

class TFmPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFmPreview(QWidget *parent = nullptr);

    // Binds a document and a run; caps the records at what the used sources still hold.
    // Counts below 1 count as 1, as the print loop counts them.
    void SetLabel(TLabelPrint &aLabel, int nRepeat, int nCnt);
    // Renders page idxPage unless it is the page on show (rendered or refused), then shows it.
    void DrawPaper();
    void UpdateMsg();

    void Action_AutoExecute();
    void Action_LargeExecute();
    void Action_SmallExecute();
    void Action_PresetExecute(int scale);
    void Action_NextExecute();
    void Action_PrevExecute();
    void Action_PrintExecute();
    // A middle click on the page or beside it.
    void ToggleWheelMode();

    TLabelPrint *aLabel = nullptr;
    int nRepeat = 1;
    int nCnt = 1;
    qint64 PageCnt = 0;
    qint64 idxPage = 0;
    int Scale = 100;
    bool AutoScale = false;
    int wheelMode = 1;
    // A print was started here, whether or not it completed: the caller saves the progress
    // the document counted (TLabelPrint::PrintedLabels).
    bool PrintStarted = false;

    QAction *Action_Print = nullptr, *Action_Close = nullptr, *Action_Prev = nullptr, *Action_Next = nullptr,
            *Action_Large = nullptr, *Action_Small = nullptr, *Action_Auto = nullptr;
    QLabel *Label_PageIdx = nullptr, *Label_Scale = nullptr, *Image1 = nullptr;
    QWidget *Panel_Client = nullptr;
    TVecScrollBox *ScrollBox1 = nullptr;
    // The page as rendered last (printer pixels); null when the document refused it.
    const QImage &Page() const { return FPage; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void UpdatePaging();
    void RenderPage();
    void ShowPage();
    void FitToArea();
    void SetScale(int scale);
    int PageDpi() const;

    QImage FPage;
    // Why the page on show could not be rendered; empty when it was.
    QString FRefusal;
    qint64 FRenderedPage = -1;
    bool FOpened = false;
    int FWheelRest = 0;
};
