#include "barcode/linear/PostNet.h"

namespace {

// Five bars per digit, two of them full ("5"), each followed by a wide space.
constexpr const char *PostNetDigits[10] = {
    "5151A1A1A1", "A1A1A15151", "A1A151A151", "A1A15151A1", "A151A1A151",
    "A151A151A1", "A15151A1A1", "51A1A1A151", "51A1A151A1", "51A151A1A1",
};

} // namespace

bool Code_PostNet(TbcEncodeJob &job)
{
    job.TextReal = job.Text;
    std::string &p = job.Pattern;
    p.reserve(3 + job.Text.size() * 10);
    p = "51";
    for (char digit : job.Text)
        p += PostNetDigits[digit - '0'];
    p += '5';
    return true;
}
