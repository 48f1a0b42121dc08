// Serial-number parsing and arithmetic over any alphabet and any values: the only errors are
// the three serial-number messages, values survive formatting, and stepping a definition
// never gives a wrapped value and agrees with stepping it one record at a time.
//
// Input: 12 bytes of settings (step as 4 bytes, count, width, style, flags, 4 bytes of a
// number), then UTF-8 texts separated by NUL bytes: alphabet, current value, last value,
// first value. Other bytes are no text: the values come from label files and entries, whose
// readers let only UTF-8 through.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/binding/LabelSN.h"
#include "fuzz/support/LabelFileText.h"
#include "platform/AppError.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Runs a call; an error must carry one of the serial-number messages. Returns false when it
// raised.
template <class F> bool Guard(F &&call)
{
    try {
        call();
        return true;
    } catch (const EAppError &e) {
        Check(e.Message() == SNMsgIllegalChar() || e.Message() == SNMsgOutOfRange() ||
              e.Message() == SNMsgBadAlphabet());
        return false;
    }
}

QString Text(const QList<QByteArray> &parts, int i)
{
    return i < parts.size() ? QString::fromUtf8(parts[i]) : QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 12 || size > 4096)
        return 0;
    int32_t step;
    std::memcpy(&step, data, 4);
    const int count = data[4] % 64;
    const int width = static_cast<int8_t>(data[5]);
    const int style = static_cast<int8_t>(data[6]) % 6;
    const uint8_t flags = data[7];
    uint32_t low;
    std::memcpy(&low, data + 8, 4);
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data + 12), static_cast<qsizetype>(size - 12)).split('\0');
    for (const QByteArray &part : parts) {
        if (!fuzztext::OutsideText(part))
            return 0;
    }

    const QString chars = Text(parts, 0);
    const QString alphabet = SNAlphabet(style, chars);

    // The free routines.
    quint64 v = 0;
    const bool parsed = Guard([&] { v = GetSNValue(Text(parts, 1), alphabet); });
    if (parsed) {
        const quint64 big = v ^ (quint64(low) << 32);
        QString text;
        Check(Guard([&] { text = SNValueToStr(big, alphabet); }));
        Check(GetSNValue(text, alphabet) == big);
        Check(GetSNValue(AddSNValue(Text(parts, 1), step, alphabet), alphabet) == v + static_cast<quint64>(step));
        if (UniqueSortedChars(alphabet) == alphabet) {
            const char32_t pad = alphabet.toUcs4().front();
            const int padded = ComparePadded(SNValueToStr(v, alphabet), text, pad);
            Check(padded == CompareSNValue(SNValueToStr(v, alphabet), text, alphabet));
        }
        (void)SNRemainCount(Text(parts, 1), alphabet, width, step, flags & 1);
    }
    (void)SNMaxValue(alphabet, width);
    Check(IntToBase36x3(static_cast<int>(low)).size() == 3);

    // A definition: a jump equals single steps, and nothing wraps.
    TLabelSN jump(QStringLiteral("F"));
    jump.Style = style;
    jump.CharsUsed = chars;
    jump.ValueCur = Text(parts, 1);
    jump.ValueLast = Text(parts, 2);
    jump.ValueFirst = Text(parts, 3);
    jump.ValueStep = step;
    jump.ActionEnd = (flags >> 1) & 1;
    jump.LastJump4 = (flags >> 2) & 1;
    jump.SNLen = width;
    TLabelSN single = jump;
    bool jumpEnded = false;
    if (!Guard([&] { jumpEnded = jump.NextValue(count); }))
        return 0;
    bool singleEnded = false;
    for (int i = 0; i < count && !singleEnded; ++i)
        Check(Guard([&] { singleEnded = single.NextValue(1); }));
    Check(jump.ValueCur == single.ValueCur && jumpEnded == singleEnded);
    if (jump.ActionEnd == 0 && count > 0) {
        const quint64 before = GetSNValue(Text(parts, 1), jump.CharsUsed);
        const quint64 after = GetSNValue(jump.ValueCur, jump.CharsUsed);
        Check(step > 0 ? after >= before : after <= before);
    }
    (void)Guard([&] { (void)jump.IsEnd(); });
    (void)Guard([&] { (void)jump.RecordsLeft(); });
    return 0;
}
