#include "designer/dialogs/FmAbout.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/MsgBox.h"
#include "engine/foundation/GLang.h"

namespace {

const TTextKey<TAboutTexts> kKeys[] = {
    BRX_TEXT_KEY(TAboutTexts, Caption),
    BRX_TEXT_KEY(TAboutTexts, SoftName),
};

const char kSection[] = "FmAbout";

} // namespace

BRX_DEFINE_TEXTS(TAboutTexts, kSection, kKeys)

TFmAbout::TFmAbout(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *layout = new QVBoxLayout(Client());
    labTitle = new QLabel(Client());
    QFont font = labTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    labTitle->setFont(font);
    labTitle->setWordWrap(true);
    memo = new QPlainTextEdit(Client());
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btOK = new QPushButton(Client());
    btOK->setDefault(true);
    layout->addWidget(labTitle);
    layout->addWidget(memo, 1);
    layout->addWidget(btOK, 0, Qt::AlignRight);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    UpdateMsg();
}

QStringList TFmAbout::BuiltInLines()
{
    // clang-format off
    return {QStringLiteral("常用快捷键："),
            QStringLiteral("    1. 多选：Ctrl/Shift + 鼠标单击"),
            QStringLiteral("    2. 全选：Ctrl + A"),
            QStringLiteral("    3. 删除：Del"),
            QStringLiteral("    4. 复制：Ctrl + C"),
            QStringLiteral("    5. 移动：上下左右键")};
    // clang-format on
}

QStringList TFmAbout::CurrentLines()
{
    const TXmlNode section = CurrentLang().FindNode(QLatin1String(kSection));
    if (section.IsNull())
        return BuiltInLines();
    QStringList lines;
    section.vecGetSonStrList(QStringLiteral("Item"), &lines);
    return lines;
}

void TFmAbout::UpdateMsg()
{
    const TAboutTexts texts = TAboutTexts::Current();
    setWindowTitle(texts.Caption);
    labTitle->setText(QStringLiteral("Brindomex ") + texts.SoftName + sVersion);
    memo->setPlainText(CurrentLines().join(QLatin1Char('\n')));
    btOK->setText(OkButtonText(UiLanguageID()));
}
