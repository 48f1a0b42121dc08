/*
 * Checks a batch setting and appends rows to a record table, each row's code being the three
 * prefixes, the counter left-filled to `SNLen` with the alphabet's first character, and the three
 * suffixes. GenerateBatch first calls CheckBatchGen for the alphabet, then StartNumber and
 * CheckRange, so a refused batch writes no row. The loop builds each code from the current value
 * before advancing it, and the setting's `ValueFirst` is left holding the next value. The date
 * helpers fill prefix 2 or suffix 2 on their own.
 */
#include "data/serial/BatchGeneration.h"

#include <array>
#include <limits>

#include "data/serial/BatchGenTexts.h"
#include "data/table/ControlsHeld.h"
#include "engine/binding/LabelBinding.h"
#include "engine/binding/LabelSN.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/Utils.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"

namespace {

// Qt's patterns for the stored formats; months are "MM" to Qt.
const std::array<QLatin1StringView, kBatchDateFormatCount - 1> kDatePatterns = {
    QLatin1StringView("yyyyMMdd"), QLatin1StringView("MMddyyyy"), QLatin1StringView("ddMMyyyy"),
    QLatin1StringView("yyMMdd"),   QLatin1StringView("MMddyy"),   QLatin1StringView("ddMMyy"),
    QLatin1StringView("MMdd"),     QLatin1StringView("ddMM"),
};
// The last index is the one format without a Qt pattern, which is why kDatePatterns holds one
// entry fewer than the count.
constexpr int kWeekFormat = kBatchDateFormatCount - 1;

[[noreturn]] void Refuse(QString TBatchGenTexts::*text)
{
    // Being [[noreturn]], it lets StartNumber end in its catch block without a return.
    throw EAppError(TBatchGenTexts::Text(text));
}

qsizetype CodePointCount(const QString &text)
{
    // Counts code points, not UTF-16 units, so a character outside the BMP counts as one.
    return text.toUcs4().size();
}

// The counter's text left-filled to `length` characters; a longer value stays whole.
QString Padded(const QString &value, const QString &fill, int length)
{
    // For example, value "7" with fill "0" and length 4 gives "0007", and "12345" with length 4
    // gives "12345".
    QString padded;
    for (qsizetype n = CodePointCount(value); n < length; ++n)
        padded += fill;
    return padded + value;
}

// The counter's number; a value too long for 64 bits is the same refusal as a batch that
// would run past them.
quint64 StartNumber(const QString &value, const QString &alphabet)
{
    try {
        // Any EAppError from the conversion becomes the overflow refusal.
        return GetSNValue(value, alphabet);
    } catch (const EAppError &) {
        Refuse(&TBatchGenTexts::sMsgValueOverflow);
    }
}

// The batch may not take the counter below 0 or past 2^64 - 1, nor the value the next
// batch starts from: either would wrap onto codes already handed out.
void CheckRange(quint64 start, qint64 step, int count)
{
    // A count of zero or less appends nothing, so there is no range to check.
    if (count <= 0)
        return;
    // 128 bits hold any 64-bit start plus any step times an int count. For example, start 10, step
    // -3 and count 4 give end -2, which is refused.
    const __int128 end = static_cast<__int128>(start) + static_cast<__int128>(step) * count;
    if (end < 0 || end > static_cast<__int128>(std::numeric_limits<quint64>::max()))
        Refuse(&TBatchGenTexts::sMsgValueOverflow);
}

} // namespace

QString BatchDateText(int format, const QDate &date)
{
    if (format == kWeekFormat)
        return QStringLiteral("%1").arg(date.weekNumber(), 2, 10, QLatin1Char('0'));
    const bool known = format >= 0 && format < kWeekFormat;
    // An index outside the table falls back to pattern 0.
    return date.toString(kDatePatterns[static_cast<size_t>(known ? format : 0)]);
}

void FillBatchDate(TLabelBatchGenNoRepeat &setting, TBatchDatePart part)
{
    const bool prefix = part == TBatchDatePart::Prefix2;
    // Only a switch value of exactly 1 fills the part.
    if ((prefix ? setting.IsDate1 : setting.IsDate2) != 1)
        return;
    const QString text = BatchDateText(prefix ? setting.DateFmt1 : setting.DateFmt2, CurrentDateTime().date());
    (prefix ? setting.Prefix2 : setting.Suffix2) = text;
}

QString CheckBatchGen(TLabelBatchGenNoRepeat &setting, int shownLength)
{
    QString alphabet;
    if (setting.Style == 4) {
        const QString chars = Trim(setting.CharsUsed).toString();
        if (chars.isEmpty())
            Refuse(&TBatchGenTexts::sMsgCharacterCannotEmpty);
        // The deduplicated alphabet is written back into `CharsUsed`.
        alphabet = UniqueSortedChars(chars);
        if (CodePointCount(alphabet) < 2)
            Refuse(&TBatchGenTexts::sMsgCharacterNum2);
        setting.CharsUsed = alphabet;
    } else {
        alphabet = SNAlphabet(setting.Style, setting.CharsUsed);
    }
    const QString value = Trim(setting.ValueFirst).toString();
    if (value.isEmpty())
        Refuse(&TBatchGenTexts::sMsgCurValueCannotEmpty);
    // Compared as UCS-4, so a surrogate pair matches only as a whole character.
    const QList<uint> allowed = alphabet.toUcs4();
    for (const uint c : value.toUcs4()) {
        if (!allowed.contains(c))
            Refuse(&TBatchGenTexts::sMsgCurValueError);
    }
    if (setting.ValueStep == 0)
        Refuse(&TBatchGenTexts::sMsgStepCannotEmpty);
    if (shownLength < CodePointCount(value))
        Refuse(&TBatchGenTexts::sMsgLengthError);
    return alphabet;
}

TBatchGenOutcome GenerateBatch(TLabelBatchGenNoRepeat &setting, TRecordTable &table)
{
    const QString alphabet = CheckBatchGen(setting, setting.SNLen);
    QString current = Trim(setting.ValueFirst).toString();
    CheckRange(StartNumber(current, alphabet), setting.ValueStep, setting.Count);

    // The alphabet is non-empty here, since the non-empty value passed the alphabet check. A first
    // character that is a surrogate pair takes two units.
    const QString fill = alphabet.left(alphabet.at(0).isHighSurrogate() ? 2 : 1);
    // For example, FieldIndex 0 names "field1".
    const QString field = QStringLiteral("field%1").arg(setting.FieldIndex + 1);
    const QString before = setting.Prefix1 + setting.Prefix2 + setting.Prefix3;
    const QString after = setting.Suffix1 + setting.Suffix2 + setting.Suffix3;

    TBatchGenOutcome outcome;
    // Held for the rest of the function and released on return, after the last row.
    const TControlsHeld held(table);
    try {
        const int target = table.FieldIndex(field);
        for (int i = 0; i < setting.Count; ++i) {
            const QString code = before + Padded(current, fill, setting.SNLen) + after;
            // The code above used the value before this step, so the first row carries the
            // starting value.
            current = AddSNValue(current, setting.ValueStep, alphabet);
            table.Append();
            table.SetString(target, code);
            table.Post();
            ++outcome.Appended;
        }
    } catch (const EAppError &error) {
        // A row still being inserted is dropped, while rows already posted stay.
        if (table.State() == TTableState::Insert)
            table.Cancel();
        outcome.Error = error.Message();
    }
    // Zero has no digits of its own; keep it as the fill character so the next batch can
    // start from it.
    setting.ValueFirst = current.isEmpty() ? fill : current;
    return outcome;
}
