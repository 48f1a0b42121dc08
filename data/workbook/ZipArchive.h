#pragma once
// Reading members of a zip archive held in memory (minizip over our own I/O functions), for
// the workbook reader.
#include <QByteArray>
#include <QString>
#include <memory>

class TZipArchive {
public:
    // Raises EAppError when the bytes are not a zip archive.
    explicit TZipArchive(QByteArray bytes);
    ~TZipArchive();
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    bool Contains(const QString &name) const;
    // The member's bytes (names match without regard to case, as in OPC packages); raises
    // EAppError when it is missing, damaged or larger than `limit` bytes.
    QByteArray Read(const QString &name, qint64 limit = qint64(512) << 20) const;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
