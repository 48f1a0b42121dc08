/*
 * Keeps the about box's caption and program name under section "FmAbout", and reads the shortcut
 * lines from that section's "Item" entries, or the built-in lines when the section is absent.
 */
#include "designer/dialogs/AboutTexts.h"

#include "engine/foundation/GLang.h"

namespace {

const TTextKey<TAboutTexts> kKeys[] = {
    BRX_TEXT_KEY(TAboutTexts, Caption),
    BRX_TEXT_KEY(TAboutTexts, SoftName),
};

// One name for the key list and the item lookup, so both read the same section.
const char kSection[] = "FmAbout";

} // namespace

BRX_DEFINE_TEXTS(TAboutTexts, kSection, kKeys)

QStringList TAboutTexts::BuiltInLines()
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

QStringList TAboutTexts::CurrentLines()
{
    const TXmlNode section = CurrentLang().FindNode(QLatin1String(kSection));
    if (section.IsNull())
        return BuiltInLines();
    QStringList lines;
    section.vecGetSonStrList(QStringLiteral("Item"), &lines);
    return lines;
}
