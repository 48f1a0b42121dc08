/*
 * Builds the about box: a bold title, the shortcut lines in a read-only text box, and an OK button
 * that accepts. UpdateMsg fills every text from the language loaded now and can run again after it
 * changes.
 */
#include "designer/dialogs/FmAbout.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/MsgBox.h"
#include "engine/foundation/GLang.h"

TFmAbout::TFmAbout(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *layout = new QVBoxLayout(Client());
    labTitle = new QLabel(Client());
    QFont font = labTitle->font();
    font.setBold(true);
    // The title is 1.3 times the usual size: a 9-point font becomes 11.7 points.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    labTitle->setFont(font);
    labTitle->setWordWrap(true);
    memo = new QPlainTextEdit(Client());
    memo->setReadOnly(true);
    // Read with the keys as well: a caret shows where the focus is.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Long lines scroll instead of breaking, and both bars stay shown whether or not the lines
    // overflow.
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
    return TAboutTexts::BuiltInLines();
}

QStringList TFmAbout::CurrentLines()
{
    return TAboutTexts::CurrentLines();
}

void TFmAbout::UpdateMsg()
{
    const TAboutTexts texts = TAboutTexts::Current();
    setWindowTitle(texts.Caption);
    // The fixed brand, the localised program name, then the version, which carries its own leading
    // space.
    labTitle->setText(QStringLiteral("Brindomex ") + texts.SoftName + sVersion);
    memo->setPlainText(CurrentLines().join(QLatin1Char('\n')));
    // OK's caption follows the interface language, not the "FmAbout" section.
    btOK->setText(OkButtonText(UiLanguageID()));
}
