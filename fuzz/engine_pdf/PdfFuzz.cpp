// Any bytes as a PDF item's file: either the item takes them and renders its first page, or
// it raises EAppError and stays as it was (closed, without bytes).
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/items/LabelPdf.h"
#include "platform/AppError.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TLabelPdf item(nullptr);
    item.SetWidth(TFixed::FromInt(2));
    item.SetHeight(TFixed::FromInt(3));
    try {
        item.LoadFromBytes(bytes);
    } catch (const EAppError &) {
        if (item.IsOpen() || !item.Bytes().isEmpty())
            std::abort();
        return 0;
    }
    if (!item.IsOpen() || item.Bytes() != bytes)
        std::abort();
    item.SyncHeight();
    item.SetHeight(TFixed::FromInt(3));
    item.GenBits(1, item.bits, 8.0);
    if (item.bits.isNull())
        std::abort();
    return 0;
}
