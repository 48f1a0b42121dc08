#include "designer/dialogs/FmImageStore.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

#include "designer/base/SlotGuard.h"
#include "engine/table/ClipArt.h"

namespace {

constexpr int kIconSize = 64;

// The picture drawn at the store's size; the lists keep the SVG text, not a bitmap.
QIcon SvgIcon(const QString &svgText, qreal ratio)
{
    QSvgRenderer renderer(svgText.toUtf8());
    const int side = int(std::nearbyint(kIconSize * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return QIcon(QPixmap::fromImage(image));
}

// Each picture in a cell of the grid; the chosen one is marked over its whole cell, a tint and
// a frame in the highlight colour, so the choice is seen at a glance (the view's own mark was a
// short bar under the icon, where a caption would go). The colour is the active one even while
// the categories have the focus: the choice is what OK returns.
class TPictureCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {kCellSize, kCellSize}; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        painter->save();
        if (option.state & QStyle::State_Selected) {
            const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
            QColor tint = highlight;
            tint.setAlpha(kTintAlpha);
            painter->fillRect(cell, tint);
            painter->setPen(QPen(highlight, kFrameWidth));
            painter->setBrush(Qt::NoBrush);
            const int inset = kFrameWidth / 2;
            painter->drawRect(cell.adjusted(inset, inset, -inset - 1, -inset - 1));
        }
        QRect place(QPoint(), option.decorationSize);
        place.moveCenter(cell.center());
        index.data(Qt::DecorationRole).value<QIcon>().paint(painter, place);
        painter->restore();
    }
    static constexpr int kCellSize = kIconSize + 14;
    static constexpr int kFrameWidth = 3;
    static constexpr int kTintAlpha = 64;
};

} // namespace

TFmImageStore::TFmImageStore(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    setObjectName(QStringLiteral("FmImageStore"));
    CreateControls();
    ConnectEvents();
    UpdateMsg();
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.6);
    ChooseCategory(0);
}

void TFmImageStore::CreateControls()
{
    auto *layout = new QVBoxLayout(Client());
    auto *lists = new QHBoxLayout;
    lstCategory = new QListWidget(Client());
    lstCategory->setObjectName(QStringLiteral("lstCategory"));
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    for (int row = 0; row < kClipArtListCount; ++row)
        lstCategory->addItem(new QListWidgetItem(folder, QString()));
    lstPicture = new QListWidget(Client());
    lstPicture->setObjectName(QStringLiteral("lstPicture"));
    lstPicture->setViewMode(QListView::IconMode);
    lstPicture->setIconSize(QSize(kIconSize, kIconSize));
    lstPicture->setGridSize(QSize(TPictureCellDelegate::kCellSize + 2, TPictureCellDelegate::kCellSize + 2));
    lstPicture->setItemDelegate(new TPictureCellDelegate(lstPicture));
    lstPicture->setResizeMode(QListView::Adjust);
    lstPicture->setMovement(QListView::Static);
    lists->addWidget(lstCategory);
    lists->addWidget(lstPicture, 1);
    layout->addLayout(lists, 1);

    auto *bar = new QHBoxLayout;
    btnSelectFile = new QPushButton(Client());
    btnSelectFile->setObjectName(QStringLiteral("btnSelectFile"));
    btnSelectFile->setAutoDefault(false);
    bar->addWidget(btnSelectFile);
    bar->addStretch();
    btnOK = new QPushButton(Client());
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(Client());
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    layout->addLayout(bar);
}

void TFmImageStore::ConnectEvents()
{
    QObject::connect(lstCategory, &QListWidget::currentRowChanged, this,
                     Guarded([this](int row) { ChooseCategory(row); }));
    ConnectGuarded(lstPicture, &QListWidget::currentRowChanged, this, &TFmImageStore::ChoosePicture);
    QObject::connect(lstPicture, &QListWidget::itemDoubleClicked, this, Guarded([this] {
                         ChoosePicture();
                         done(mrOk);
                     }));
    QObject::connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    QObject::connect(btnCancel, &QPushButton::clicked, this, &TFmImageStore::reject);
    QObject::connect(btnSelectFile, &QPushButton::clicked, this, [this] { done(mrYes); });
}

void TFmImageStore::UpdateMsg()
{
    const TImageStoreTexts texts = TImageStoreTexts::Current();
    setWindowTitle(texts.Caption);
    btnOK->setText(texts.ActionOK);
    btnCancel->setText(texts.ActionCancel);
    btnSelectFile->setText(texts.ActionSelectFile);
    for (int row = 0; row < lstCategory->count(); ++row)
        lstCategory->item(row)->setText(texts.Category(row));
    // The categories are as wide as their longest name in this language.
    lstCategory->setFixedWidth(lstCategory->sizeHintForColumn(0) + 2 * lstCategory->frameWidth() +
                               lstCategory->verticalScrollBar()->sizeHint().width());
}

void TFmImageStore::ChooseCategory(int row)
{
    if (row < 0 || row >= kClipArtListCount)
        return;
    FCategory = row;
    {
        // Refilling must not report each passing selection as a choice.
        const QSignalBlocker quiet(lstPicture);
        const QSignalBlocker quietCategory(lstCategory);
        lstCategory->setCurrentRow(row);
        lstPicture->clear();
        const qreal ratio = devicePixelRatioF();
        for (const TSvgIcon &icon : SVGIconImageList(row + 1)) {
            auto *item = new QListWidgetItem(SvgIcon(icon.SvgText, ratio), QString());
            item->setData(Qt::UserRole, icon.SvgText);
            item->setToolTip(icon.IconName);
            lstPicture->addItem(item);
        }
        lstPicture->setCurrentRow(lstPicture->count() > 0 ? 0 : -1);
    }
    ChoosePicture();
}

void TFmImageStore::ChoosePicture()
{
    if (const QListWidgetItem *item = lstPicture->currentItem())
        sSvgText = item->data(Qt::UserRole).toString();
}

void TFmImageStore::reject()
{
    done(mrCancel);
}

void TFmImageStore::showEvent(QShowEvent *event)
{
    UpdateMsg();
    TQuibForm::showEvent(event);
}
