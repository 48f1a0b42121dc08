// Any bytes as an .xlsx workbook: the reader raises EAppError or gives sheets whose used
// range and cells can all be read, and no sheet name or cell holds a replacement character
// that none of its parts spelled.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "data/workbook/XlsxReader.h"
#include "fuzz/support/InnerMutation.h"
#include "fuzz/support/LabelFileText.h"
#include "platform/AppError.h"

// Mutations reach the workbook's parts; see InnerMutation.h.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    return fuzzmutation::MutateInside(data, size, maxSize, seed, fuzzmutation::MutateZipPart);
}

namespace {

// Whether a part that texts are read from may give a replacement character without a reader
// making one up. The theme and the document properties give no text.
bool MaySpellReplacement(const QByteArray &zip)
{
    const std::optional<std::vector<zipparts::TPart>> parts = zipparts::ReadZip(zip);
    if (!parts)
        return true; // read by the program's reader only: no second opinion
    for (const zipparts::TPart &part : *parts) {
        const bool givesText = !part.Name.startsWith("docProps/") && !part.Name.startsWith("xl/theme/");
        if (givesText && fuzztext::MaySpellReplacement(part.Data))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray zip(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        TXlsxReader book(zip);
        QString texts = book.SheetNames().join(QString());
        for (int s = 0; s < book.SheetNames().size() && s < 4; ++s) {
            try {
                book.SelectSheet(s);
            } catch (const EAppError &) {
                continue;
            }
            const TUsedRange r = book.UsedRange();
            for (int row = r.FirstRow; row < r.FirstRow + std::min(r.RowCount, 64); ++row)
                for (int col = r.FirstColumn; col < r.FirstColumn + std::min(r.ColumnCount, 64); ++col)
                    texts += book.CellText(row, col);
        }
        if (texts.contains(QChar(0xFFFD)) && !MaySpellReplacement(zip))
            std::abort(); // a byte that is no text was read as a replacement character
    } catch (const EAppError &) {
    }
    return 0;
}
