// The server under load and under abuse: many clients printing at once must each get
// their labels exactly once with serial numbers that follow each other, while the
// designer's own document and record table stay untouched; requests that are too large,
// never end, are no text or nest without end must not stop it from serving.
#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>

#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace srvtest;
using namespace std::chrono_literals;

TEST(PrintServerLoad, ManyClientsPrintEveryLabelOnceInOrder)
{
    // The designer's side: the shared data module with rows, and a document using it.
    TdmBar module;
    dmBar = &module;
    const std::unique_ptr<TdmBar *, void (*)(TdmBar **)> unset(&dmBar, [](TdmBar **p) { *p = nullptr; });
    module.qrData.Open();
    for (int i = 0; i < 3; ++i) {
        module.qrData.Append();
        module.qrData.SetValue(QStringLiteral("field1"), QStringLiteral("designer %1").arg(i));
        module.qrData.Post();
    }
    TLabelPrint designer;
    designer.AddPara(std::make_unique<TLabelPara>(QStringLiteral("x"), QStringLiteral("mine")));
    const QString designerBefore = designer.SaveToString();
    const QString designerAgain = designer.SaveToString();
    ASSERT_EQ(designerAgain.toStdString(), designerBefore.toStdString());

    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-load")));
    const QString path = server.File(QStringLiteral("load.qzd"));
    WriteLabel(path, {.SNCur = QStringLiteral("1000"), .SNLast = QStringLiteral("999999")});

    constexpr int kClients = 16;
    constexpr int kRequests = 2000;
    std::atomic<int> next{0};
    std::atomic<int> ok{0};
    std::vector<QByteArray> failures(kClients);
    std::vector<std::thread> clients;
    const QByteArray request = QStringLiteral("{\"FILE_NAME\":\"%1\",\"PRINT_COUNT\":1}").arg(path).toUtf8();
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            while (next.fetch_add(1) < kRequests) {
                const QByteArray reply = Ask(server.Port(), request);
                if (reply == QStringLiteral("OK,打印完成").toUtf8())
                    ++ok;
                else
                    failures[c] = reply;
            }
        });
    }
    for (auto &t : clients)
        t.join();

    EXPECT_EQ(ok.load(), kRequests);
    for (const QByteArray &f : failures)
        EXPECT_TRUE(f.isEmpty()) << f.constData();
    // Every label printed once, the numbers consecutive, without gap or repeat.
    const QStringList printed = server.Printers()->Decoded();
    ASSERT_EQ(printed.size(), kRequests);
    std::set<int> numbers;
    for (const QString &p : printed)
        numbers.insert(p.toInt());
    EXPECT_EQ(numbers.size(), static_cast<size_t>(kRequests));
    EXPECT_EQ(*numbers.begin(), 1000);
    EXPECT_EQ(*numbers.rbegin(), 1000 + kRequests - 1);
    EXPECT_EQ(SavedSN(path), QString::number(1000 + kRequests));
    EXPECT_FALSE(PrintLockHeld());
    // The designer's document and table are as they were.
    EXPECT_EQ(designer.SaveToString().toStdString(), designerBefore.toStdString());
    ASSERT_EQ(module.qrData.RecordCount(), 3);
    EXPECT_EQ(module.qrData.StringAt(2, TdmBar::kField1), QStringLiteral("designer 2"));
}

TEST(PrintServerLoad, AbuseIsAnsweredOrClosedAndServingGoesOn)
{
    TPrintServerOptions options;
    options.SilenceLimit = 300ms;
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-abuse")), options);
    const QString path = server.File(QStringLiteral("a.qzd"));
    WriteLabel(path);
    const QByteArray good = QStringLiteral("{\"FILE_NAME\":\"%1\"}").arg(path).toUtf8();
    std::atomic<int> served{0};

    std::vector<std::thread> threads;
    // More than 1 MiB without an end: closed.
    threads.emplace_back([&] {
        TClient c(server.Port());
        QByteArray big = "{\"P_x\":\"" + QByteArray(1100 * 1024, 'a');
        c.Send(big);
        EXPECT_TRUE(c.ClosedByServer(10s));
    });
    // More than 1 MiB that does end: closed as well, nothing printed.
    threads.emplace_back([&] {
        TClient c(server.Port());
        c.Send("{\"FILE_NAME\":\"" + path.toUtf8() + "\",\"P_x\":\"" + QByteArray(1100 * 1024, 'a') + "\"}");
        EXPECT_FALSE(c.ReadToClose(10s).startsWith("OK"));
    });
    // A request that never ends: closed after the silence limit.
    threads.emplace_back([&] {
        TClient c(server.Port());
        c.Send("{\"FILE_NAME\":");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(c.ClosedByServer(10s));
        EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    });
    // An idle connection with nothing pending is not closed.
    threads.emplace_back([&] {
        TClient c(server.Port());
        EXPECT_FALSE(c.ClosedByServer(700ms));
        c.Send(good);
        EXPECT_EQ(c.ReadToClose(), QStringLiteral("OK,打印完成").toUtf8());
        ++served;
    });
    // Invalid UTF-8 outside strings and inside them, JSON that is not an object, deep
    // nesting: the format error, the connection stays open.
    threads.emplace_back([&] {
        TClient c(server.Port());
        const QByteArray formatError = QStringLiteral("数据格式不正确").toUtf8();
        for (const QByteArray &bad :
             {QByteArray("{\xff\"FILE_NAME\":\"\"}"), QByteArray("{\"FILE_NAME\":\"\xc3\x28\xff\"}"),
              QByteArray("[1,2]}"), QByteArray(5000, '{') + QByteArray(5000, '}'),
              "{\"a\":" + QByteArray(3000, '[') + QByteArray(3000, ']') + "}"}) {
            c.Send(bad);
            EXPECT_EQ(c.ReadBytes(formatError.size(), 10s), formatError);
        }
        ++served;
    });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(served.load(), 2);
    EXPECT_EQ(Ask(server.Port(), good), QStringLiteral("OK,打印完成").toUtf8());
    EXPECT_TRUE(WaitUntil([&] { return server.Server().ActiveConnections() == 0; }))
        << server.Server().ActiveConnections() << " connections still open";
}

TEST(PrintServerLoad, ConnectionsAboveTheLimitWaitTheirTurn)
{
    TPrintServerOptions options;
    options.MaxConnections = 2;
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-limit")), options);
    TClient first(server.Port());
    TClient second(server.Port());
    ASSERT_TRUE(WaitUntil([&] { return server.Server().ActiveConnections() == 2; }));
    // The third client connects (the listen queue takes it) but is not served yet.
    TClient third(server.Port());
    ASSERT_TRUE(third.Connected());
    third.Send(R"({"FILE_NAME":""})");
    EXPECT_TRUE(third.ReadBytes(1, 300ms).isEmpty());
    EXPECT_EQ(server.Server().ActiveConnections(), 2);
    // Once one of the first two goes, it is.
    first.Send(R"({"FILE_NAME":""})");
    EXPECT_EQ(first.ReadToClose(), QStringLiteral("OK,打印完成").toUtf8());
    EXPECT_EQ(third.ReadToClose(), QStringLiteral("OK,打印完成").toUtf8());
}
