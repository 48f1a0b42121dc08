#pragma once
// Reed-Solomon error correction over GF(256) for QR Code (ISO/IEC 18004:2015 7.5.2):
// primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 (0x11D), generator roots a^0 ... a^(n-1).
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace qrcode {

class TGenericGF {
public:
    TGenericGF(int primitive, int size, int generatorBase);
    // The field of QR Code.
    static const TGenericGF &CreateQRCodeField256();

    int Exp(int a) const { return FExp[a]; }
    int Log(int a) const { return FLog[a]; }
    int Multiply(int a, int b) const;
    int Size() const { return FSize; }
    int GeneratorBase() const { return FGeneratorBase; }

private:
    int FSize;
    int FGeneratorBase;
    std::vector<int> FExp; // doubled, so that Exp(Log a + Log b) needs no modulo
    std::vector<int> FLog;
};

// A polynomial over the field, coefficients from the highest degree down.
class TGenericGFPoly {
public:
    TGenericGFPoly(const TGenericGF &field, std::vector<int> coefficients);
    int Degree() const { return int(FCoefficients.size()) - 1; }
    const std::vector<int> &Coefficients() const { return FCoefficients; }
    TGenericGFPoly Multiply(const TGenericGFPoly &other) const;

private:
    const TGenericGF *FField;
    std::vector<int> FCoefficients;
};

class TReedSolomonEncoder {
public:
    explicit TReedSolomonEncoder(const TGenericGF &field = TGenericGF::CreateQRCodeField256());
    // The `ecCount` error correction codewords of `data`.
    std::vector<std::uint8_t> Encode(const std::uint8_t *data, int dataCount, int ecCount);

private:
    const std::vector<int> &Generator(int degree);

    const TGenericGF &FField;
    // Generator polynomials by degree, without the leading 1, kept for the encoder's life.
    std::map<int, std::vector<int>> FGenerators;
};

} // namespace qrcode
