#pragma once
// Windows code pages over glibc iconv. Label files, record-table text, serial scanners and
// the two-dimensional barcodes all speak in Windows code-page ids (936, 1252, 65001...);
// this layer maps each id to an iconv converter and does the conversions the way Windows
// does them: characters a page lacks become its default character, undecodable bytes
// become U+FFFD. Readers of outside input use the TTextRead forms, which also say where the
// bytes stopped being text, so that no replacement character reaches a label file unseen.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

constexpr int CP_UTF8_ID = 65001;
constexpr int CP_UTF16LE_ID = 1200;
constexpr int CP_UTF16BE_ID = 1201;

// The iconv name for a Windows code-page id; empty when this machine has no converter.
QByteArray CodePageIconvName(int codePage);
bool CodePageSupported(int codePage);

// `text` in the code page. Characters the page cannot hold become `defaultChar`; `complete`
// (when given) tells whether every character made it. An unsupported page encodes nothing
// and reports incomplete.
QByteArray CodePageEncode(int codePage, QStringView text, bool *complete = nullptr, char defaultChar = '?');
// Text read from bytes in one encoding, and whether every byte was text in it.
struct TTextRead {
    QString Text;           // bytes that are not text in the encoding stand as U+FFFD
    QString Encoding;       // the encoding's name ("UTF-8", "CP936")
    qsizetype BadByte = -1; // offset of the first byte that is not text in it; -1: none
    bool Whole() const { return BadByte < 0; }
    // In the language chosen now: where the bytes stop being text in the encoding.
    QString Failure() const;
};

// A reading as UTF-8 that stopped at `badByte`, for readers that find the place themselves
// (a byte, or a character reference that names no character).
TTextRead NotUtf8At(qsizetype badByte);
// `bytes` read in the code page; bytes that are not valid there become U+FFFD.
TTextRead ReadCodePage(int codePage, QByteArrayView bytes);
QString CodePageDecode(int codePage, QByteArrayView bytes);
// The same by iconv charset name (an XML declaration's encoding); `ok` false when iconv
// does not know the name; `badByte` as TTextRead's.
QString CharsetDecode(const QByteArray &charset, QByteArrayView bytes, bool *ok = nullptr,
                      qsizetype *badByte = nullptr);

// The "ANSI" code page of the user's locale, as Windows would choose it (936 in mainland
// China, 950 in Taiwan and Hong Kong, 949 Korea, 932 Japan, 1251 Cyrillic, ..., else 1252).
int AnsiCodePage();

enum class TTextBom { None, Utf8, Utf16LE, Utf16BE };
// The byte-order mark at the start of `head`; `length` receives its size in bytes.
TTextBom DetectBom(QByteArrayView head, int *length = nullptr);
// The offset of the first byte that is not part of well-formed UTF-8 (a stray or truncated
// sequence, an overlong form, an encoded surrogate, a code point past U+10FFFF, a byte above
// F4); -1 when every byte is.
qsizetype FirstBadUtf8(QByteArrayView bytes);
inline bool IsValidUtf8(QByteArrayView bytes)
{
    return FirstBadUtf8(bytes) < 0;
}
// Text from a file's or a device's bytes: by its byte-order mark; without one, as UTF-8
// when the bytes are valid UTF-8; else in `fallbackCodePage` (the ANSI code page by
// default). Offsets count from the first byte, the mark included.
TTextRead ReadTextBytes(QByteArrayView bytes, int fallbackCodePage = 0);
