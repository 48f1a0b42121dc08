#pragma once
// Whether a text is one JSON document as RFC 8259 writes it, and nothing else. Qt's reader
// lets some texts through that the standard refuses (raw control characters inside strings,
// a \u escape that leaves half of a surrogate pair); a print request holding them would be
// carried out on whatever the reader made of them. A request is first held to the standard
// here, and only then read.
//
// The text is UTF-8: bytes that are no well-formed UTF-8 (stray or truncated sequences,
// overlong forms, encoded surrogates, code points past U+10FFFF) are refused too, wherever
// they stand. Nesting deeper than kMaxJsonDepth is refused rather than followed.
#include <QByteArray>

inline constexpr int kMaxJsonDepth = 512;

bool IsStrictJson(const QByteArray &text);
