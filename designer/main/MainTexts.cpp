#include "designer/main/MainTexts.h"

namespace {

const TTextKey<TMainTexts> kKeys[] = {
    BRX_TEXT_KEY(TMainTexts, FormTitle),
    BRX_TEXT_KEY(TMainTexts, BarButtonFile),
    BRX_TEXT_KEY(TMainTexts, BarButtonEdit),
    BRX_TEXT_KEY(TMainTexts, BarButtonLanguage),
    BRX_TEXT_KEY(TMainTexts, BarButtonApplication),
    BRX_TEXT_KEY(TMainTexts, BarButtonHelp),
    BRX_TEXT_KEY(TMainTexts, ActionNew),
    BRX_TEXT_KEY(TMainTexts, ActionOpen),
    BRX_TEXT_KEY(TMainTexts, ActionSave),
    BRX_TEXT_KEY(TMainTexts, ActionSaveAs),
    BRX_TEXT_KEY(TMainTexts, ActionPrint),
    BRX_TEXT_KEY(TMainTexts, ActionPreview),
    BRX_TEXT_KEY(TMainTexts, ActionExit),
    BRX_TEXT_KEY(TMainTexts, ActionLarger),
    BRX_TEXT_KEY(TMainTexts, ActionSmall),
    BRX_TEXT_KEY(TMainTexts, ActionChinese),
    BRX_TEXT_KEY(TMainTexts, ActionEnglish),
    BRX_TEXT_KEY(TMainTexts, ActionPortugal),
    BRX_TEXT_KEY(TMainTexts, ActionKorean),
    {"Magnification", &TMainTexts::sMsgMagnification},
    {"MsgFileSave", &TMainTexts::sMsgFileSave},
    {"MsgSaveComplete", &TMainTexts::sMsgSaveComplete},
    {"MsgLabelNoCreate", &TMainTexts::sMsgLabelNoCreate},
    {"MsgError", &TMainTexts::sMsgError},
    {"MsgModified", &TMainTexts::sMsgModified},
    {"MsgFile", &TMainTexts::sMsgFile},
    {"MsgNotExist", &TMainTexts::sMsgNotExist},
    {"MsgSureExit", &TMainTexts::sMsgSureExit},
    {"MsgLabelFile", &TMainTexts::sMsgLabelFile},
    {"MsgNotLabelFile", &TMainTexts::sMsgNotLabelFile},
    {"MsgLanguageFileDamaged", &TMainTexts::sMsgLanguageFileDamaged},
};

} // namespace

QString TMainTexts::JoinedWords(const QStringList &pieces)
{
    QString joined;
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (!joined.isEmpty()) {
            const QChar::Script left = joined.back().script();
            const QChar::Script right = piece.front().script();
            if (left != QChar::Script_Han && right != QChar::Script_Han && right != QChar::Script_Hangul &&
                !joined.back().isSpace() && !piece.front().isSpace())
                joined += QLatin1Char(' ');
        }
        joined += piece;
    }
    return joined;
}

BRX_DEFINE_TEXTS(TMainTexts, "Main", kKeys)
