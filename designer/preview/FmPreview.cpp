#include "designer/preview/FmPreview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "designer/base/FirstField.h"
#include "designer/base/MenuToolButton.h"
#include "designer/base/QuibForm.h"
#include "designer/base/SlotGuard.h"
#include "designer/preview/PreviewSteps.h"
#include "designer/preview/PreviewTexts.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"

namespace {

const int kPresets[] = {500, 200, 150, 100, 75, 50, 25, 10};
// The shown page is never stretched past this many pixels, whatever the scale.
constexpr double kMaxShownPixels = 8192.0 * 8192.0;

QToolButton *Button(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TFmPreview::TFmPreview(QWidget *parent) : QDialog(parent)
{
    CreateControls();
    ConnectEvents();
    UpdateMsg();
    ShowFocusFromTheStart(*this);
    // A view with no natural size of its own: the window opens at a share of the screen.
    resize(OpeningSizeOf(*this, 0.8));
}

void TFmPreview::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Action_Print = new QAction(this);
    Action_Close = new QAction(this);
    Action_Large = new QAction(QStringLiteral("+"), this);
    Action_Small = new QAction(QStringLiteral("-"), this);
    Action_Prev = new QAction(this);
    Action_Next = new QAction(this);
    Action_Auto = new QAction(this);
    Action_Auto->setCheckable(true);

    auto *top = new QHBoxLayout;
    top->addWidget(Button(Action_Print, this));
    top->addWidget(Button(Action_Close, this));
    top->addWidget(Button(Action_Large, this));
    top->addWidget(Button(Action_Small, this));
    auto *zoomButton = new TMenuToolButton(this);
    zoomButton->setText(QStringLiteral("%"));
    auto *zoomMenu = new QMenu(zoomButton);
    zoomMenu->addAction(Action_Auto);
    for (const int scale : kPresets)
        zoomMenu->addAction(QString::number(scale) + QLatin1Char('%'), this,
                            Guarded([this, scale] { Action_PresetExecute(scale); }));
    zoomButton->setMenu(zoomMenu);
    top->addWidget(zoomButton);
    top->addStretch();
    layout->addLayout(top);

    Panel_Client = new QWidget(this);
    auto *clientLayout = new QVBoxLayout(Panel_Client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new TVecScrollBox(Panel_Client);
    ScrollBox1->setWidgetResizable(false);
    // A page narrower than the page area stands in its middle, at the top; the scroll area
    // keeps it there whenever it lays the page out again (a scroll bar coming or going).
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Image1 = new QLabel;
    Image1->setScaledContents(true);
    ScrollBox1->setWidget(Image1);
    clientLayout->addWidget(ScrollBox1);
    layout->addWidget(Panel_Client, 1);

    auto *bottom = new QHBoxLayout;
    Label_PageIdx = new QLabel(this);
    Label_Scale = new QLabel(this);
    bottom->addWidget(Button(Action_Prev, this));
    bottom->addWidget(Label_PageIdx);
    bottom->addWidget(Button(Action_Next, this));
    bottom->addStretch();
    bottom->addWidget(Label_Scale);
    layout->addLayout(bottom);
}

void TFmPreview::ConnectEvents()
{
    const struct {
        QAction *action;
        void (TFmPreview::*execute)();
    } rows[] = {
        {Action_Print, &TFmPreview::Action_PrintExecute}, {Action_Large, &TFmPreview::Action_LargeExecute},
        {Action_Small, &TFmPreview::Action_SmallExecute}, {Action_Auto, &TFmPreview::Action_AutoExecute},
        {Action_Next, &TFmPreview::Action_NextExecute},   {Action_Prev, &TFmPreview::Action_PrevExecute},
    };
    for (const auto &row : rows)
        connect(row.action, &QAction::triggered, this, Guarded(this, row.execute));
    connect(Action_Close, &QAction::triggered, this, &QDialog::reject);
    ScrollBox1->viewport()->installEventFilter(this);
    Image1->installEventFilter(this);
}

void TFmPreview::UpdateMsg()
{
    const TPreviewTexts texts = TPreviewTexts::Current();
    setWindowTitle(texts.Caption);
    Action_Print->setText(texts.Action_Print);
    Action_Close->setText(texts.Action_Close);
    Action_Prev->setText(texts.Action_Prev);
    Action_Next->setText(texts.Action_Next);
    Action_Auto->setText(texts.Action_Auto);
}

void TFmPreview::SetLabel(TLabelPrint &document, int repeat, int count)
{
    aLabel = &document;
    // The print loop counts copies below 1 as 1, as it counts records.
    nRepeat = std::max(repeat, 1);
    // The checks and the cap of the print run itself, so the preview refuses what printing
    // refuses, with its reason.
    nCnt = static_cast<int>(document.RunRecordCount(repeat, count));
    PageCnt = PreviewPageCount(nRepeat, nCnt, document.FRowCount, document.FColumnCount);
    idxPage = 0;
    FRenderedPage = -1;
    FRefusal.clear();
    UpdatePaging();
}

void TFmPreview::UpdatePaging()
{
    Action_Next->setEnabled(idxPage < PageCnt - 1);
    Action_Prev->setEnabled(idxPage > 0);
}

int TFmPreview::PageDpi() const
{
    return static_cast<int>(std::lround(FPage.dotsPerMeterX() * 0.0254));
}

void TFmPreview::DrawPaper()
{
    if (!aLabel)
        return;
    RenderPage();
    ShowPage();
}

void TFmPreview::RenderPage()
{
    if (FRenderedPage == idxPage)
        return;
    FRenderedPage = idxPage;
    FRefusal.clear();
    {
        const TScopedErrorSink keep([this](const QString &why) { FRefusal = why; });
        if (RunGuarded([this] { aLabel->Preview(nRepeat, nCnt, FPage, idxPage); }))
            return;
    }
    // Nothing of a refused page is shown: a half-drawn page or the page before would read as
    // this one.
    FPage = QImage();
    // Told once, from the event loop: a request made while the window is being shown reports
    // after the showing, not from inside it.
    QTimer::singleShot(0, this, [why = FRefusal] { RaiseToErrorSink(why); });
}

void TFmPreview::ShowPage()
{
    Label_PageIdx->setText(QStringLiteral("%1/%2").arg(idxPage + 1).arg(PageCnt));
    Label_Scale->setText(QStringLiteral("%1%").arg(Scale));
    if (!FRefusal.isEmpty()) {
        // In place of the page, why there is none, across the page area.
        Image1->setWordWrap(true);
        Image1->setAlignment(Qt::AlignCenter);
        Image1->setText(FRefusal);
        const int width = std::max(ScrollBox1->viewport()->width() - 20, 100);
        Image1->resize(width, Image1->heightForWidth(width));
        return;
    }
    if (FPage.isNull())
        return;
    double w = std::nearbyint(FPage.width() * Scale / 100.0);
    double h = std::nearbyint(FPage.height() * Scale / 100.0);
    if (w * h > kMaxShownPixels) {
        const double shrink = std::sqrt(kMaxShownPixels / (w * h));
        w = std::floor(w * shrink);
        h = std::floor(h * shrink);
    }
    Image1->setPixmap(QPixmap::fromImage(FPage));
    // Placed by the scroll area's alignment: centred across while narrower than the page area.
    Image1->resize(std::max(int(w), 1), std::max(int(h), 1));
}

void TFmPreview::FitToArea()
{
    if (!aLabel)
        return;
    const auto fit = PreviewFitScale(aLabel->FPaperWidth, aLabel->FPaperHeight, aLabel->FRotateAngle, PageDpi(),
                                     aLabel->FDPI, Panel_Client->width(), Panel_Client->height());
    if (fit)
        Scale = *fit;
    AutoScale = true;
    Action_Auto->setChecked(true);
    ShowPage();
}

void TFmPreview::Action_AutoExecute()
{
    if (!aLabel)
        return;
    // The page first: the fit is worked out at the resolution it was rendered at.
    RenderPage();
    FitToArea();
}

void TFmPreview::SetScale(int scale)
{
    Scale = scale;
    AutoScale = false;
    Action_Auto->setChecked(false);
    DrawPaper();
}

void TFmPreview::Action_LargeExecute()
{
    SetScale(PreviewZoomIn(Scale));
}

void TFmPreview::Action_SmallExecute()
{
    SetScale(PreviewZoomOut(Scale));
}

void TFmPreview::Action_PresetExecute(int scale)
{
    SetScale(scale);
}

void TFmPreview::Action_NextExecute()
{
    if (idxPage < PageCnt - 1)
        ++idxPage;
    UpdatePaging();
    DrawPaper();
}

void TFmPreview::Action_PrevExecute()
{
    if (idxPage >= 1)
        --idxPage;
    UpdatePaging();
    DrawPaper();
}

void TFmPreview::Action_PrintExecute()
{
    if (!aLabel)
        return;
    PrintStarted = true;
    aLabel->Print(nRepeat, nCnt, aLabel->OneLabelPerPage());
    accept();
}

void TFmPreview::ToggleWheelMode()
{
    wheelMode = wheelMode == 1 ? 0 : 1;
    const Qt::CursorShape shape = wheelMode == 1 ? Qt::ArrowCursor : Qt::SizeAllCursor;
    ScrollBox1->viewport()->setCursor(shape);
    Image1->setCursor(shape);
}

void TFmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    UpdatePaging();
    if (!aLabel)
        return;
    // Opening the window is the user's request for its first page, fitted to the window. A
    // later showing (restored from the task bar or from minimised, mapped again) shows the
    // page as the user left it: a scale the user chose stays until the user chooses another,
    // and an automatic one follows the window as a resize does.
    if (!FOpened) {
        FOpened = true;
        RenderPage();
        FitToArea();
        return;
    }
    if (AutoScale)
        FitToArea();
}

void TFmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (AutoScale)
        FitToArea();
}

bool TFmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
        ToggleWheelMode();
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        // Whole notches only, whatever the device sends; a tilt (no vertical turn) counts as
        // a turn with Shift.
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint angle = wheel->angleDelta();
        const bool sideways = wheel->modifiers() == Qt::ShiftModifier || angle.y() == 0;
        FWheelRest += angle.y() != 0 ? angle.y() : angle.x();
        const int notches = FWheelRest / 120;
        FWheelRest %= 120;
        RunGuarded([&] {
            for (int i = 0; i < std::abs(notches); ++i) {
                if (wheelMode == 0) {
                    notches > 0 ? Action_LargeExecute() : Action_SmallExecute();
                } else {
                    // One line a notch: down (or right) for a notch towards the user.
                    const int step = notches > 0 ? -1 : 1;
                    ScrollBox1->ScrollLines(sideways ? step : 0, sideways ? 0 : step);
                }
            }
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
