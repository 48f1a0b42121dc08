#pragma once
// Non-repeating batch generation without widgets: a number of new record-table rows, each
// with a code of three prefixes, a counter in a chosen alphabet and three suffixes written
// into one field. The counter goes on from where the last batch stopped, so that batches
// never repeat a code; a batch whose counter would leave the 64-bit range (and wrap onto
// codes already handed out) is refused before any row is written.
#include <QDate>
#include <QString>

class TLabelBatchGenNoRepeat;
class TRecordTable;

// The nine date formats of prefix 2 and suffix 2, in stored order ("week" last).
inline constexpr int kBatchDateFormatCount = 9;
// `date` in the stored format (an unknown index counts as the first, "yyyymmdd"); "week"
// gives the ISO 8601 week number with two digits.
QString BatchDateText(int format, const QDate &date);

enum class TBatchDatePart { Prefix2, Suffix2 };
// The date button: with its switch on, prefix 2 (or suffix 2) becomes today's date in its
// format; with the switch off nothing changes.
void FillBatchDate(TLabelBatchGenNoRepeat &setting, TBatchDatePart part);

// The checks before a batch, in the order the user meets them; the first that fails raises
// EAppError with the localized text. For the custom radix `CharsUsed` becomes its distinct
// characters in ascending order. `shownLength` is the counter length as typed, text that is
// not a number counting as 0. Returns the alphabet.
QString CheckBatchGen(TLabelBatchGenNoRepeat &setting, int shownLength);

struct TBatchGenOutcome {
    qsizetype Appended = 0;
    QString Error; // a failure while appending: the rows before it stay
};
// Checks (raising as CheckBatchGen does, nothing written), then appends `Count` rows with
// the grids refreshed once at the end. `ValueFirst` becomes the value after the last one
// used, also when a row fails (its value is not used again).
TBatchGenOutcome GenerateBatch(TLabelBatchGenNoRepeat &setting, TRecordTable &table);
