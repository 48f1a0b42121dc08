#pragma once
// The pages a print run would produce, one at a time, as the document renders them at the
// printer's resolution: paging, a fitted or chosen scale, and printing the same run. The
// modal run ends with OK only when it printed.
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
    void SetLabel(TLabelPrint &aLabel, int nRepeat, int nCnt);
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
    // A print was started here, whether or not it completed: the caller saves the progress.
    bool PrintStarted = false;

    QAction *Action_Print = nullptr, *Action_Close = nullptr, *Action_Prev = nullptr, *Action_Next = nullptr,
            *Action_Large = nullptr, *Action_Small = nullptr, *Action_Auto = nullptr;
    QLabel *Label_PageIdx = nullptr, *Label_Scale = nullptr, *Image1 = nullptr;
    QWidget *Panel_Client = nullptr;
    TVecScrollBox *ScrollBox1 = nullptr;
    // The page as rendered last (printer pixels).
    const QImage &Page() const { return FPage; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void UpdatePaging();
    void ShowPage();
    void SetScale(int scale);
    int PageDpi() const;

    QImage FPage;
    qint64 FRenderedPage = -1;
    int FWheelRest = 0;
};
