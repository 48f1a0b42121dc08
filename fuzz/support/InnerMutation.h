#pragma once
// Custom mutators for inputs inside a container whose checksums a byte-level mutation would
// break (a zip's CRCs, a zlib stream's Adler sum): most mutations unpack, mutate what is
// inside with libFuzzer's own mutator (and its dictionary), and pack again; one in eight
// mutates the outer bytes as they are, so the container's own checks are fuzzed too.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/ZipParts.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace fuzzmutation {

// libFuzzer's mutation of `bytes`, with room to grow.
inline QByteArray Mutate(QByteArray bytes)
{
    const qsizetype size = bytes.size();
    bytes.resize(size + std::max<qsizetype>(64, size / 4));
    const size_t n = LLVMFuzzerMutate(reinterpret_cast<uint8_t *>(bytes.data()), static_cast<size_t>(size),
                                      static_cast<size_t>(bytes.size()));
    bytes.resize(static_cast<qsizetype>(n));
    return bytes;
}

// `inner` answers the mutated input, or nothing when it cannot unpack this one.
inline size_t MutateInside(uint8_t *data, size_t size, size_t maxSize, unsigned seed,
                           const std::function<std::optional<QByteArray>(const QByteArray &, unsigned)> &inner)
{
    if (seed % 8 != 0) {
        const std::optional<QByteArray> out =
            inner(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), seed / 8);
        if (out && !out->isEmpty() && static_cast<size_t>(out->size()) <= maxSize) {
            std::memcpy(data, out->constData(), static_cast<size_t>(out->size()));
            return static_cast<size_t>(out->size());
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

// A label file's packed text (base64 of a zlib stream): the stream's bytes mutated, packed
// again with a valid checksum.
inline std::optional<QByteArray> MutatePacked(const QByteArray &text, unsigned)
{
    const std::optional<QByteArray> inner = zipparts::Inflate(QByteArray::fromBase64(text), MAX_WBITS);
    if (!inner)
        return std::nullopt;
    return zipparts::Deflate(Mutate(*inner), MAX_WBITS).toBase64();
}

// A zip archive: one of its parts mutated (XML parts three times as often as others), the
// archive written again with valid CRCs.
inline std::optional<QByteArray> MutateZipPart(const QByteArray &zip, unsigned seed)
{
    std::optional<std::vector<zipparts::TPart>> parts = zipparts::ReadZip(zip);
    if (!parts || parts->empty())
        return std::nullopt;
    std::vector<size_t> weighted;
    for (size_t i = 0; i < parts->size(); ++i)
        for (int w = (*parts)[i].Name.endsWith(".xml") ? 3 : 1; w > 0; --w)
            weighted.push_back(i);
    zipparts::TPart &part = (*parts)[weighted[seed % weighted.size()]];
    part.Data = Mutate(part.Data);
    return zipparts::WriteZip(*parts);
}

} // namespace fuzzmutation
