#include "platform/print/CupsPrinterOptions.h"

#include <QFile>
#include <cups/cups.h>
#include <memory>

#include "platform/AppError.h"
#include "platform/print/PrintDeviceTexts.h"

// A driver's options are only described by its PPD file: libcups still reads them, through
// functions it marks deprecated in favour of IPP attributes that do not carry the driver's
// own options (darkness, media tracking, ...).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace {

struct TPpdClose {
    void operator()(ppd_file_t *ppd) const { ppdClose(ppd); }
};
struct TDestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

// The paper comes from each job; listing it here would only invite a second, stale choice.
bool IsPaperOption(const char *keyword)
{
    return qstrcmp(keyword, "PageSize") == 0 || qstrcmp(keyword, "PageRegion") == 0;
}

QString PpdText(const char *text, const char *keyword)
{
    return QString::fromUtf8(text && *text ? text : keyword);
}

// The queue's PPD, read from a temporary copy the scheduler hands out; null when the queue
// has no driver file or cannot be reached.
std::unique_ptr<ppd_file_t, TPpdClose> OpenQueuePpd(const QByteArray &name)
{
    const char *copied = cupsGetPPD(name.constData());
    if (!copied)
        return nullptr;
    const QString copy = QFile::decodeName(copied);
    std::unique_ptr<ppd_file_t, TPpdClose> ppd(ppdOpenFile(copied));
    QFile::remove(copy);
    return ppd;
}

} // namespace

QList<TPrinterOption> CupsPrinterOptions(const QString &queueName)
{
    const QByteArray name = queueName.toUtf8();
    const std::unique_ptr<ppd_file_t, TPpdClose> ppd = OpenQueuePpd(name);
    if (!ppd)
        return {};
    ppdMarkDefaults(ppd.get());
    const std::unique_ptr<cups_dest_t, TDestFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (dest)
        cupsMarkOptions(ppd.get(), dest->num_options, dest->options);

    QList<TPrinterOption> options;
    for (ppd_option_t *option = ppdFirstOption(ppd.get()); option; option = ppdNextOption(ppd.get())) {
        if (IsPaperOption(option->keyword) || option->num_choices <= 0)
            continue;
        TPrinterOption shown{QString::fromUtf8(option->keyword), PpdText(option->text, option->keyword), {}, {}};
        for (int i = 0; i < option->num_choices; ++i) {
            const ppd_choice_t &choice = option->choices[i];
            shown.Choices.push_back({QString::fromUtf8(choice.choice), PpdText(choice.text, choice.choice)});
            if (choice.marked)
                shown.Current = QString::fromUtf8(choice.choice);
        }
        options.push_back(shown);
    }
    return options;
}

bool CupsQueueMakesCopies(const QString &queueName)
{
    const std::unique_ptr<ppd_file_t, TPpdClose> ppd = OpenQueuePpd(queueName.toUtf8());
    return ppd && ppdFindAttr(ppd.get(), "cupsManualCopies", nullptr) != nullptr;
}

#pragma GCC diagnostic pop

void SetCupsPrinterOptions(const QString &queueName, const QMap<QString, QString> &choices)
{
    const QByteArray name = queueName.toUtf8();
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const std::shared_ptr<void> release(nullptr, [count, dests](void *) { cupsFreeDests(count, dests); });
    cups_dest_t *dest = cupsGetDest(name.constData(), nullptr, count, dests);
    if (!dest)
        throw EAppError(TPrintDeviceTexts::Text(&TPrintDeviceTexts::sMsgPrinterNotInstalled).arg(queueName));
    for (auto it = choices.cbegin(); it != choices.cend(); ++it)
        dest->num_options = cupsAddOption(it.key().toUtf8().constData(), it.value().toUtf8().constData(),
                                          dest->num_options, &dest->options);
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) != 0)
        throw EAppError(TPrintDeviceTexts::Text(&TPrintDeviceTexts::sMsgOptionsNotKept).arg(queueName));
}
