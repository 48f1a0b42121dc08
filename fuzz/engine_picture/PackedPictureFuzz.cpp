// Any bytes as the content of a label file's packed picture element, read as the label file
// reader reads it: reading never raises; what it gives packs and reads back to the same
// bytes and the same decoded state.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "engine/items/LabelPic.h"
#include "fuzz/support/FuzzApp.h"
#include "fuzz/support/InnerMutation.h"
#include "fuzz/support/LabelFileText.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApp(argc, argv);
    return 0;
}

// Mutations reach the packed stream's contents; see InnerMutation.h.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    return fuzzmutation::MutateInside(data, size, maxSize, seed, fuzzmutation::MutatePacked);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QString> content =
        fuzztext::LabelFileText(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!content)
        return 0;
    const QString &text = *content;
    for (const QString &type : {QStringLiteral("png"), QString()}) {
        TPicture picture;
        PictureFromBase64(picture, text, type);
        TPicture again;
        PictureFromBase64(again, PictureToBase64(picture), type);
        if (again.Bytes() != picture.Bytes() || again.IsEmpty() != picture.IsEmpty() ||
            again.Format() != picture.Format())
            std::abort();
    }
    return 0;
}
