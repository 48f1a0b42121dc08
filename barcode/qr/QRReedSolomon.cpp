/*
 * Builds GF(256) exponent and log tables, multiplies polynomials over them to form Reed-Solomon
 * generators, and divides the data by a generator to get the error correction codewords. The
 * encoder caches each generator by degree, so blocks of the same size build it once.
 */
#include "barcode/qr/QRReedSolomon.h"

namespace qrcode {

TGenericGF::TGenericGF(int primitive, int size, int generatorBase)
    : FSize(size), FGeneratorBase(generatorBase), FExp(2 * size), FLog(size)
{
    int x = 1;
    for (int i = 0; i < size; ++i) {
        FExp[i] = x;
        x <<= 1;
        // Each step multiplies by a and reduces by the primitive: with 0x11D, 128 doubles to 256,
        // and (256 ^ 0x11D) & 255 gives 0x1D.
        if (x >= size)
            x = (x ^ primitive) & (size - 1);
    }
    // Exp repeats with period size - 1, so a sum of two logs indexes the table directly. FLog[0]
    // stays 0 and is not a real logarithm, so zero needs its own guard.
    for (int i = size; i < 2 * size; ++i)
        FExp[i] = FExp[i - (size - 1)];
    for (int i = 0; i < size - 1; ++i)
        FLog[FExp[i]] = i;
}

const TGenericGF &TGenericGF::CreateQRCodeField256()
{
    static const TGenericGF Field(0x11D, 256, 0);
    return Field;
}

int TGenericGF::Multiply(int a, int b) const
{
    if (a == 0 || b == 0)
        return 0;
    return FExp[FLog[a] + FLog[b]];
}

TGenericGFPoly::TGenericGFPoly(const TGenericGF &field, std::vector<int> coefficients)
    : FField(&field), FCoefficients(std::move(coefficients))
{
}

TGenericGFPoly TGenericGFPoly::Multiply(const TGenericGFPoly &other) const
{
    std::vector<int> product(FCoefficients.size() + other.FCoefficients.size() - 1, 0);
    for (std::size_t i = 0; i < FCoefficients.size(); ++i)
        for (std::size_t j = 0; j < other.FCoefficients.size(); ++j)
            product[i + j] ^= FField->Multiply(FCoefficients[i], other.FCoefficients[j]);
    return TGenericGFPoly(*FField, std::move(product));
}

TReedSolomonEncoder::TReedSolomonEncoder(const TGenericGF &field) : FField(field)
{
}

const std::vector<int> &TReedSolomonEncoder::Generator(int degree)
{
    auto found = FGenerators.find(degree);
    if (found != FGenerators.end())
        return found->second;
    // g(x) = (x - a^b)(x - a^(b+1)) ... over `degree` factors, b the generator base.
    TGenericGFPoly generator(FField, {1});
    for (int d = 0; d < degree; ++d)
        generator = generator.Multiply(TGenericGFPoly(FField, {1, FField.Exp(d + FField.GeneratorBase())}));
    std::vector<int> tail(generator.Coefficients().begin() + 1, generator.Coefficients().end());
    // A reference into a std::map stays valid through later insertions.
    return FGenerators.emplace(degree, std::move(tail)).first->second;
}

std::vector<std::uint8_t> TReedSolomonEncoder::Encode(const std::uint8_t *data, int dataCount, int ecCount)
{
    const std::vector<int> &generator = Generator(ecCount);
    // Log form of the generator, so that each step is one table look-up per term.
    std::vector<int> logGenerator(ecCount);
    for (int i = 0; i < ecCount; ++i)
        logGenerator[i] = generator[i] == 0 ? -1 : FField.Log(generator[i]);
    // Remainder of data(x) * x^ecCount divided by g(x), by long division.
    std::vector<std::uint8_t> remainder(ecCount, 0);
    for (int i = 0; i < dataCount; ++i) {
        // With one data byte d and ecCount 1, the generator x + 1 leaves the tail {1}. The factor
        // is d, the remainder shifts to 0 and then gains Exp(Log d + 0) = d, so the codeword is d.
        const int factor = data[i] ^ (ecCount > 0 ? remainder[0] : 0);
        for (int k = 0; k + 1 < ecCount; ++k)
            remainder[k] = remainder[k + 1];
        if (ecCount > 0)
            remainder[ecCount - 1] = 0;
        if (factor != 0) {
            const int logFactor = FField.Log(factor);
            for (int k = 0; k < ecCount; ++k)
                if (logGenerator[k] >= 0)
                    remainder[k] ^= static_cast<std::uint8_t>(FField.Exp(logFactor + logGenerator[k]));
        }
    }
    return remainder;
}

} // namespace qrcode
