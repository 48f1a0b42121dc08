/*
 * Lets minizip read a zip archive held in a QByteArray. A table of callbacks serves reads, seeks
 * and tells from TMemoryFile's bytes and position, and refuses writes. TState keeps the bytes, the
 * callback table and the unzFile handle together, because minizip keeps pointers into them for the
 * archive's whole life. Read finds a member, inflates it in chunks under a size limit, and lets
 * the close report a damaged member.
 */
#include "data/workbook/ZipArchive.h"

#include <algorithm>
#include <cstring>
#include <unzip.h>

#include "data/workbook/WorkbookTexts.h"
#include "platform/AppError.h"

namespace {

// minizip reads through a table of I/O functions; these serve a byte array.
struct TMemoryFile {
    QByteArray bytes;
    ZPOS64_T pos = 0;
};

voidpf ZCALLBACK MemOpen(voidpf opaque, const void *, int mode)
{
    // Opening for writing fails, so the archive can only be read.
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

uLong ZCALLBACK MemRead(voidpf opaque, voidpf, void *buf, uLong size)
{
    auto *f = static_cast<TMemoryFile *>(opaque);
    const ZPOS64_T total = static_cast<ZPOS64_T>(f->bytes.size());
    if (f->pos >= total)
        return 0;
    // Short reads at the end: with 100 bytes and pos 90, a request for 64 returns 10.
    const uLong n = static_cast<uLong>(std::min<ZPOS64_T>(size, total - f->pos));
    std::memcpy(buf, f->bytes.constData() + f->pos, n);
    f->pos += n;
    return n;
}

uLong ZCALLBACK MemWrite(voidpf, voidpf, const void *, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK MemTell(voidpf opaque, voidpf)
{
    return static_cast<TMemoryFile *>(opaque)->pos;
}

long ZCALLBACK MemSeek(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
{
    auto *f = static_cast<TMemoryFile *>(opaque);
    const ZPOS64_T total = static_cast<ZPOS64_T>(f->bytes.size());
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = f->pos;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = total;
        break;
    default:
        return -1;
    }
    // Written as a subtraction so base + offset cannot overflow. With total 100, base 60 and
    // offset 50, the check 60 > 50 refuses the seek.
    if (offset > total || base > total - offset)
        return -1;
    f->pos = base + offset;
    return 0;
}

int ZCALLBACK MemClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK MemError(voidpf, voidpf)
{
    return 0;
}

} // namespace

struct TZipArchive::TState {
    TMemoryFile file;
    zlib_filefunc64_def io{};
    unzFile zip = nullptr;
};

TZipArchive::TZipArchive(QByteArray bytes) : FState(std::make_unique<TState>())
{
    FState->file.bytes = std::move(bytes);
    zlib_filefunc64_def &io = FState->io;
    io.zopen64_file = &MemOpen;
    io.zread_file = &MemRead;
    io.zwrite_file = &MemWrite;
    io.ztell64_file = &MemTell;
    io.zseek64_file = &MemSeek;
    io.zclose_file = &MemClose;
    io.zerror_file = &MemError;
    io.opaque = &FState->file;
    // The name is not used by MemOpen, which returns the opaque byte store.
    FState->zip = unzOpen2_64("memory", &io);
    if (!FState->zip)
        throw EAppError(TWorkbookTexts::Current().sMsgNotZip);
}

TZipArchive::~TZipArchive()
{
    if (FState && FState->zip)
        unzClose(FState->zip);
}

bool TZipArchive::Contains(const QString &name) const
{
    // The 2 asks minizip for case-insensitive name matching.
    return unzLocateFile(FState->zip, name.toUtf8().constData(), 2) == UNZ_OK;
}

QByteArray TZipArchive::Read(const QString &name, qint64 limit) const
{
    if (unzLocateFile(FState->zip, name.toUtf8().constData(), 2) != UNZ_OK)
        throw EAppError(TWorkbookTexts::Current().sMsgNoPart.arg(name));
    if (unzOpenCurrentFile(FState->zip) != UNZ_OK)
        throw EAppError(TWorkbookTexts::Current().sMsgPartNotOpened.arg(name));
    QByteArray out;
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(FState->zip, buffer, sizeof buffer)) > 0) {
        // The check runs before each append, so no more than `limit` bytes are ever held, however
        // far the member claims to inflate.
        if (out.size() + n > limit) {
            // The member is closed before throwing, so later Contains and Read calls start from a
            // closed member.
            unzCloseCurrentFile(FState->zip);
            throw EAppError(TWorkbookTexts::Current().sMsgPartTooLarge.arg(name));
        }
        out.append(buffer, n);
    }
    const int closed = unzCloseCurrentFile(FState->zip); // checks the CRC
    // A negative n is a read or inflate error, which also ends the loop.
    if (n < 0 || closed != UNZ_OK)
        throw EAppError(TWorkbookTexts::Current().sMsgPartDamaged.arg(name));
    return out;
}
