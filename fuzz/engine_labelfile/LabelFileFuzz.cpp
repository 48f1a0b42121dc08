// Any bytes as a label file: the document either loads, refuses the file as not a label
// file, or raises; when it does not load it is exactly as it was. A loaded document has
// page values a print can use, what it saves loads again to the same bytes, and it holds no
// replacement character the bytes did not spell.
//
// Half the mutations set one number of the file (an element holding only a number) to a
// value a hand-edited or damaged file carries: zero, -1, the ends of int and qint64, 1e12.
// No database is ever reached: the SQL drivers are plugins, and the target finds none, so
// a file's SQL source fails at once without a connection.
#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "fuzz/support/FuzzApp.h"
#include "fuzz/support/LabelFileText.h"
#include "platform/AppError.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace {

const char *const kExtremes[] = {"0",
                                 "-1",
                                 "1",
                                 "2147483647",
                                 "-2147483648",
                                 "2147483648",
                                 "-2147483649",
                                 "4294967296",
                                 "1e12",
                                 "1000000000000",
                                 "16777216",
                                 "100000",
                                 "10000.0001",
                                 "-0.0001",
                                 "999",
                                 "1000",
                                 "9223372036854775807",
                                 "-9223372036854775808",
                                 ""};

bool IsNumberChar(uint8_t c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',' || c == 'e' || c == 'E';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApp(argc, argv);
    // No plugin is looked for after the platform's.
    QCoreApplication::setLibraryPaths({});
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    if (seed % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    seed /= 2;
    // Element contents that are numbers: ">-12.5<".
    std::vector<std::pair<size_t, size_t>> numbers;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '>')
            continue;
        size_t j = i + 1;
        while (j < size && IsNumberChar(data[j]))
            ++j;
        if (j > i + 1 && j < size && data[j] == '<')
            numbers.emplace_back(i + 1, j);
    }
    if (numbers.empty())
        return LLVMFuzzerMutate(data, size, maxSize);
    const auto [begin, end] = numbers[seed % numbers.size()];
    const char *value = kExtremes[(seed / numbers.size()) % std::size(kExtremes)];
    const size_t length = std::strlen(value);
    const size_t newSize = size - (end - begin) + length;
    if (newSize > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memmove(data + begin + length, data + end, size - end);
    std::memcpy(data + begin, value, length);
    return newSize;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    TLabelPrint doc;
    doc.SetTable(&table);
    const QString before = doc.SaveToString();
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    bool loaded = false;
    try {
        loaded = doc.LoadFromBytes(bytes);
    } catch (const EAppError &) {
        loaded = false;
    }
    if (!loaded) {
        if (doc.SaveToString() != before)
            std::abort(); // a refused file left part of itself behind
        return 0;
    }
    try {
        doc.CheckPageValues();
    } catch (const EAppError &) {
        std::abort(); // the load let through values no print can use
    }
    const QString saved = doc.SaveToString();
    if (saved.contains(QChar(0xFFFD)) && !fuzztext::MaySpellReplacement(bytes))
        std::abort(); // a byte that is no text would be saved as a replacement character
    TRecordTable again;
    DefineRecordFields(again);
    again.Open();
    TLabelPrint second;
    second.SetTable(&again);
    try {
        if (!second.LoadFromString(saved) || second.SaveToString() != saved)
            std::abort();
    } catch (const EAppError &) {
        std::abort(); // what we write must load again
    }
    return 0;
}
