/*
 * Ties the texts of the search work window, its settings dialog and the field picker to their
 * language sections. Each key table pairs struct fields with their keys for BRX_DEFINE_TEXTS.
 * SetSectionList reads list items from the FmSearchSet section for the explanation and the table
 * choice. KnownStems collects the field-row stem of the current language and of each listed
 * language file, so a field name written under one language can still be matched under another.
 */
#include "designer/data/production/SearchTexts.h"

#include "engine/foundation/GLang.h"
#include "engine/foundation/LangList.h"
#include "platform/DataRoot.h"

namespace {

// Named once because both the text definitions and SetSectionList read this section.
const char kSetSection[] = "FmSearchSet";

// clang-format off
using W = TFmSearchWorkTexts;
const TTextKey<W> kWorkKeys[] = {
    BRX_TEXT_KEY(W, Caption),       BRX_TEXT_KEY(W, ActionStart), BRX_TEXT_KEY(W, ActionStop),
    BRX_TEXT_KEY(W, ActionSetting), BRX_TEXT_KEY(W, ActionExit),  BRX_TEXT_KEY(W, Barcode),
    BRX_TEXT_KEY(W, msgErr),        BRX_TEXT_KEY(W, msgErrOpenCom), BRX_TEXT_KEY(W, msgStopWork),
    BRX_TEXT_KEY(W, msgNoMatch),
};

using S = TFmSearchSetTexts;
const TTextKey<S> kSetKeys[] = {
    BRX_TEXT_KEY(S, Caption),     BRX_TEXT_KEY(S, ActionSave),  BRX_TEXT_KEY(S, ActionCancel),
    BRX_TEXT_KEY(S, ActionSelectField), BRX_TEXT_KEY(S, DataTable), BRX_TEXT_KEY(S, SearchField),
    BRX_TEXT_KEY(S, Copies),      BRX_TEXT_KEY(S, EnableCom),   BRX_TEXT_KEY(S, SerialPort),
    BRX_TEXT_KEY(S, Device),
};

using F = TFmFieldSelectTexts;
const TTextKey<F> kFieldKeys[] = {
    BRX_TEXT_KEY(F, Caption), BRX_TEXT_KEY(F, ActionOK), BRX_TEXT_KEY(F, ActionCancel),
    BRX_TEXT_KEY(F, FieldName), BRX_TEXT_KEY(F, Field),
};
// clang-format on

QStringList SetSectionList(const char *key, const QStringList &builtIn, TEmptyLangList whenEmpty)
{
    // whenEmpty is passed through unchanged: the explanation passes Empty, the table choice
    // BuiltIn.
    return LangSectionList(QLatin1String(kSetSection), QLatin1String(key), builtIn, whenEmpty);
}

} // namespace

BRX_DEFINE_TEXTS(TFmSearchWorkTexts, "FmSearchWork", kWorkKeys)
BRX_DEFINE_TEXTS(TFmSearchSetTexts, kSetSection, kSetKeys)
BRX_DEFINE_TEXTS(TFmFieldSelectTexts, "FmFieldSelect", kFieldKeys)

QStringList TFmSearchSetTexts::ExplanationLines()
{
    // The empty QString is a blank line between the three steps and the scanner notes.
    return SetSectionList(
        "Item",
        {QStringLiteral("查询打印工作机制："), QStringLiteral("1. 将扫描到的条码内容在数据表中的对应字段进行查询"),
         QStringLiteral("2. 如果找到对应记录，所有引用该数据表的打印元素的内容会立即改变，并触发打印"),
         QStringLiteral("3. 如果没有找到对应记录，报警提示，不做任何打印作业"), QString(),
         QStringLiteral("键盘口或USB转键盘口的枪，以回车符判断条码是否结束。"),
         QStringLiteral("如果扫描的内容含有多行数据(含有多个回车符)，则需要使用串口的扫描枪。")},
        TEmptyLangList::Empty);
}

QStringList TFmSearchSetTexts::TableItems()
{
    return SetSectionList("TableItem", {QStringLiteral("数据表"), QStringLiteral("数据库表")}, TEmptyLangList::BuiltIn);
}

QStringList TFmFieldSelectTexts::KnownStems()
{
    // Starts from the current language's stem; a file's stem is added only if it is non-empty and
    // not listed yet, so a file repeating the current stem adds nothing.
    QStringList stems{Text(&TFmFieldSelectTexts::Field)};
    for (const char *language : {"CHINESE", "ENGLISH", "PORTUGAL", "KOREAN", "TRADITIONAL"}) {
        const QString path =
            FindDeliveredFile(QStringLiteral("Language/") + TGLang::LanguageFileName(QLatin1String(language)));
        TGLang file;
        if (path.isEmpty() || !file.LoadFile(path))
            continue;
        // A missing key reads as the empty default, so it adds nothing.
        const QString stem = file.Section(QStringLiteral("FmFieldSelect")).Text(QStringLiteral("Field"), QString());
        if (!stem.isEmpty() && !stems.contains(stem))
            stems << stem;
    }
    return stems;
}
