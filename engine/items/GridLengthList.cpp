/*
 * Converts grid row heights and column widths between lists of fixed-point millimetre lengths and
 * comma-joined text. JoinLengthList always writes with the C locale, so "." is the only decimal
 * mark. ParseLengthList accepts a list only when every piece is a bounded length. ReadLengthList
 * never fails: it first tries TCommaRecovery, a bounded backtracking search that merges whole
 * pieces with the fraction pieces after them, and otherwise reads each piece on its own.
 */
#include "engine/items/GridLengthList.h"

#include <QLocale>
#include <QStringList>
#include <cstdlib>

namespace {

// Lists written under a decimal-comma locale: the extent stored beside the list can differ
// from the sum of the entries by their rounding to four decimals (equal rows, scaled rows).
const TFixed kRecoveryTolerance = TFixed::FromRaw(500); // 0.05 mm
// Upper bound on the search for such a list; beyond it the list is read as it stands.
constexpr int kRecoverySteps = 100000;

bool ParsePiece(const QString &piece, TFixed *value)
{
    bool ok = false;
    const TFixed v = StrToFixed(piece.trimmed(), &ok);
    // The bound of ±kMaxGridEntry per entry, with at most kMaxGridLines entries, is what keeps
    // SumLengths from overflowing.
    if (!ok || v > kMaxGridEntry || v < -kMaxGridEntry)
        return false;
    *value = v;
    return true;
}

TFixed LenientPiece(const QString &piece)
{
    TFixed value;
    return ParsePiece(piece, &value) ? value : TFixed();
}

bool IsWholeForm(const QString &piece)
{
    const QString t = piece.trimmed();
    // A leading "-" is allowed, but "-" alone is rejected by the size check below.
    qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The decimals of a shortest form: one to four digits, no trailing zero.
bool IsFractionForm(const QString &piece)
{
    if (piece.isEmpty() || piece.size() > 4 || piece.endsWith(QLatin1Char('0')))
        return false;
    for (QChar c : piece) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Depth-first search for the pairs of pieces that were one value with a decimal comma.
class TCommaRecovery {
public:
    TCommaRecovery(const QStringList &pieces, int merges, TFixed extent)
        : FPieces(pieces), FExtent(extent), FMerges(merges)
    {
    }

    std::optional<QList<TFixed>> Run()
    {
        if (Search(0, FMerges, TFixed()))
            return FFound;
        return std::nullopt;
    }

private:
    bool Search(qsizetype i, int mergesLeft, TFixed sum)
    {
        // The step count is shared by every branch, so a search that fails stops after
        // kRecoverySteps calls in total, not per branch.
        if (++FSteps > kRecoverySteps)
            return false;
        const qsizetype n = FPieces.size();
        if (i == n) {
            const TFixed diff = sum - FExtent;
            // Succeeds only when every merge has been used and the sum lies within
            // ±kRecoveryTolerance of the stored extent.
            return mergesLeft == 0 && diff <= kRecoveryTolerance && -diff <= kRecoveryTolerance;
        }
        // Each merge left still needs two pieces, so a branch with too few pieces left cannot
        // succeed.
        if (n - i < 2 * static_cast<qsizetype>(mergesLeft))
            return false;
        TFixed value;
        // Merging is tried before reading the piece alone; removeLast undoes each failed branch,
        // so FFound always holds exactly the current path.
        if (mergesLeft > 0 && i + 1 < n && IsWholeForm(FPieces.at(i)) && IsFractionForm(FPieces.at(i + 1)) &&
            ParsePiece(FPieces.at(i).trimmed() + QLatin1Char('.') + FPieces.at(i + 1), &value)) {
            FFound.append(value);
            if (Search(i + 2, mergesLeft - 1, sum + value))
                return true;
            FFound.removeLast();
        }
        value = LenientPiece(FPieces.at(i));
        FFound.append(value);
        if (Search(i + 1, mergesLeft, sum + value))
            return true;
        FFound.removeLast();
        return false;
    }

    // Held by reference, so the list must outlive Run.
    const QStringList &FPieces;
    TFixed FExtent;
    int FMerges;
    int FSteps = 0;
    QList<TFixed> FFound;
};

} // namespace

QString JoinLengthList(const QList<TFixed> &values)
{
    QStringList pieces;
    pieces.reserve(values.size());
    for (TFixed v : values)
        pieces.append(FixedToStr(v, QLocale::c()));
    return pieces.join(QLatin1Char(','));
}

bool ParseLengthList(const QString &text, QList<TFixed> *values)
{
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.size() > kMaxGridLines)
        return false;
    QList<TFixed> parsed;
    parsed.reserve(pieces.size());
    for (const QString &piece : pieces) {
        TFixed value;
        if (!ParsePiece(piece, &value))
            return false;
        parsed.append(value);
    }
    *values = std::move(parsed);
    return true;
}

QList<TFixed> ReadLengthList(const QString &text, std::optional<int> storedCount, std::optional<TFixed> storedExtent)
{
    const QStringList pieces = text.split(QLatin1Char(','));
    // For example, "3,3333,3,3333" with a stored count of 2 gives 4 pieces and 2 merges, and the
    // search reads it as 3.3333 and 3.3333. Any "." shows the list was written with dot decimals,
    // so no recovery is tried.
    if (storedCount && storedExtent && *storedCount >= 1 && pieces.size() > *storedCount &&
        pieces.size() <= 2 * static_cast<qsizetype>(kMaxGridLines) && !text.contains(QLatin1Char('.'))) {
        const int merges = static_cast<int>(pieces.size() - *storedCount);
        if (auto recovered = TCommaRecovery(pieces, merges, *storedExtent).Run())
            return *recovered;
    }
    QList<TFixed> values;
    // split always yields at least one piece, so the result is never empty; pieces beyond
    // kMaxGridLines are dropped.
    const qsizetype n = std::min<qsizetype>(pieces.size(), kMaxGridLines);
    values.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        values.append(LenientPiece(pieces.at(i)));
    return values;
}

TFixed SumLengths(const QList<TFixed> &values)
{
    TFixed sum;
    for (TFixed v : values)
        sum = sum + v;
    return sum;
}
