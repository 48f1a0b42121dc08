#pragma once
// The code pages a two-dimensional barcode can encode its text in, as the picker offers them:
// the Windows code page identifier with its short (web) name and its display name, in the
// order of the published list of identifiers. The identifiers are the ones the encoders hand
// to the code-page layer (platform/CodePage.h); UTF-8 is not among them.
#include <span>

struct TCodePageRow {
    int CodePage;
    const char *ShortName;
    const char *FullName;
};

std::span<const TCodePageRow> CodePageRows();
