/*
 * Holds a fixed table of label templates, each with a Chinese and an English name, ten lengths and
 * counts, and two flags. PaperTemplate looks a record up with its index clamped into the table.
 * The printer name decides which part of the table is offered: the printer IsQuedlinoPrinter
 * matches gets the records from kQuedlinoFirstRecord to the end, and every other printer gets
 * those before it. TemplateNames lists the names of that part, in Chinese or with the English
 * names localised through LocalTemplateName.
 */
#include "designer/dialogs/PaperTemplates.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <utility>

#include "designer/dialogs/PaperPropertyTexts.h"

namespace {

// Lengths in ten-thousandths of a millimetre, as the document keeps them. The rows are kept
// as delivered, oddities included (row 23's English name, row 36's sizes against its names).
// clang-format off
const std::array<TPaperTemplate, kPaperTemplateCount> kTemplates = {{
    {u"选择标签规格", u"Select", 800000, 600000, 760000, 600000, 20000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 23*16 4列", u"Roll label - 23*16 4", 1020000, 160000, 230000, 160000, 20000, 0, 4, 1, 20000, 0, false, false},
    {u"卷筒标签 - 50*50", u"Roll label - 50*50", 550000, 500000, 500000, 500000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 90*60", u"Roll label - 90*60", 950000, 600000, 900000, 600000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 30*20 2列", u"Roll label - 30*20 2列", 660000, 200000, 300000, 200000, 20000, 0, 2, 1, 20000, 0, false, false},
    {u"卷筒标签 - 30*20 3列", u"Roll label - 30*20 3列", 980000, 200000, 300000, 200000, 20000, 0, 3, 1, 20000, 0, false, false},
    {u"卷筒标签 - 30*20", u"Roll label - 30*20", 340000, 200000, 300000, 200000, 20000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 60*30", u"Roll label - 60*30", 650000, 300000, 600000, 300000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 60*40", u"Roll label - 60*40", 650000, 400000, 600000, 400000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 60*60", u"Roll label - 60*60", 650000, 600000, 600000, 600000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 60*90", u"Roll label - 60*90", 650000, 900000, 600000, 900000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 70*50", u"Roll label - 70*50", 750000, 500000, 700000, 500000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 50*30", u"Roll label - 50*30", 550000, 300000, 500000, 300000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 75*60", u"Roll label - 75*60", 800000, 600000, 750000, 600000, 25000, 0, 1, 1, 0, 0, false, false},
    {u"卷筒标签 - 35*25 2列", u"Roll label - 35*25 2列", 760000, 250000, 350000, 250000, 20000, 0, 2, 1, 20000, 0, false, false},
    {u"------A4纸矩形标签------", u"------A4 label------", 2100000, 2970000, 2100000, 2970000, 0, 0, 1, 1, 0, 0, false, false},
    {u"A4纸2枚标签 - 200*145", u"A4 1*2 - 200*145", 2100000, 2970000, 2000000, 1450000, 50000, 25000, 1, 2, 0, 20000, false, false},
    {u"A4纸4枚标签 - 100*145", u"A4 2*2 - 100*145", 2100000, 2970000, 1000000, 1450000, 40000, 25000, 2, 2, 20000, 20000, false, false},
    {u"A4纸6枚标签 - 100*90", u"A4 2*3 - 100*90", 2100000, 2970000, 1000000, 900000, 40000, 115000, 2, 3, 20000, 20000, false, false},
    {u"A4纸8枚标签 - 100*70", u"A4 2*4 - 100*70", 2100000, 2970000, 1000000, 700000, 40000, 55000, 2, 4, 20000, 20000, false, false},
    {u"A4纸10枚标签 - 100*55", u"A4 2*5 - 100*55", 2100000, 2970000, 1000000, 550000, 40000, 70000, 2, 5, 20000, 20000, false, false},
    {u"A4纸15枚标签 - 65*55", u"A4 3*5 - 65*55", 2100000, 2970000, 650000, 550000, 55000, 70000, 3, 5, 20000, 20000, false, false},
    {u"A4纸18枚标签 - 100*30", u"A4 2*9 - 100*30", 2100000, 2970000, 1000000, 300000, 40000, 55000, 2, 9, 20000, 20000, false, false},
    {u"A4纸21枚标签 - 65*40", u"A4纸 3*7 - 65*40", 2100000, 2970000, 650000, 400000, 55000, 25000, 3, 7, 20000, 20000, false, false},
    {u"A4纸28枚标签 - 50*40", u"A4 4*7 - 50*40", 2100000, 2970000, 500000, 400000, 20000, 25000, 4, 7, 20000, 20000, false, false},
    {u"A4纸36枚标签 - 50*30", u"A4 4*9 - 50*30", 2100000, 2970000, 500000, 300000, 20000, 55000, 4, 9, 20000, 20000, false, false},
    {u"自定义", u"Custom", 2100000, 2970000, 500000, 300000, 20000, 55000, 4, 9, 20000, 20000, false, false},
    {u"6 mm", u"6 mm", 200000, 60000, 200000, 60000, 0, 0, 1, 1, 0, 0, true, false},
    {u"10 mm", u"10 mm", 200000, 100000, 200000, 100000, 0, 0, 1, 1, 0, 0, true, false},
    {u"12 mm", u"12 mm", 200000, 120000, 200000, 120000, 0, 0, 1, 1, 0, 0, true, false},
    {u"14 mm", u"14 mm", 200000, 140000, 200000, 140000, 0, 0, 1, 1, 0, 0, true, false},
    {u"18 mm", u"18 mm", 200000, 180000, 200000, 180000, 0, 0, 1, 1, 0, 0, true, false},
    {u"24 mm", u"24 mm", 200000, 240000, 200000, 240000, 0, 0, 1, 1, 0, 0, true, false},
    {u"25.4 mm", u"25.4 mm", 200000, 254000, 200000, 254000, 0, 0, 1, 1, 0, 0, true, false},
    {u"F型 38 * 25 mm", u"Type F 38 * 25 mm", 380000, 250000, 380000, 250000, 0, 0, 1, 1, 0, 0, false, false},
    {u"24mm/24RZT", u"24 mm / 24 RZT", 155000, 100000, 155000, 100000, 0, 0, 1, 1, 0, 0, true, false},
    {u"模切型 25.4 * 19 mm", u"Die cut 25.4 * 57.1 mm", 175000, 245000, 175000, 245000, 0, 13000, 1, 1, 0, 0, false, false},
    {u"模切型 25 * 50 mm", u"Die cut 25 * 50 mm", 500000, 250000, 500000, 250000, 0, 13000, 1, 1, 0, 0, false, false},
    {u"模切型 25 * 75 mm", u"Die cut 25 * 75 mm", 750000, 250000, 750000, 250000, 0, 13000, 1, 1, 0, 0, false, false},
}};
// clang-format on

} // namespace

const TPaperTemplate &PaperTemplate(int record)
{
    // The clamp makes at() unable to throw: -5 gives record 0, and any index past the end gives
    // the last record.
    return kTemplates.at(std::size_t(std::clamp(record, 0, kPaperTemplateCount - 1)));
}

bool IsQuedlinoPrinter(const QString &printerName)
{
    // The match is exact and case-sensitive.
    return printerName == QLatin1String("QuedlinoPrinter");
}

int FirstTemplateRecord(const QString &printerName)
{
    // Index 0 for every other printer, so its list starts at the table's first record.
    return IsQuedlinoPrinter(printerName) ? kQuedlinoFirstRecord : 0;
}

int TemplateCount(const QString &printerName)
{
    // The two parts together cover the table once without overlap. Other printers get records 0 to
    // kQuedlinoFirstRecord - 1, and the matched printer gets the remaining kPaperTemplateCount -
    // kQuedlinoFirstRecord records.
    return IsQuedlinoPrinter(printerName) ? kPaperTemplateCount - kQuedlinoFirstRecord : kQuedlinoFirstRecord;
}

namespace {

// The English names carry a few Chinese words; each becomes the chosen language's word. A
// word in letters is set apart from the number before it ("2 columns"); Chinese and Korean
// words follow it directly ("2列", "2열").
QString LocalTemplateName(QString name)
{
    // The texts are read on each call, so the names follow a language change.
    const TPaperPropertyTexts texts = TPaperPropertyTexts::Current();
    const std::pair<QStringView, const QString &> words[] = {{u"列", texts.TemplateColumns},
                                                             {u"纸", texts.TemplatePaper}};
    for (const auto &[chinese, local] : words) {
        // Only the first occurrence of each word is replaced.
        const qsizetype at = name.indexOf(chinese);
        // An empty translation leaves the Chinese word as it stands.
        if (at < 0 || local.isEmpty())
            continue;
        const QChar::Script script = local.front().script();
        // A space is added only after a character that is not a space, and never at the start of
        // the name. For "Roll label - 30*20 2列" with a Latin word such as "columns", the result is
        // "2 columns"; with a Han or Hangul word the word follows the digit directly.
        const bool apart =
            at > 0 && !name.at(at - 1).isSpace() && script != QChar::Script_Han && script != QChar::Script_Hangul;
        // chinese.size() is the length of the word being replaced, so only that word is removed.
        name.replace(at, chinese.size(), apart ? QLatin1Char(' ') + local : local);
    }
    return name;
}

} // namespace

QStringList TemplateNames(const QString &printerName, bool chinese)
{
    QStringList names;
    const int first = FirstTemplateRecord(printerName);
    // i counts within the offered part and first shifts it into the table, so names come out in
    // table order.
    for (int i = 0; i < TemplateCount(printerName); ++i) {
        const TPaperTemplate &t = PaperTemplate(first + i);
        // Chinese names are used as stored; only the English names go through the word
        // replacement.
        names << (chinese ? QString::fromUtf16(t.NameCn) : LocalTemplateName(QString::fromUtf16(t.NameEn)));
    }
    return names;
}
