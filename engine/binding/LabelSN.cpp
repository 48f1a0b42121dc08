#include "engine/binding/LabelSN.h"

#include <QList>
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"

namespace {

constexpr quint64 kMax = std::numeric_limits<quint64>::max();

std::u32string CodePoints(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QString FromCodePoints(const std::u32string &chars)
{
    return QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size()));
}

// An alphabet checked once and ready for parsing and formatting. ASCII characters are found
// through a table; other characters by a scan of the alphabet.
class TSNDigits {
public:
    explicit TSNDigits(const QString &alphabet) : FChars(CodePoints(alphabet)), FBase(FChars.size())
    {
        // A repeated character would make two numbers print alike, so a counter could print
        // the same value twice; one character alone would never get anywhere.
        std::u32string sorted = FChars;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.size() < 2 || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            throw EAppError(SNMsgBadAlphabet());
        FAscii.fill(-1);
        for (size_t i = 0; i < FChars.size(); ++i) {
            if (FChars[i] < FAscii.size())
                FAscii[FChars[i]] = static_cast<qint64>(i);
        }
    }

    quint64 Parse(const QString &text) const
    {
        quint64 number = 0;
        for (const uint c : text.toUcs4()) {
            const qint64 digit = Position(c);
            if (digit < 0)
                throw EAppError(SNMsgIllegalChar());
            if (__builtin_mul_overflow(number, FBase, &number) ||
                __builtin_add_overflow(number, static_cast<quint64>(digit), &number))
                throw EAppError(SNMsgOutOfRange());
        }
        return number;
    }

    QString Format(quint64 number) const
    {
        std::u32string out;
        for (; number != 0; number /= FBase)
            out.push_back(FChars[number % FBase]);
        std::reverse(out.begin(), out.end());
        return FromCodePoints(out);
    }

    quint64 Base() const { return FBase; }
    // The text of the number ends with the character "4" (0 is the empty text).
    bool EndsInFour(quint64 number) const { return number != 0 && FChars[number % FBase] == U'4'; }

private:
    qint64 Position(char32_t c) const
    {
        if (c < FAscii.size())
            return FAscii[c];
        const size_t at = FChars.find(c);
        return at == std::u32string::npos ? -1 : static_cast<qint64>(at);
    }

    std::u32string FChars;
    quint64 FBase;
    std::array<qint64, 128> FAscii{};
};

int Sign(quint64 a, quint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

quint64 SaturatingAdd(quint64 a, quint64 b)
{
    quint64 sum;
    return __builtin_add_overflow(a, b, &sum) ? kMax : sum;
}

// The stepping rules of a definition over plain numbers.
class TSNStepper {
public:
    TSNStepper(const TSNDigits &digits, qint64 step, bool skip4, quint64 last)
        : FDigits(digits), FUp(step > 0), FSize(step < 0 ? 0 - static_cast<quint64>(step) : static_cast<quint64>(step)),
          FSkip4(skip4), FLast(last)
    {
    }

    bool Beyond(quint64 v) const { return FUp ? v > FLast : v < FLast; }

    // One value on from v, with the skip-4 rule; nothing when a step would leave 0..2^64-1.
    std::optional<quint64> Once(quint64 v) const
    {
        std::optional<quint64> next = Add(v);
        if (next && FSkip4 && FDigits.EndsInFour(*next))
            next = Add(*next);
        return next;
    }

    // The steps from v (not beyond the last value) until a step passes it, that step counted.
    // (2^64 steps, from 0 to 2^64 - 1 by ones, saturate; no caller asks for that many.)
    quint64 StepsToPass(quint64 v) const { return SaturatingAdd((FUp ? FLast - v : v - FLast) / FSize, 1); }
    // v moved by count steps, or nothing when that leaves 0..2^64-1.
    std::optional<quint64> Jump(quint64 v, quint64 count) const
    {
        quint64 distance, out;
        if (__builtin_mul_overflow(count, FSize, &distance))
            return std::nullopt;
        if (FUp ? __builtin_add_overflow(v, distance, &out) : __builtin_sub_overflow(v, distance, &out))
            return std::nullopt;
        return out;
    }

    bool Skip4() const { return FSkip4; }

    // The values a run prints from v on, v included, before a step passes `bound`.
    quint64 ValuesWithin(quint64 v, quint64 bound) const
    {
        const auto passes = [this, bound](quint64 x) { return FUp ? x > bound : x < bound; };
        if (passes(v))
            return 0;
        if (!FSkip4)
            return SaturatingAdd((FUp ? bound - v : v - bound) / FSize, 1);
        // With the skip-4 rule a step's length depends on the last digit alone, so the steps
        // repeat once a last digit comes again; whole rounds of that period are counted at
        // once. (0 is the empty text, not a last digit: it takes no part in the period.)
        std::vector<std::optional<std::pair<quint64, quint64>>> seen(FDigits.Base()); // count, value
        quint64 count = 1;
        bool rounds = false;
        for (;;) {
            if (!rounds && v != 0) {
                std::optional<std::pair<quint64, quint64>> &at = seen[v % FDigits.Base()];
                if (at) {
                    rounds = true;
                    const quint64 period = count - at->first;
                    const quint64 advance = FUp ? v - at->second : at->second - v;
                    const quint64 whole = (FUp ? bound - v : v - bound) / advance;
                    if (whole > 1) {
                        // A last round is walked value by value, so the bound is met exactly.
                        v = FUp ? v + (whole - 1) * advance : v - (whole - 1) * advance;
                        quint64 more;
                        count = __builtin_mul_overflow(whole - 1, period, &more) ? kMax : SaturatingAdd(count, more);
                    }
                } else {
                    at = std::make_pair(count, v);
                }
            }
            const std::optional<quint64> next = Once(v);
            if (!next || passes(*next))
                return count;
            v = *next;
            count = SaturatingAdd(count, 1);
        }
    }

private:
    std::optional<quint64> Add(quint64 v) const { return Jump(v, 1); }

    const TSNDigits &FDigits;
    bool FUp;
    quint64 FSize;
    bool FSkip4;
    quint64 FLast;
};

} // namespace

QString SNMsgIllegalChar()
{
    return TEngineTexts::Current().sMsgSNIllegalChar;
}

QString SNMsgOutOfRange()
{
    return TEngineTexts::Current().sMsgSNOutOfRange;
}

QString SNMsgBadAlphabet()
{
    return TEngineTexts::Current().sMsgSNBadAlphabet;
}

QString SNAlphabet(int Style, const QString &CharsUsed)
{
    if (Style >= 0 && Style < static_cast<int>(SNStyleChars.size()))
        return SNStyleChars[static_cast<size_t>(Style)].toString();
    return CharsUsed;
}

quint64 GetSNValue(const QString &value, const QString &alphabet)
{
    return TSNDigits(alphabet).Parse(value);
}

QString SNValueToStr(quint64 number, const QString &alphabet)
{
    return TSNDigits(alphabet).Format(number);
}

QString AddSNValue(const QString &value, qint64 step, const QString &alphabet)
{
    const TSNDigits digits(alphabet);
    return digits.Format(digits.Parse(value) + static_cast<quint64>(step)); // wraps, as documented
}

int CompareSNValue(const QString &a, const QString &b, const QString &alphabet)
{
    const TSNDigits digits(alphabet);
    return Sign(digits.Parse(a), digits.Parse(b));
}

int ComparePadded(const QString &a, const QString &b, char32_t pad)
{
    std::u32string x = CodePoints(a);
    std::u32string y = CodePoints(b);
    const size_t n = std::max(x.size(), y.size());
    x.insert(0, n - x.size(), pad);
    y.insert(0, n - y.size(), pad);
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

quint64 SNMaxValue(const QString &alphabet, int n)
{
    const quint64 base = static_cast<quint64>(alphabet.toUcs4().size());
    if (n <= 0 || base < 2)
        return 0;
    quint64 power = 1;
    for (int i = 0; i < n; ++i) {
        if (__builtin_mul_overflow(power, base, &power))
            return kMax; // wider than 64 bits: every number fits
    }
    return power - 1;
}

quint64 SNRemainCount(const QString &value, const QString &alphabet, int n, qint64 step, bool skip4)
{
    const TSNDigits digits(alphabet);
    const quint64 v = digits.Parse(value);
    if (step == 0)
        return kMax;
    quint64 r;
    if (step > 0) {
        const quint64 max = SNMaxValue(alphabet, n);
        r = v < max ? max - v : 0;
        if (skip4)
            r -= r / static_cast<quint64>(alphabet.toUcs4().size());
    } else {
        r = v;
    }
    const quint64 size = step < 0 ? 0 - static_cast<quint64>(step) : static_cast<quint64>(step);
    return r / size;
}

QString UniqueSortedChars(const QString &text)
{
    std::u32string chars = CodePoints(text);
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    return FromCodePoints(chars);
}

QString IntToBase36x3(int n)
{
    const QStringView digits = SNStyleChars[2];
    n = std::clamp(n, 0, 36 * 36 * 36 - 1);
    const QChar out[3] = {digits[n / 1296], digits[n % 1296 / 36], digits[n % 36]};
    return QString(out, 3);
}

// ---- TLabelSN -------------------------------------------------------------------------

TLabelSN::TLabelSN(const QString &aName) : Name(aName)
{
}

QString TLabelSN::UseAlphabet()
{
    if (Style >= 0 && Style < static_cast<int>(SNStyleChars.size()))
        CharsUsed = SNStyleChars[static_cast<size_t>(Style)].toString();
    return CharsUsed;
}

bool TLabelSN::NextValue(qint64 nCnt)
{
    const TSNDigits digits(UseAlphabet());
    quint64 v = digits.Parse(ValueCur);
    const quint64 last = digits.Parse(ValueLast);
    const bool reset = ActionEnd != 0;
    const quint64 first = reset ? digits.Parse(ValueFirst) : 0;
    if (nCnt <= 0 || ValueStep == 0)
        return false;
    const TSNStepper stepper(digits, ValueStep, LastJump4, last);
    if (!reset && stepper.Beyond(v))
        return true; // already past its end: it stays there

    auto n = static_cast<quint64>(nCnt);
    bool ended = false;
    if (!stepper.Skip4()) {
        // Without skip-4 the values are an arithmetic run, so any jump is computed at once.
        const quint64 toPass = stepper.Beyond(v) ? 1 : stepper.StepsToPass(v);
        if (n < toPass) {
            v = *stepper.Jump(v, n);
        } else if (!reset) {
            // The step that passes the last value, or the last step there is room for.
            const std::optional<quint64> past = stepper.Jump(v, toPass);
            v = past ? *past : *stepper.Jump(v, toPass - 1);
            ended = true;
        } else {
            n -= toPass;
            v = first;
            if (!stepper.Beyond(first))
                v = *stepper.Jump(first, n % stepper.StepsToPass(first));
        }
    } else {
        // One value at a time. After a reset the run from the first value repeats, so once
        // its length is known the remaining full rounds are skipped.
        std::optional<quint64> lastReset;
        for (quint64 i = 0; i < n; ++i) {
            const std::optional<quint64> next = stepper.Once(v);
            if (next && !stepper.Beyond(*next)) {
                v = *next;
                continue;
            }
            if (!reset) {
                if (next)
                    v = *next;
                ended = true;
                break;
            }
            v = first;
            if (lastReset) {
                const quint64 period = i - *lastReset;
                i += (n - 1 - i) / period * period;
            }
            lastReset = i;
        }
    }
    ValueCur = digits.Format(v);
    return ended;
}

bool TLabelSN::IsEnd()
{
    const TSNDigits digits(UseAlphabet());
    const int c = Sign(digits.Parse(ValueCur), digits.Parse(ValueLast));
    if (ActionEnd != 0)
        return false;
    // A definition that does not step ends as one stepping down does, at or below its last
    // value, so a run prints its value once instead of on every label.
    if (ValueStep == 0)
        return c <= 0;
    return ValueStep > 0 ? c > 0 : c < 0;
}

quint64 TLabelSN::RecordsLeft()
{
    // Counting what is left changes nothing: the alphabet is only read.
    const QString alphabet = SNAlphabet(Style, CharsUsed);
    const TSNDigits digits(alphabet);
    const quint64 v = digits.Parse(ValueCur);
    const quint64 last = digits.Parse(ValueLast);
    if (ActionEnd != 0)
        return kMax;
    if (ValueStep == 0)
        return 1; // its one value, once a run
    const TSNStepper stepper(digits, ValueStep, LastJump4, last);
    // Counting up, a value must also fit in SNLen characters. The values are walked as the
    // run steps them: the skip-4 estimate of SNRemainCount would let the last record of a run
    // print a value one character too long.
    const quint64 bound = ValueStep > 0 ? std::min(last, SNMaxValue(alphabet, SNLen)) : last;
    return stepper.ValuesWithin(v, bound);
}

QString TLabelSN::NothingLeftMessage()
{
    const QString alphabet = SNAlphabet(Style, CharsUsed);
    if (IsEnd() || ValueStep <= 0 || GetSNValue(ValueCur, alphabet) <= SNMaxValue(alphabet, SNLen))
        return CurrentLang().Msg(&TGLang::sMsgSnEnd);
    return TEngineTexts::Current().sMsgSNOutgrowsLength.arg(Name, ValueCur, QString::number(SNLen));
}

void TLabelSN::Save2Node(TXmlNode node) const
{
    node.vecSetSonValue(QStringLiteral("Name"), Name);
    node.vecSetSonValue(QStringLiteral("Prefix"), Prefix);
    node.vecSetSonValue(QStringLiteral("Suffix"), Suffix);
    node.vecSetSonValue(QStringLiteral("SNLen"), QString::number(SNLen));
    node.vecSetSonValue(QStringLiteral("ValueFirst"), ValueFirst);
    node.vecSetSonValue(QStringLiteral("ValueStep"), QString::number(ValueStep));
    node.vecSetSonValue(QStringLiteral("ValueLast"), ValueLast);
    node.vecSetSonValue(QStringLiteral("ValueCur"), ValueCur);
    node.vecSetSonValue(QStringLiteral("ActionEnd"), QString::number(ActionEnd));
    node.vecSetSonValue(QStringLiteral("LastJump4"), BoolToStr01(LastJump4));
    node.vecSetSonValue(QStringLiteral("Style"), QString::number(Style));
    node.vecSetSonValue(QStringLiteral("CharsUsed"), CharsUsed);
}

void TLabelSN::Load4Node(TXmlNode node)
{
    const auto integer = [&](const QString &name, int Default) {
        return StrToIntDef(node.vecGetSonValue(name, QString::number(Default)), Default);
    };
    Name = node.vecGetSonValue(QStringLiteral("Name"), QString());
    Prefix = node.vecGetSonValue(QStringLiteral("Prefix"), QString());
    Suffix = node.vecGetSonValue(QStringLiteral("Suffix"), QString());
    SNLen = integer(QStringLiteral("SNLen"), 5);
    ValueFirst = node.vecGetSonValue(QStringLiteral("ValueFirst"), QStringLiteral("1"));
    ValueStep = integer(QStringLiteral("ValueStep"), 1);
    ValueLast = node.vecGetSonValue(QStringLiteral("ValueLast"), QStringLiteral("999"));
    ValueCur = node.vecGetSonValue(QStringLiteral("ValueCur"), QStringLiteral("1"));
    ActionEnd = integer(QStringLiteral("ActionEnd"), 0);
    LastJump4 = StrToBool01(node.vecGetSonValue(QStringLiteral("LastJump4"), QStringLiteral("0")));
    Style = integer(QStringLiteral("Style"), 0);
    CharsUsed = node.vecGetSonValue(QStringLiteral("CharsUsed"), QString());
}
