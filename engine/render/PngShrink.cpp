#include "engine/render/PngShrink.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

struct TInput {
    const QByteArray *bytes = nullptr;
    qsizetype at = 0;
    bool ranOut = false;
};

void ReadInput(png_structp png, png_bytep out, size_t length)
{
    auto *input = static_cast<TInput *>(png_get_io_ptr(png));
    if (qsizetype(length) > input->bytes->size() - input->at) {
        input->ranOut = true;
        png_error(png, "the data run out");
    }
    std::memcpy(out, input->bytes->constData() + input->at, length);
    input->at += qsizetype(length);
}

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
}

// Averages rows of 8-bit RGBA into a smaller image. Source column x falls into target column
// x * to.width / from.width, rows alike; colours are weighted by their alpha, so the result
// is premultiplied and a transparent pixel lends no colour to its neighbours.
class TBoxAverage {
public:
    TBoxAverage(QSize from, QSize to) : FFrom(from), FTo(to), FImage(to, QImage::Format_ARGB32_Premultiplied)
    {
        if (FImage.isNull())
            return;
        FColumn.resize(size_t(from.width()));
        FColumnCount.assign(size_t(to.width()), 0);
        for (int x = 0; x < from.width(); ++x) {
            FColumn[size_t(x)] = int(qint64(x) * to.width() / from.width());
            ++FColumnCount[size_t(FColumn[size_t(x)])];
        }
        FSums.assign(size_t(to.width()) * 4, 0);
    }
    bool IsValid() const { return !FImage.isNull(); }

    void AddRow(const uchar *rgba)
    {
        const int target = int(qint64(FRow++) * FTo.height() / FFrom.height());
        if (target != FTargetRow)
            Flush(target);
        for (int x = 0; x < FFrom.width(); ++x, rgba += 4) {
            quint64 *sum = &FSums[size_t(FColumn[size_t(x)]) * 4];
            const quint64 alpha = rgba[3];
            sum[0] += rgba[0] * alpha;
            sum[1] += rgba[1] * alpha;
            sum[2] += rgba[2] * alpha;
            sum[3] += alpha;
        }
        ++FRowsInTarget;
    }

    QImage Finish()
    {
        Flush(FTargetRow + 1);
        return std::move(FImage);
    }

private:
    void Flush(int next)
    {
        if (FRowsInTarget > 0 && FTargetRow < FTo.height()) {
            auto *line = reinterpret_cast<QRgb *>(FImage.scanLine(FTargetRow));
            for (int x = 0; x < FTo.width(); ++x) {
                const quint64 *sum = &FSums[size_t(x) * 4];
                const quint64 n = quint64(FColumnCount[size_t(x)]) * quint64(FRowsInTarget);
                const auto mean = [n](quint64 total, quint64 scale) {
                    return int((total + n * scale / 2) / (n * scale));
                };
                line[x] = qRgba(mean(sum[0], 255), mean(sum[1], 255), mean(sum[2], 255), mean(sum[3], 1));
            }
        }
        std::fill(FSums.begin(), FSums.end(), 0);
        FRowsInTarget = 0;
        FTargetRow = next;
    }

    QSize FFrom, FTo;
    QImage FImage;
    std::vector<int> FColumn;          // the target column of each source column
    std::vector<quint32> FColumnCount; // how many source columns each target column takes
    std::vector<quint64> FSums;        // of each target column: R, G and B times alpha, alpha
    int FRow = 0;
    int FTargetRow = 0;
    int FRowsInTarget = 0;
};

// Whatever libpng leaves through its error function leaves from here, back to the setjmp;
// what it works on belongs to the caller, so the jump skips no destructor.
TPngShrink Decode(png_structp png, png_infop info, TInput *input, TBoxAverage *box, uchar *row, QSize size)
{
    if (setjmp(png_jmpbuf(png)))
        return TPngShrink::Failed;
    png_set_read_fn(png, input, ReadInput);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != png_uint_32(size.width()) ||
        png_get_image_height(png, info) != png_uint_32(size.height()))
        return TPngShrink::Failed;
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return TPngShrink::Interlaced;
    // Every kind of PNG as 8-bit RGBA: palettes and grey expanded, transparency as alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(size.width()) * 4)
        return TPngShrink::Failed;
    for (int y = 0; y < size.height(); ++y) {
        png_read_row(png, row, nullptr);
        box->AddRow(row);
    }
    return TPngShrink::Read;
}

} // namespace

TPngShrink ReadPngShrunk(const QByteArray &bytes, QSize size, QSize to, QImage &image)
{
    image = QImage();
    if (size.isEmpty() || to.isEmpty() || to.width() > size.width() || to.height() > size.height())
        return TPngShrink::Failed;
    TInput input{&bytes};
    TBoxAverage box(size, to);
    if (!box.IsValid())
        return TPngShrink::Failed;
    std::vector<uchar> row(size_t(size.width()) * 4);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png)
        return TPngShrink::Failed;
    png_infop info = png_create_info_struct(png);
    TPngShrink result = info ? Decode(png, info, &input, &box, row.data(), size) : TPngShrink::Failed;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (result == TPngShrink::Read)
        image = box.Finish();
    else if (result == TPngShrink::Failed && input.ranOut)
        result = TPngShrink::DataShort;
    return result;
}
