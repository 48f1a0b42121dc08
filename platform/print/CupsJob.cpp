#include "platform/print/CupsJob.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <cups/cups.h>
#include <memory>
#include <vector>

#include "platform/AppError.h"
#include "platform/print/PrintDeviceTexts.h"

namespace {

struct TDestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

// IPP's successful statuses (successful-ok and its variants) lie below 0x0100.
bool Succeeded(ipp_status_t status)
{
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

TCupsQueueState StateOfStatus(ipp_status_t status)
{
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return TCupsQueueState::NotAccepting;
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return TCupsQueueState::NotInstalled;
    return TCupsQueueState::Ready;
}

// The scheduler's reason stays out of the message: libcups words it in English whatever
// language the user chose. Its status number tells support what happened. The status does
// not always say why (a queue deleted under a job gives an internal error), so the queue is
// asked again.
[[noreturn]] void RaiseNotTaken(const QString &queue, ipp_status_t status)
{
    TCupsQueueState state = StateOfStatus(status);
    if (state == TCupsQueueState::Ready)
        state = CupsQueueState(queue);
    const QString known = CupsQueueStateMessage(queue, state);
    if (!known.isEmpty())
        throw EAppError(known);
    throw EAppError(TPrintDeviceTexts::Text(&TPrintDeviceTexts::sMsgJobNotTaken)
                        .arg(queue, QStringLiteral("0x%1").arg(static_cast<int>(status), 4, 16, QLatin1Char('0'))));
}

// The document of a job just created, written whole; the scheduler's status when it did not
// take it all (or an internal error when our own spool file could not be read to its end).
ipp_status_t SendDocument(const QByteArray &queue, int job, const QByteArray &title, QFile &file)
{
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        return cupsLastError();
    std::vector<char> buffer(64 * 1024);
    bool whole = true;
    for (;;) {
        const qint64 read = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (read <= 0) {
            whole = read == 0;
            break;
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), static_cast<size_t>(read)) != HTTP_STATUS_CONTINUE)
            break;
    }
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    return whole ? status : IPP_STATUS_ERROR_INTERNAL;
}

} // namespace

TCupsQueueState CupsQueueState(const QString &queue)
{
    const std::unique_ptr<cups_dest_t, TDestFree> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr));
    if (!dest)
        return TCupsQueueState::NotInstalled;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    return accepting && std::strcmp(accepting, "false") == 0 ? TCupsQueueState::NotAccepting : TCupsQueueState::Ready;
}

int SubmitCupsJob(const QString &queue, const QString &title, const QString &fileName, const TCupsOptions &options)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EAppError(TPrintDeviceTexts::Text(&TPrintDeviceTexts::sMsgJobCannotStart).arg(queue));
    const QByteArray name = queue.toUtf8();
    TCupsOptions all = options;
    const std::unique_ptr<cups_dest_t, TDestFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    for (int i = 0; dest && i < dest->num_options; ++i) {
        const QByteArray option(dest->options[i].name);
        if (std::none_of(all.cbegin(), all.cend(), [&option](const auto &named) { return named.first == option; }))
            all.append({option, QByteArray(dest->options[i].value)});
    }
    std::vector<cups_option_t> cupsOptions;
    cupsOptions.reserve(static_cast<size_t>(all.size()));
    for (const auto &[optionName, value] : all)
        cupsOptions.push_back({const_cast<char *>(optionName.constData()), const_cast<char *>(value.constData())});
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                  static_cast<int>(cupsOptions.size()), cupsOptions.data());
    if (job <= 0)
        RaiseNotTaken(queue, cupsLastError());
    const ipp_status_t status = SendDocument(name, job, jobTitle, file);
    if (!Succeeded(status)) {
        // A job the scheduler holds without its whole document must not wait there, nor print
        // what part of it arrived.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        RaiseNotTaken(queue, status);
    }
    return job;
}

QString CupsQueueStateMessage(const QString &queue, TCupsQueueState state)
{
    switch (state) {
    case TCupsQueueState::NotInstalled:
        return TPrintDeviceTexts::Text(&TPrintDeviceTexts::sMsgJobQueueGone).arg(queue);
    case TCupsQueueState::NotAccepting:
        return TPrintDeviceTexts::Text(&TPrintDeviceTexts::sMsgJobNotAccepted).arg(queue);
    case TCupsQueueState::Ready:
        break;
    }
    return {};
}
