// The queue of search codes: a code pushed while another is handled (from inside a message
// box's event loop) waits for it, and a failing code leaves the later ones waiting.
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

#include "data/production/SearchCodeQueue.h"

namespace {

TEST(SearchCodeQueue, CodesPushedDuringAHandlingFollowItInOrder)
{
    QStringList log;
    TSearchCodeQueue *self = nullptr;
    TSearchCodeQueue queue([&](const TSearchInput &input) {
        log << QStringLiteral("begin ") + input.Code;
        if (input.Code == QLatin1String("a")) {
            // What a chunk arriving inside a box's event loop does.
            self->Push({TSearchInputKind::Serial, QStringLiteral("b")});
            self->Push({TSearchInputKind::Serial, QStringLiteral("c")});
            EXPECT_EQ(self->Waiting(), 2);
        }
        log << QStringLiteral("end ") + input.Code;
    });
    self = &queue;
    queue.Push({TSearchInputKind::Keyboard, QStringLiteral("a")});
    EXPECT_EQ(log, QStringList({"begin a", "end a", "begin b", "end b", "begin c", "end c"}));
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(queue.Waiting(), 0);
}

TEST(SearchCodeQueue, AFailingCodeLeavesTheLaterOnesForTheNextPush)
{
    QStringList handled;
    TSearchCodeQueue *self = nullptr;
    TSearchCodeQueue queue([&](const TSearchInput &input) {
        handled << input.Code;
        if (input.Code == QLatin1String("bad")) {
            self->Push({TSearchInputKind::Serial, QStringLiteral("later")});
            throw std::runtime_error("print failed");
        }
    });
    self = &queue;
    EXPECT_THROW(queue.Push({TSearchInputKind::Serial, QStringLiteral("bad")}), std::runtime_error);
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(queue.Waiting(), 1);
    queue.Push({TSearchInputKind::Serial, QStringLiteral("next")});
    EXPECT_EQ(handled, QStringList({"bad", "later", "next"}));
}

} // namespace
