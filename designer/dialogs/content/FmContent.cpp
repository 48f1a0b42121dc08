#include "designer/dialogs/content/FmContent.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "designer/base/DocumentCommit.h"
#include "designer/base/SlotGuard.h"
#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"

namespace {

// The text every new item starts with; the editor shows it as an empty memo.
const QLatin1StringView kNewItemText("1234567890");

bool IsContentItem(const TLabelItem &item)
{
    const QString name = item.ClassName();
    return name == QLatin1String("TLabelText") || name == QLatin1String("TLabelBar1D") ||
           name == QLatin1String("TLabelBar2D");
}

} // namespace

TFmContent::TFmContent(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    setObjectName(QStringLiteral("FmContent"));
    CreateControls();
    ConnectEvents();
}

void TFmContent::CreateControls()
{
    const TContentTexts &t = FTexts;
    setWindowTitle(t.Caption);
    auto *layout = new QVBoxLayout(Client());
    auto *buttons = new QGridLayout;
    const struct {
        QPushButton *TFmContent::*button;
        const QString &text;
    } rows[] = {
        {&TFmContent::btSelectControlChar, t.btSelectControlChar},
        {&TFmContent::btInsertDate, t.btInsertDate},
        {&TFmContent::btInsertPara, t.btInsertPara},
        {&TFmContent::btInsertSN, t.btInsertSN},
        {&TFmContent::btInsertTableField, t.btInsertTableField},
        {&TFmContent::btInsertSqlField, t.btInsertSqlField},
        {&TFmContent::btInsertSysVar, t.btInsertSysVar},
        {&TFmContent::btInsertTxt, t.btInsertTxt},
    };
    int i = 0;
    for (const auto &row : rows) {
        auto *button = new QPushButton(row.text, Client());
        button->setAutoDefault(false);
        this->*row.button = button;
        buttons->addWidget(button, i / 4, i % 4);
        ++i;
    }
    layout->addLayout(buttons);
    txtText = new QPlainTextEdit(Client());
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setTabChangesFocus(false); // tab characters belong to the content
    layout->addWidget(txtText, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    btOK = new QPushButton(t.btOK, Client());
    btCancel = new QPushButton(t.btCancel, Client());
    btOK->setAutoDefault(false); // Enter is a line break in the memo
    btCancel->setAutoDefault(false);
    bar->addWidget(btOK);
    bar->addWidget(btCancel);
    layout->addLayout(bar);
}

void TFmContent::ConnectEvents()
{
    const auto insertOn = [this](QPushButton *button, std::function<TPick()> picker) {
        QObject::connect(button, &QPushButton::clicked, this, Guarded([this, picker] { Insert(picker); }));
    };
    // The pickers over the item's document; without one there is nothing to list.
    const auto onDoc = [this](TPick (*pick)(TLabelPrint &)) {
        return [this, pick] { return FItem && FItem->Owner() ? pick(*FItem->Owner()) : TPick(); };
    };
    insertOn(btSelectControlChar, SelectControlCharExpr);
    insertOn(btInsertDate, SelectDateTimeExpr);
    insertOn(btInsertPara, onDoc([](TLabelPrint &d) { return SelectParaExpr(d); }));
    insertOn(btInsertSN, onDoc([](TLabelPrint &d) { return SelectSNExpr(d); }));
    insertOn(btInsertTableField, SelectTableFieldExpr);
    insertOn(btInsertSqlField, onDoc(SelectSqlFieldExpr));
    insertOn(btInsertSysVar, SelectSysVarExpr);
    insertOn(btInsertTxt, SelectTxtFieldExpr);
    ConnectGuarded(btOK, &QPushButton::clicked, this, &TFmContent::Ok);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFmContent::SetObj(TLabelItem &item, TDesignEvents *events)
{
    FItem = &item;
    FEvents = events;
    if (IsContentItem(item))
        txtText->setPlainText(item.Text() == kNewItemText ? QString() : item.Text());
    // The user came to type: the focus is in the text, behind what is there, never on a
    // button that Space would press.
    txtText->moveCursor(QTextCursor::End);
    txtText->setFocus();
}

void TFmContent::Insert(const std::function<TPick()> &picker)
{
    const TPick pick = picker();
    // Chosen or cancelled, the keyboard goes back to the text: left on the insert button,
    // typing would go nowhere and Space would open the picker again.
    txtText->setFocus(Qt::OtherFocusReason);
    if (pick.Cancelled)
        return;
    QTextCursor cursor = txtText->textCursor();
    const int at = cursor.selectionStart();
    QString text = txtText->toPlainText();
    text.insert(at, pick.Text);
    txtText->setPlainText(text);
    cursor = txtText->textCursor();
    cursor.setPosition(at + int(pick.Text.size()));
    txtText->setTextCursor(cursor);
}

void TFmContent::Ok()
{
    const QString text = txtText->toPlainText();
    if (text.isEmpty())
        throw EAppError(FTexts.sMsgContentCannotEmpty);
    if (FItem && FItem->Owner() && IsContentItem(*FItem)) {
        TLabelItem *item = FItem;
        // One step: the new text and, for an auto-sized text, the box the commit fits to it.
        CommitChange(*FItem->Owner(), FEvents, cfTexts, [item, &text](TLabelPrint &) { item->SetText(text); });
    }
    accept();
}
