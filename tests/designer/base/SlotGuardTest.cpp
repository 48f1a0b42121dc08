// Exceptions stop at the slot: whatever a guarded slot raises is reported once and the
// signal's emitter carries on; the signal's arguments reach the slot.
#include <QAction>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <stdexcept>

#include "designer/base/SlotGuard.h"
#include "platform/AppError.h"

namespace {

// Each case installs its own body; Take stores the signal's argument before running that body, so
// the test can see the argument arrived even when the body throws.
struct TThrower : QObject {
    std::function<void()> body;
    int lastValue = -1;
    void Run() { body(); }
    void Take(int value)
    {
        lastValue = value;
        body();
    }
};

} // namespace

TEST(SlotGuard, ReportsWhatTheSlotRaisedAndReturns)
{
    struct {
        const char *id;
        std::function<void()> body;
        QStringList expectedReports;
    } cases[] = {
        {"application error carries its localized message",
         [] { throw EAppError(QStringLiteral("端口号不能小于1000")); },
         {QStringLiteral("端口号不能小于1000")}},
        {"standard exception reports the unexpected-error text with its what()",
         [] { throw std::runtime_error("disk full"); },
         {QStringLiteral("程序出错：disk full")}},
        {"a slot that returns reports nothing", [] {}, {}},
    };
    // Each case gets a fresh sink, action and receiver, so no report from one case can reach the
    // next; the sink collects messages in a list instead of showing them.
    for (const auto &c : cases) {
        QStringList reports;
        TScopedErrorSink sink([&reports](const QString &message) { reports << message; });
        QAction action;
        TThrower receiver;
        receiver.body = c.body;
        ConnectGuarded(&action, &QAction::triggered, &receiver, &TThrower::Run);
        // The reports are compared straight after trigger() with no event loop run, so the test
        // relies on the guarded slot having run and reported within trigger().
        EXPECT_NO_THROW(action.trigger()) << c.id;
        EXPECT_EQ(reports, c.expectedReports) << c.id;
    }
}

TEST(SlotGuard, PassesTheSignalsArgumentsAndEndsWithTheReceiver)
{
    QStringList reports;
    TScopedErrorSink sink([&reports](const QString &message) { reports << message; });
    QSpinBox box;
    auto receiver = std::make_unique<TThrower>();
    receiver->body = [] { throw EAppError(QStringLiteral("no")); };
    // valueChanged carries the new int, which must arrive as Take's value.
    ConnectGuarded(&box, &QSpinBox::valueChanged, receiver.get(), &TThrower::Take);
    box.setValue(42);
    EXPECT_EQ(receiver->lastValue, 42);
    EXPECT_EQ(reports, QStringList{QStringLiteral("no")});
    // After the receiver is destroyed, setting 43 must add no report: the count stays at the one
    // from 42.
    receiver.reset(); // the connection goes with the receiver
    box.setValue(43);
    EXPECT_EQ(reports.size(), 1);
}
