/*
 * Maps Windows code-page ids to glibc iconv converters and converts text both ways through one
 * buffer loop, RunIconv, which grows its output and lets each caller decide what a bad sequence
 * becomes. Encoding turns each character it cannot convert into one default byte. Decoding turns
 * each undecodable byte into U+FFFD and records where the first one was. Converter names are
 * looked up once per id and cached under a mutex. ReadTextBytes picks the encoding from a
 * byte-order mark, from UTF-8 validity or from the locale's ANSI page.
 */
#include "platform/CodePage.h"

#include <QHash>
#include <QMutex>
#include <cerrno>
#include <iconv.h>

#include "platform/AppTexts.h"
#include "platform/UserLocale.h"

namespace {

// Ids whose iconv name is not simply "CP" + id.
struct TCodePageName {
    int id;
    const char *name;
};
// clang-format off
constexpr TCodePageName kNamedPages[] = {
    {1200, "UTF-16LE"},     {1201, "UTF-16BE"},     {12000, "UTF-32LE"},    {12001, "UTF-32BE"},
    {65000, "UTF-7"},       {65001, "UTF-8"},       {20127, "ASCII"},       {20866, "KOI8-R"},
    {21866, "KOI8-U"},      {20932, "EUC-JP"},      {51932, "EUC-JP"},      {51949, "EUC-KR"},
    {51936, "GB2312"},      {20936, "GB2312"},      {54936, "GB18030"},     {50220, "ISO-2022-JP"},
    {50221, "ISO-2022-JP"}, {50222, "ISO-2022-JP"}, {50225, "ISO-2022-KR"}, {52936, "HZ"},
    {10000, "MACINTOSH"},   {10004, "MAC-ARABIC"},  {10006, "MACGREEK"},    {10007, "MAC-CYRILLIC"},
    {10029, "MAC-CENTRALEUROPE"}, {10079, "MAC-IS"}, {10081, "MACTURKISH"}, {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},  {38598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},  {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {1361, "JOHAB"},
    {708, "ISO-8859-6"},    {20261, "T.61-8BIT"},   {20269, "ISO_6937"},    {20106, "ISO646-DE"},
    {20107, "ISO646-SE"},   {20108, "ISO646-NO"},   {50227, "ISO-2022-CN"}, {10017, "MAC-UK"},
    {20949, "UHC"},         {21025, "IBM1025"},     {20273, "IBM273"},      {20277, "IBM277"},
    {20278, "IBM278"},      {20280, "IBM280"},      {20284, "IBM284"},      {20285, "IBM285"},
    {20290, "IBM290"},      {20297, "IBM297"},      {20420, "IBM420"},      {20423, "IBM423"},
    {20424, "IBM424"},      {20871, "IBM871"},      {20880, "IBM880"},      {20905, "IBM905"},
};
// clang-format on

bool IconvKnows(const QByteArray &name)
{
    // The test is opening and closing a converter from `name` to UTF-8; iconv_open returns
    // (iconv_t)-1 when glibc has no such charset.
    iconv_t cd = iconv_open("UTF-8", name.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

// A table row settles the id outright: when iconv does not know the row's name, the id gets an
// empty name and the numbered forms are not tried.
QByteArray LookupIconvName(int codePage)
{
    for (const TCodePageName &row : kNamedPages) {
        if (row.id == codePage)
            return IconvKnows(row.name) ? QByteArray(row.name) : QByteArray();
    }
    // glibc names the IBM pages with at least three digits ("IBM037").
    const QByteArray number = QByteArray::number(codePage);
    // For example, 37 gives "37" and the padded "037", so the candidates are CP37, CP037, IBM037
    // and WINDOWS-37, in that order; 936 tries CP936 twice, then IBM936 and WINDOWS-936.
    const QByteArray padded = number.rightJustified(3, '0');
    for (const QByteArray &name : {"CP" + number, "CP" + padded, "IBM" + padded, "WINDOWS-" + number}) {
        if (IconvKnows(name))
            return name;
    }
    return {};
}

// iconv over a whole buffer. On a sequence the target cannot take (encoding) or the source
// does not allow (decoding), `onBad` appends the replacement and tells how many input bytes
// to skip.
template <typename OnBad> QByteArray RunIconv(iconv_t cd, QByteArrayView input, OnBad onBad)
{
    QByteArray out;
    // The output starts at twice the input plus 16 bytes and grows whenever iconv reports E2BIG;
    // `used` always counts the bytes already written.
    out.resize(input.size() * 2 + 16);
    char *in = const_cast<char *>(input.data());
    size_t inLeft = static_cast<size_t>(input.size());
    size_t used = 0;
    while (true) {
        char *outPtr = out.data() + used;
        size_t outLeft = static_cast<size_t>(out.size()) - used;
        const size_t rc =
            inLeft ? iconv(cd, &in, &inLeft, &outPtr, &outLeft) : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        used = static_cast<size_t>(outPtr - out.data());
        if (rc != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                // Flush the shift state of stateful encodings once the input is done.
                char *flushPtr = out.data() + used;
                size_t flushLeft = static_cast<size_t>(out.size()) - used;
                // A flush that runs out of room grows the buffer and goes round the loop again,
                // which repeats the flush because no input is left.
                if (iconv(cd, nullptr, nullptr, &flushPtr, &flushLeft) == static_cast<size_t>(-1) && errno == E2BIG) {
                    out.resize(out.size() * 2);
                    continue;
                }
                used = static_cast<size_t>(flushPtr - out.data());
                break;
            }
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        // EILSEQ or EINVAL: a sequence that does not convert.
        QByteArray replacement;
        // `rest` starts at the offending sequence. The skip is clamped to at least one byte, so
        // the loop always advances, and to at most what remains.
        size_t skip = onBad(QByteArrayView(in, static_cast<qsizetype>(inLeft)), replacement);
        skip = std::min(std::max<size_t>(skip, 1), inLeft);
        in += skip;
        inLeft -= skip;
        // Resets the converter's shift state so the next sequence is read from the initial state.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (static_cast<size_t>(out.size()) < used + static_cast<size_t>(replacement.size()) + 16)
            out.resize(out.size() * 2 + replacement.size() + 16);
        memcpy(out.data() + used, replacement.constData(), static_cast<size_t>(replacement.size()));
        used += static_cast<size_t>(replacement.size());
    }
    out.resize(static_cast<qsizetype>(used));
    return out;
}

// Length of the UTF-8 sequence starting at `bytes[0]` (1 for a stray byte).
size_t Utf8SequenceLength(QByteArrayView bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    // The length is judged by the lead byte alone and clamped to what remains: E4 with two bytes
    // left gives 2, and a continuation byte 80 gives 1.
    size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(len, static_cast<size_t>(bytes.size()));
}

// Tells whether pure-ASCII bytes can be taken as they are without a converter; every id not listed
// counts as keeping ASCII.
bool IsAsciiCompatible(int codePage)
{
    // The single- and double-byte pages the program meets keep ASCII as ASCII; EBCDIC, the
    // UTF-16/32 forms and the escape-based encodings do not.
    switch (codePage) {
    case 1200:
    case 1201:
    case 12000:
    case 12001:
    case 65000:
    case 50220:
    case 50221:
    case 50222:
    case 50225:
    case 50227:
    case 52936:
    case 20261:
    case 20269:
    case 37:
    case 500:
    case 875:
    case 1026:
    case 1140:
    case 1141:
    case 1142:
    case 1143:
    case 1144:
    case 1145:
    case 1146:
    case 1147:
    case 1148:
    case 1149:
    case 20273:
    case 20277:
    case 20278:
    case 20280:
    case 20284:
    case 20285:
    case 20290:
    case 20297:
    case 20420:
    case 20423:
    case 20424:
    case 20833:
    case 20838:
    case 20871:
    case 20880:
    case 20905:
    case 20924:
    case 21025:
        return false;
    default:
        return true;
    }
}

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// Results are cached per id under one mutex, empty ones included, so each id is probed at most
// once per process. Ids of zero or below always map to empty.
QByteArray CodePageIconvName(int codePage)
{
    static QMutex mutex;
    static QHash<int, QByteArray> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(codePage);
    if (it != cache.constEnd())
        return *it;
    const QByteArray name = codePage > 0 ? LookupIconvName(codePage) : QByteArray();
    cache.insert(codePage, name);
    return name;
}

bool CodePageSupported(int codePage)
{
    return !CodePageIconvName(codePage).isEmpty();
}

QByteArray CodePageEncode(int codePage, QStringView text, bool *complete, char defaultChar)
{
    bool allConverted = true;
    const QByteArray utf8 = text.toUtf8();
    QByteArray result;
    if (codePage == CP_UTF8_ID) {
        result = utf8;
    } else if (IsAscii(utf8) && IsAsciiCompatible(codePage) && CodePageSupported(codePage)) {
        result = utf8; // the common case, without a converter
    } else {
        const QByteArray name = CodePageIconvName(codePage);
        iconv_t cd = name.isEmpty() ? reinterpret_cast<iconv_t>(-1) : iconv_open(name.constData(), "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            allConverted = false;
        } else {
            // Each character that cannot be converted becomes exactly one defaultChar, because the
            // skip is its whole UTF-8 sequence. For example, "é" (C3 A9) encoded into an ASCII
            // page gives one '?', and `complete` turns false.
            result = RunIconv(cd, utf8, [&](QByteArrayView rest, QByteArray &replacement) {
                allConverted = false;
                replacement = QByteArray(1, defaultChar);
                return Utf8SequenceLength(rest);
            });
            iconv_close(cd);
        }
    }
    if (complete)
        *complete = allConverted;
    return result;
}

QString CharsetDecode(const QByteArray &charset, QByteArrayView bytes, bool *ok, qsizetype *badByte)
{
    if (badByte)
        *badByte = -1;
    iconv_t cd = iconv_open("UTF-8", charset.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (ok)
            *ok = false;
        return {};
    }
    // Each undecodable byte is skipped alone and replaced by U+FFFD, and only the first one's
    // offset is kept: with 10 input bytes and 4 left at the failure, badByte is 6.
    const QByteArray utf8 = RunIconv(cd, bytes, [&](QByteArrayView rest, QByteArray &replacement) {
        if (badByte && *badByte < 0)
            *badByte = bytes.size() - rest.size();
        replacement = QByteArrayLiteral("\xEF\xBF\xBD");
        return size_t{1};
    });
    iconv_close(cd);
    if (ok)
        *ok = true;
    return QString::fromUtf8(utf8);
}

// The encoding name is whatever the cache holds for 65001, so it is empty when iconv lacks UTF-8.
TTextRead NotUtf8At(qsizetype badByte)
{
    TTextRead read;
    read.Encoding = QString::fromLatin1(CodePageIconvName(CP_UTF8_ID));
    read.BadByte = badByte;
    return read;
}

// UTF-8 is decoded by Qt without iconv, and its bad offset comes from FirstBadUtf8. Other pages
// report the iconv name, or the bare id when there is no converter.
TTextRead ReadCodePage(int codePage, QByteArrayView bytes)
{
    if (codePage == CP_UTF8_ID) {
        TTextRead read = NotUtf8At(FirstBadUtf8(bytes));
        read.Text = QString::fromUtf8(bytes);
        return read;
    }
    TTextRead read;
    const QByteArray name = CodePageIconvName(codePage);
    read.Encoding = name.isEmpty() ? QString::number(codePage) : QString::fromLatin1(name);
    // ASCII bytes in a page that keeps ASCII, and any bytes of a page without a converter, are
    // taken as Latin-1, which leaves BadByte at -1. Everything else goes through CharsetDecode.
    if ((IsAscii(bytes) && IsAsciiCompatible(codePage)) || name.isEmpty())
        read.Text = QString::fromLatin1(bytes);
    else
        read.Text = CharsetDecode(name, bytes, nullptr, &read.BadByte);
    return read;
}

QString CodePageDecode(int codePage, QByteArrayView bytes)
{
    return ReadCodePage(codePage, bytes).Text;
}

// The message's first argument is the offset and its second the encoding name.
QString TTextRead::Failure() const
{
    return TAppTexts::Current().sMsgNotText.arg(BadByte).arg(Encoding);
}

// Only the locale's language, territory and script are consulted; any language not listed falls to
// 1252.
int AnsiCodePage()
{
    const QLocale locale = UserLocale();
    switch (locale.language()) {
    case QLocale::Chinese:
        switch (locale.territory()) {
        case QLocale::Taiwan:
        case QLocale::HongKong:
        case QLocale::Macao:
            return 950;
        default:
            // Chinese outside Taiwan, Hong Kong and Macao gives 950 only with the Traditional
            // script; Chinese in Singapore with the Simplified script gives 936.
            return locale.script() == QLocale::TraditionalChineseScript ? 950 : 936;
        }
    case QLocale::Japanese:
        return 932;
    case QLocale::Korean:
        return 949;
    case QLocale::Thai:
        return 874;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Bulgarian:
    case QLocale::Belarusian:
    case QLocale::Macedonian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Mongolian:
        return 1251;
    case QLocale::Serbian:
        // Serbian follows its script: Latin gives 1250, and any other script gives 1251.
        return locale.script() == QLocale::LatinScript ? 1250 : 1251;
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Romanian:
    case QLocale::Croatian:
    case QLocale::Slovenian:
    case QLocale::Albanian:
    case QLocale::Bosnian:
        return 1250;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
        return 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    default:
        return 1252;
    }
}

// The three-byte UTF-8 mark is checked first, and the two UTF-16 marks are told apart by byte
// order. A head too short for any mark gives None with length 0.
TTextBom DetectBom(QByteArrayView head, int *length)
{
    TTextBom bom = TTextBom::None;
    int size = 0;
    if (head.size() >= 3 && head.first(3) == QByteArrayView("\xEF\xBB\xBF")) {
        bom = TTextBom::Utf8;
        size = 3;
    } else if (head.size() >= 2 && head.first(2) == QByteArrayView("\xFF\xFE")) {
        bom = TTextBom::Utf16LE;
        size = 2;
    } else if (head.size() >= 2 && head.first(2) == QByteArrayView("\xFE\xFF")) {
        bom = TTextBom::Utf16BE;
        size = 2;
    }
    if (length)
        *length = size;
    return bom;
}

// Walks one sequence at a time and returns the offset of the sequence's lead byte, whichever of
// its bytes is wrong.
qsizetype FirstBadUtf8(QByteArrayView bytes)
{
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        // Leads C0 and C1 are left out because they can only start overlong two-byte forms. Lone
        // continuation bytes and F5 to FF fall to the else branch.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else
            return i;
        // A sequence that would run past the end counts as truncated: with n = 5, a three-byte
        // lead at offset 3 needs a byte at offset 5, so it is reported at 3.
        if (i + extra >= n)
            return i;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80)
                return i;
            // The payload bits are gathered so the checks below can reject E0 80 80, which gives 0
            // (below 0x800), and ED A0 80, which gives the surrogate D800.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
            cp > 0x10FFFF)
            return i;
        i += extra + 1;
    }
    return -1;
}

// A mark decides the encoding even when the bytes after it are not text in it. Without a mark,
// valid UTF-8 wins over the fallback page, and a fallback of zero or below means the ANSI page.
TTextRead ReadTextBytes(QByteArrayView bytes, int fallbackCodePage)
{
    int bomLength = 0;
    int codePage = 0;
    switch (DetectBom(bytes, &bomLength)) {
    case TTextBom::Utf8:
        codePage = CP_UTF8_ID;
        break;
    case TTextBom::Utf16LE:
        codePage = CP_UTF16LE_ID;
        break;
    case TTextBom::Utf16BE:
        codePage = CP_UTF16BE_ID;
        break;
    case TTextBom::None:
        codePage = IsValidUtf8(bytes) ? CP_UTF8_ID : fallbackCodePage > 0 ? fallbackCodePage : AnsiCodePage();
        break;
    }
    // Converts the bytes after the mark, then moves a bad offset past the mark's length: a UTF-8
    // mark followed by a bad byte at 5 in the rest reports 8.
    TTextRead read = ReadCodePage(codePage, bytes.sliced(bomLength));
    if (!read.Whole())
        read.BadByte += bomLength;
    return read;
}
