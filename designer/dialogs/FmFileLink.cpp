/*
 * Offers two buttons, one to associate label files with this program's executable and one to
 * remove that association, each followed by a message in the interface language. UpdateMsg sets
 * the caption and both button texts from the loaded language texts.
 */
#include "designer/dialogs/FmFileLink.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/dialogs/OutputTexts.h"
#include "engine/foundation/GLang.h"
#include "platform/FileAssociation.h"

TFmFileLink::TFmFileLink(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    auto *column = new QVBoxLayout(Client());
    btLink = new QPushButton(Client());
    btUnlink = new QPushButton(Client());
    // Neither button is an auto-default, so pressing Enter does not link or unlink by itself.
    btLink->setAutoDefault(false);
    btUnlink->setAutoDefault(false);
    column->addWidget(btLink);
    column->addWidget(btUnlink);
    ConnectGuarded(btLink, &QPushButton::clicked, this, &TFmFileLink::btLinkClick);
    ConnectGuarded(btUnlink, &QPushButton::clicked, this, &TFmFileLink::btUnlinkClick);
    UpdateMsg();
}

void TFmFileLink::UpdateMsg()
{
    const TFileLinkTexts t = TFileLinkTexts::Current();
    setWindowTitle(t.Caption);
    btLink->setText(t.btLink);
    btUnlink->setText(t.btUnlink);
}

void TFmFileLink::btLinkClick()
{
    // The association points at the executable that is running now.
    LinkLabelFiles(QCoreApplication::applicationFilePath());
    // The texts are read after the change, in the language loaded at that moment.
    const TFileLinkTexts t = TFileLinkTexts::Current();
    ShowMsgLang(t.sMsgLinked, t.sMsgFileLink, UiLanguageID());
}

void TFmFileLink::btUnlinkClick()
{
    UnlinkLabelFiles();
    const TFileLinkTexts t = TFileLinkTexts::Current();
    ShowMsgLang(t.sMsgUnlinked, t.sMsgFileLink, UiLanguageID());
}
