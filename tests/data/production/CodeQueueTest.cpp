// The production modes' code queue: a code pushed while another is handled (from inside a
// message box's event loop) waits for it, a failing code leaves the later ones waiting, and
// a hold keeps every code waiting until the caller drains.
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

#include "data/production/CodeQueue.h"

namespace {

using TQueue = TCodeQueue<QString>;

TEST(ProductionCodeQueue, CodesPushedDuringAHandlingFollowItInOrder)
{
    QStringList log;
    TQueue *self = nullptr;
    TQueue queue([&](const QString &code) {
        log << QStringLiteral("begin ") + code;
        if (code == QLatin1String("a")) {
            // What a chunk arriving inside a box's event loop does.
            self->Push(QStringLiteral("b"));
            self->Push(QStringLiteral("c"));
            EXPECT_EQ(self->Waiting(), 2);
        }
        log << QStringLiteral("end ") + code;
    });
    self = &queue;
    queue.Push(QStringLiteral("a"));
    EXPECT_EQ(log, QStringList({"begin a", "end a", "begin b", "end b", "begin c", "end c"}));
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(queue.Waiting(), 0);
}

TEST(ProductionCodeQueue, AFailingCodeLeavesTheLaterOnesForTheNextPush)
{
    QStringList handled;
    TQueue *self = nullptr;
    TQueue queue([&](const QString &code) {
        handled << code;
        if (code == QLatin1String("bad")) {
            self->Push(QStringLiteral("later"));
            throw std::runtime_error("print failed");
        }
    });
    self = &queue;
    EXPECT_THROW(queue.Push(QStringLiteral("bad")), std::runtime_error);
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(queue.Waiting(), 1);
    queue.Push(QStringLiteral("next"));
    EXPECT_EQ(handled, QStringList({"bad", "later", "next"}));
}

TEST(ProductionCodeQueue, AHoldTakenDuringAHandlingStopsTheRestUntilDrained)
{
    QStringList handled;
    TQueue *self = nullptr;
    TQueue queue([&](const QString &code) {
        handled << code;
        if (code == QLatin1String("a")) {
            self->Push(QStringLiteral("b"));
            self->Hold(); // a box of the window's own opens
            self->Hold();
        }
    });
    self = &queue;
    queue.Push(QStringLiteral("a"));
    queue.Push(QStringLiteral("c"));
    queue.Drain();
    EXPECT_EQ(handled, QStringList({"a"}));
    EXPECT_EQ(queue.Waiting(), 2);
    EXPECT_FALSE(queue.Release()) << "another hold still lives";
    EXPECT_TRUE(queue.Release()) << "the last hold went with codes waiting";
    EXPECT_EQ(handled, QStringList({"a"})) << "releasing never handles by itself";
    queue.Drain();
    EXPECT_EQ(handled, QStringList({"a", "b", "c"}));
    queue.Hold();
    EXPECT_FALSE(queue.Release()) << "nothing waits";
}

} // namespace
