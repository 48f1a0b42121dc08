/*
 * Holds the fixed table of type sizes and turns a row into list text: the name in the language
 * section "FontSize", with the built-in name as fallback, then blanks, then the points.
 * FontSizeRowOf is the range check that callers run before FontSizeRow, which indexes the table
 * directly.
 */
#include "designer/frames/FontSizeList.h"

#include <algorithm>

namespace {

// Han, Hangul, Hiragana and Katakana characters count as two columns when the row text is padded.
bool IsWideCharacter(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hangul || script == QChar::Script_Hiragana ||
           script == QChar::Script_Katakana;
}

// clang-format off
const TFontSizeRow kRows[kFontSizeRowCount] = {
    {u"一英寸", "72",    TFixed::FromRaw(253050)},
    {u"大特号", "63",    TFixed::FromRaw(221420)},
    {u"特号",   "54",    TFixed::FromRaw(189790)},
    {u"初号",   "42",    TFixed::FromRaw(147610)},
    {u"小初",   "36",    TFixed::FromRaw(126530)},
    {u"大一",   "31.5",  TFixed::FromRaw(110710)},
    {u"一号",   "28",    TFixed::FromRaw(98410)},
    {u"二号",   "21",    TFixed::FromRaw(73810)},
    {u"小二",   "18",    TFixed::FromRaw(63260)},
    {u"三号",   "16",    TFixed::FromRaw(56230)},
    {u"四号",   "14",    TFixed::FromRaw(49200)},
    {u"小四",   "12",    TFixed::FromRaw(42180)},
    {u"五号",   "10.5",  TFixed::FromRaw(36900)},
    {u"小五",   "9",     TFixed::FromRaw(31630)},
    {u"六号",   "8",     TFixed::FromRaw(28120)},
    {u"小六",   "6.875", TFixed::FromRaw(24160)},
    {u"七号",   "5.25",  TFixed::FromRaw(18450)},
    {u"八号",   "4.5",   TFixed::FromRaw(15810)},
};
// clang-format on

const char *const kNameKeys[kFontSizeRowCount] = {
    "Name0", "Name1",  "Name2",  "Name3",  "Name4",  "Name5",  "Name6",  "Name7",  "Name8",
    "Name9", "Name10", "Name11", "Name12", "Name13", "Name14", "Name15", "Name16", "Name17",
};
const QLatin1StringView kNameSection("FontSize");

} // namespace

// Keys and built-in names are appended in row order, so the nth key names the nth size.
TTextSection FontSizeNameKeys()
{
    TTextSection section{kNameSection, {}, {}};
    for (int row = 0; row < kFontSizeRowCount; ++row) {
        section.Keys << QLatin1String(kNameKeys[row]);
        section.BuiltIn << QString::fromUtf16(kRows[row].Name);
    }
    return section;
}

// There is no range check here: row must already lie in 0 to 17.
const TFontSizeRow &FontSizeRow(int row)
{
    return kRows[row];
}

QString FontSizeRowText(int row)
{
    const QString name =
        LocalText(kNameSection, QLatin1StringView(kNameKeys[row]), QString::fromUtf16(kRows[row].Name));
    // The points line up behind names of up to three wide characters (a wide character takes
    // two blanks' room); a longer name gets one blank.
    int width = 0;
    for (const QChar c : name)
        width += IsWideCharacter(c) ? 2 : 1;
    // For example "一英寸" is 6 wide and gets 1 blank, and "特号" is 4 wide and gets 3; a Latin name of
    // 6 or more letters still gets 1.
    const QString blanks(std::max(1, 7 - width), QLatin1Char(' '));
    return name + blanks + QLatin1String(kRows[row].Points);
}

std::optional<int> FontSizeRowOf(int index)
{
    // A stored index within range is the row itself.
    if (index < 0 || index >= kFontSizeRowCount)
        return std::nullopt;
    return index;
}
