// The print server through real TCP clients on loopback: replies and their texts, what is
// printed, what is saved into the label files, what is logged, and how the server keeps
// serving after requests it cannot use.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

#include "data/server/ServerSocket.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GSet.h"
#include "engine/items/LabelPic.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace srvtest;
using namespace std::chrono_literals;

namespace {

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

QByteArray Request(const QString &json)
{
    return json.toUtf8();
}

struct ServerTest : ::testing::Test {
    ServerTest() : server(brxtest::FreshDir(QStringLiteral("server-") + Name())) {}
    static QString Name() { return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    QString Label(const QString &name, const TLabelRecipe &recipe = {})
    {
        const QString path = server.File(name);
        WriteLabel(path, recipe);
        return path;
    }
    QByteArray FileRequest(const QString &path, const QString &more = QString())
    {
        return Request(QStringLiteral("{\"FILE_NAME\":\"%1\"%2}").arg(path, more));
    }
    TServerHarness server;
};

} // namespace

TEST_F(ServerTest, PrintsSavesAndAnswersOk)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.Paras = {"批次=old"}});
    const QByteArray reply =
        server.Ask(FileRequest(a, QStringLiteral(",\"P_批次\":\"B7\",\"PRINT_COUNT\":3,\"PRINT_REPEAT\":\"2\"")));
    EXPECT_EQ(reply, Utf8(QStringLiteral("OK,打印完成")));
    // Three records, two copies each, one label a page: the printer makes the copies.
    EXPECT_EQ(server.Printers()->Decoded(), QStringList({"000001", "000002", "000003"}));
    EXPECT_EQ(SavedSN(a), QStringLiteral("4"));
    EXPECT_EQ(SavedPara(a, QStringLiteral("批次")), QStringLiteral("B7"));

    const QStringList log = server.LogLines();
    const QString peer = QStringLiteral("127.0.0.1");
    EXPECT_EQ(log.value(0), QStringLiteral("客户端127.0.0.1连接"));
    EXPECT_TRUE(log.value(1).startsWith(QStringLiteral("收到") + peer + QStringLiteral(":{\"FILE_NAME\"")));
    EXPECT_EQ(log.mid(2, 5), QStringList({QStringLiteral("FILE_NAME:") + a, QStringLiteral("P_批次:B7"),
                                          QStringLiteral("PRINT_COUNT:3"), QStringLiteral("PRINT_REPEAT:2"),
                                          QStringLiteral("开始打印")}));
    EXPECT_EQ(log.value(7), QStringLiteral("OK,打印完成"));
    // The disconnect is logged once the server has closed its side.
    for (int i = 0; i < 100 && server.LogLines().size() < 9; ++i)
        QThread::msleep(10);
    EXPECT_EQ(server.LogLines().value(8), QStringLiteral("客户端127.0.0.1断开"));
}

TEST_F(ServerTest, RequestInPiecesAndWithTrailingLineBreak)
{
    const QString a = Label(QStringLiteral("a.qzd"));
    const QByteArray whole = FileRequest(a, QStringLiteral(",\"P_none\":\"}\"")) + "\r\n";
    TClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    // Pieces cut inside the string value that holds a "}".
    const qsizetype cut = whole.indexOf("}\"") + 1;
    ASSERT_TRUE(client.Send(whole.left(cut)));
    EXPECT_FALSE(client.ClosedByServer(200ms));
    ASSERT_TRUE(client.Send(whole.mid(cut)));
    // The request got through whole: its unknown parameter is the failure.
    EXPECT_EQ(client.ReadToClose(), Utf8(QStringLiteral("NG,参数 [none] 不存在!")));
    EXPECT_TRUE(server.Printers()->Decoded().isEmpty());
    EXPECT_EQ(SavedSN(a), QStringLiteral("1")); // the failing entry is not saved
}

TEST_F(ServerTest, FormatErrorAndMissingFileNameKeepTheConnectionOpen)
{
    const QString a = Label(QStringLiteral("a.qzd"));
    TClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    const QByteArray formatError = Utf8(QStringLiteral("数据格式不正确"));
    const QByteArray noFileName = Utf8(QStringLiteral("FILE_NAME为空"));
    const struct {
        QByteArray request;
        QByteArray reply;
    } cases[] = {
        {"abc}", formatError},
        {"{\"FILE_NAME\" \"x\"}", formatError},         // not JSON
        {"{\"file_name\":\"x\"}", noFileName},          // names are case-sensitive
        {"\xff\xfe{\"P_\xc3\":1}", formatError},        // not UTF-8, not JSON
        {"{\"FILE_NAME\":\"a\x19.qzd\"}", formatError}, // a raw control character in a string
        {R"({"FILE_NAME":"\ud800"})", formatError},     // half of a surrogate pair
        {"{}", noFileName},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(client.Send(c.request));
        EXPECT_EQ(client.ReadBytes(c.reply.size()), c.reply) << c.request.constData();
        EXPECT_FALSE(client.ClosedByServer(50ms)) << c.request.constData();
    }
    // The same connection then prints.
    ASSERT_TRUE(client.Send(FileRequest(a)));
    EXPECT_EQ(client.ReadToClose(), Utf8(QStringLiteral("OK,打印完成")));
    // None of those replies is logged.
    for (const QString &line : server.LogLines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("数据格式不正确")));
        EXPECT_FALSE(line.contains(QStringLiteral("FILE_NAME为空")));
    }
}

// A client's bytes that are not well-formed UTF-8 are no request, wherever they stand: the
// format error, the connection kept, nothing printed and the label file not touched, as for
// a lone surrogate escape. The log shows the bytes as they came.
TEST_F(ServerTest, BytesThatAreNotUtf8AreAFormatErrorAndTouchNothing)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.Paras = {"P1=old"}});
    const QByteArray before = brxtest::ReadAll(a);
    const QByteArray file = a.toUtf8();
    const QByteArray formatError = Utf8(QStringLiteral("数据格式不正确"));
    const struct {
        const char *id;
        QByteArray request;
    } cases[] = {
        {"a Latin-1 byte in a value", "{\"FILE_NAME\":\"" + file + "\",\"P_P1\":\"caf\xe9\"}"},
        {"a file name of stray bytes", "{\"FILE_NAME\":\"\xff\xfe\"}"},
        {"a Latin-1 byte in a member's name", "{\"FILE_NAME\":\"" + file + "\",\"P_caf\xe9\":\"x\"}"},
        {"an overlong slash", "{\"FILE_NAME\":\"" + file + "\",\"P_P1\":\"\xc0\xaf\"}"},
        {"an encoded surrogate", "{\"FILE_NAME\":\"" + file + "\",\"P_P1\":\"\xed\xa0\x80\"}"},
        {"a sequence cut by the quote", "{\"FILE_NAME\":\"" + file + "\",\"P_P1\":\"caf\xc3\"}"},
        {"a byte above F4", "{\"FILE_NAME\":\"" + file + "\",\"P_P1\":\"\xf5\x80\x80\x80\"}"},
        {"a code point past U+10FFFF", "{\"FILE_NAME\":\"" + file + "\",\"P_P1\":\"\xf4\x90\x80\x80\"}"},
    };
    TClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    for (const auto &c : cases) {
        ASSERT_TRUE(client.Send(c.request)) << c.id;
        EXPECT_EQ(client.ReadBytes(formatError.size()), formatError) << c.id;
        EXPECT_FALSE(client.ClosedByServer(50ms)) << c.id;
    }
    EXPECT_TRUE(server.Printers()->Decoded().isEmpty());
    EXPECT_EQ(brxtest::ReadAll(a), before);

    // The same connection then prints the value sent as UTF-8.
    ASSERT_TRUE(client.Send(FileRequest(a, QStringLiteral(",\"P_P1\":\"café\""))));
    EXPECT_EQ(client.ReadToClose(), Utf8(QStringLiteral("OK,打印完成")));
    EXPECT_EQ(server.Printers()->Decoded().size(), 1);
    EXPECT_EQ(SavedPara(a, QStringLiteral("P1")), QStringLiteral("café"));
    const QStringList log = server.LogLines();
    EXPECT_TRUE(log.contains(QStringLiteral("收到127.0.0.1:{\"FILE_NAME\":\"\\xFF\\xFE\"}")))
        << log.join('\n').toStdString();
    EXPECT_FALSE(log.join(QString()).contains(QChar(0xFFFD)));
}

TEST_F(ServerTest, FileEntries)
{
    const QString a = Label(QStringLiteral("a.qzd"));
    const QString b = Label(QStringLiteral("b.qzd"), {.SNCur = QStringLiteral("500")});
    // An empty FILE_NAME prints nothing and completes.
    EXPECT_EQ(server.Ask(R"({"FILE_NAME":""})"), Utf8(QStringLiteral("OK,打印完成")));
    // Two entries print both; a trailing ";" adds none.
    EXPECT_EQ(server.Ask(FileRequest(a + QLatin1Char(';') + b + QLatin1Char(';'))),
              Utf8(QStringLiteral("OK,打印完成")));
    EXPECT_EQ(server.Printers()->Decoded(), QStringList({"000001", "000500"}));
    EXPECT_FALSE(PrintLockHeld());
    // An empty middle entry fails after the first entry printed and was saved; the message
    // quotes the whole FILE_NAME.
    const QString names = a + QStringLiteral(";;") + b;
    EXPECT_EQ(server.Ask(FileRequest(names)), Utf8(QStringLiteral("NG,文件 ") + names + QStringLiteral(" 不存在")));
    EXPECT_EQ(server.Printers()->Decoded().size(), 3);
    EXPECT_EQ(SavedSN(a), QStringLiteral("3"));
    EXPECT_EQ(SavedSN(b), QStringLiteral("501"));
    EXPECT_FALSE(PrintLockHeld());
}

TEST_F(ServerTest, ShortNamesTakeTheFirstExactMatch)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.SNCur = QStringLiteral("10")});
    const QString b = Label(QStringLiteral("b.qzd"), {.SNCur = QStringLiteral("20")});
    // Written to the file after the server started: each request reads the file afresh.
    server.Settings().PathItems = {{QStringLiteral("lbl"), a}, {QStringLiteral("lbl"), b}, {QStringLiteral("B"), b}};
    server.Settings().WriteSetting();
    EXPECT_EQ(server.Ask(R"({"FILE_NAME":"lbl"})"), Utf8(QStringLiteral("OK,打印完成")));
    EXPECT_EQ(server.Ask(R"({"FILE_NAME":"b"})"), Utf8(QStringLiteral("NG,文件 b 不存在")));
    EXPECT_EQ(server.Printers()->Decoded(), QStringList({"000010"}));
}

TEST_F(ServerTest, MembersChangeTheDocumentAsTheyShould)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.Columns = 2});
    // PAPER_WIDTH 2 and abc leave the width; a lower-case p_ is only logged; a count that
    // is no number prints one record; LABEL_WIDTH 46.1 applies (the symbol ends at 46 mm:
    // one reaching past its label's edge would be refused).
    const QString more = QStringLiteral(",\"PAPER_WIDTH\":\"abc\",\"PAPER_HEIGHT\":2,\"LABEL_WIDTH\":46.1,"
                                        "\"p_x\":\"1\",\"PRINT_COUNT\":\"x\",\"PRINTER_NAME\":\"rec\"");
    EXPECT_EQ(server.Ask(FileRequest(a, more)), Utf8(QStringLiteral("OK,打印完成")));
    EXPECT_EQ(server.Printers()->Jobs(), 1);
    TRecordTable table;
    TLabelPrint doc;
    DefineRecordFields(table);
    table.Open();
    doc.SetTable(&table);
    ASSERT_TRUE(doc.LoadFromFile(a));
    EXPECT_EQ(doc.FPaperWidth, TFixed::FromInt(100));
    EXPECT_EQ(doc.FPaperHeight, TFixed::FromInt(24));
    EXPECT_EQ(doc.FWidth, TFixed::FromDouble(46.1));
    EXPECT_FALSE(doc.FIsDefPrinter);
    EXPECT_EQ(doc.FPrinterName, QStringLiteral("rec"));
    EXPECT_EQ(doc.FindSN(QStringLiteral("SN1"))->ValueCur, QStringLiteral("2")); // one record
    EXPECT_TRUE(server.LogLines().contains(QStringLiteral("p_x:1")));
    // A printer that is not installed fails the print; nothing is saved.
    EXPECT_EQ(server.Ask(FileRequest(a, QStringLiteral(",\"PRINTER_NAME\":\"Nowhere\""))),
              Utf8(QStringLiteral("NG,指定的打印机不存在")));
    EXPECT_EQ(SavedSN(a), QStringLiteral("2"));
}

TEST_F(ServerTest, ParameterQuery)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.Paras = {"批次=B1", "Line=2"}});
    const QString bare = Label(QStringLiteral("bare.qzd"));
    const QByteArray before = brxtest::ReadAll(a);
    EXPECT_EQ(server.Ask(FileRequest(a + QLatin1Char(';') + bare, QStringLiteral(",\"PARA_GET\":1"))),
              Utf8(QStringLiteral(
                  "OK,{\"paras\":[{\"name\":\"批次\",\"value\":\"B1\"},{\"name\":\"Line\",\"value\":\"2\"}]}")));
    EXPECT_EQ(server.Ask(FileRequest(bare, QStringLiteral(",\"PARA_GET\":\"\""))), QByteArray("OK,{\"paras\":[]}"));
    // Nothing printed, nothing saved, the second entry never reached.
    EXPECT_EQ(server.Printers()->Jobs(), 0);
    EXPECT_EQ(brxtest::ReadAll(a), before);
    for (const QString &line : server.LogLines())
        EXPECT_FALSE(line.startsWith(QStringLiteral("OK,"))) << line.toStdString();
}

TEST_F(ServerTest, SerialNumberQueryAndUpdate)
{
    const QString hex =
        Label(QStringLiteral("hex.qzd"),
              {.SNCur = QStringLiteral("1A"), .SNLast = QStringLiteral("FFF"), .SNStyle = 1, .SNLen = 4});
    EXPECT_EQ(server.Ask(FileRequest(hex, QStringLiteral(",\"SN_GET_SN1\":1"))), QByteArray("OK,1A,001A"));
    EXPECT_EQ(server.Ask(FileRequest(hex, QStringLiteral(",\"SN_GET_sn1\":1"))),
              Utf8(QStringLiteral("NG,序列号 \"sn1\" 不存在!")));
    const struct {
        const char *value;
        QByteArray reply;
        const char *saved;
    } cases[] = {
        {"00ff", Utf8(QStringLiteral("NG,序列号存在不合法字符")), "1A"},
        {"", Utf8(QStringLiteral("NG,序列号不能为空")), "1A"},
        {"1000", Utf8(QStringLiteral("NG,序列号超出范围")), "1A"},
        {"00FFF", Utf8(QStringLiteral("NG,序列号长度太长")), "1A"},
        {"FFF", "OK,FFF,0FFF", "FFF"}, // the last value itself
        {"0B", "OK,0B,000B", "0B"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(server.Ask(FileRequest(hex, QStringLiteral(",\"SN_SET_SN1\":\"%1\"").arg(QLatin1String(c.value)))),
                  c.reply)
            << c.value;
        EXPECT_EQ(SavedSN(hex), QLatin1String(c.saved)) << c.value;
    }
    // A document whose items use no serial number keeps the new value too.
    const QString plain = Label(QStringLiteral("plain.qzd"), {.BarcodeText = QStringLiteral("ABC")});
    EXPECT_EQ(server.Ask(FileRequest(plain, QStringLiteral(",\"SN_SET_SN1\":\"42\""))), QByteArray("OK,42,000042"));
    EXPECT_EQ(SavedSN(plain), QStringLiteral("42"));
    EXPECT_EQ(server.Printers()->Jobs(), 0);
}

TEST_F(ServerTest, MembersAreVisitedInRequestOrder)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.Paras = {"x=0"}});
    // The parameter before the query applies (and is reported), the one after does not.
    EXPECT_EQ(server.Ask(FileRequest(a, QStringLiteral(",\"P_x\":\"1\",\"PARA_GET\":1,\"P_nope\":\"2\""))),
              QByteArray("OK,{\"paras\":[{\"name\":\"x\",\"value\":\"1\"}]}"));
    // A duplicate counts once, with its last value, where it last stands.
    EXPECT_EQ(server.Ask(FileRequest(a, QStringLiteral(",\"P_x\":\"1\",\"PARA_GET\":1,\"P_x\":\"3\""))),
              QByteArray("OK,{\"paras\":[{\"name\":\"x\",\"value\":\"0\"}]}"));
}

TEST_F(ServerTest, FilesThatCannotBeUsed)
{
    const QString notLabel = server.File(QStringLiteral("settings.xml"));
    brxtest::WriteAll(notLabel, "<?xml version=\"1.0\"?>\r\n<Tolmire/>\r\n");
    const QString damaged = server.File(QStringLiteral("damaged.qzd"));
    brxtest::WriteAll(damaged, "<LablePrint><Global>");
    EXPECT_EQ(server.Ask(FileRequest(notLabel)),
              Utf8(QStringLiteral("NG,文件 ") + notLabel + QStringLiteral(" 不是标签文件")));
    EXPECT_TRUE(server.Ask(FileRequest(damaged)).startsWith("NG,"));
    EXPECT_EQ(server.Ask(R"({"FILE_NAME":null})"), Utf8(QStringLiteral("NG,FILE_NAME 没有值")));
    EXPECT_EQ(brxtest::ReadAll(notLabel), QByteArray("<?xml version=\"1.0\"?>\r\n<Tolmire/>\r\n"));
    EXPECT_EQ(brxtest::ReadAll(damaged), QByteArray("<LablePrint><Global>"));
    EXPECT_FALSE(PrintLockHeld());
}

// No value holds U+0000 (a label file would end it there): a request that would put one into
// a label, or a label file that spells one, is answered NG saying where, and nothing is
// printed or saved. "B2\u000001" never prints or saves as "B2".
TEST_F(ServerTest, ANulInARequestOrALabelFileIsRefusedAndNothingPrintsOrSaves)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.Paras = {"Batch=old"}});
    const QString b = Label(QStringLiteral("b.qzd"), {.Paras = {"Batch=old"}});
    QByteArray spelled = brxtest::ReadAll(b);
    ASSERT_EQ(spelled.count("<Value>old</Value>"), 1);
    spelled.replace("<Value>old</Value>", "<Value>A1-7&#0;01</Value>");
    brxtest::WriteAll(b, spelled);
    const QByteArray before = brxtest::ReadAll(a);
    const auto holds = [](const QString &member) {
        return Utf8(QStringLiteral("NG,请求的 %1 含有字符 U+0000，任何值都不能含有该字符，未打印任何内容").arg(member));
    };
    const struct {
        const char *id;
        QByteArray request;
        QByteArray reply; // empty: the reader's refusal of the file
    } cases[] = {
        {"a parameter's value", FileRequest(a, QStringLiteral(R"(,"P_Batch":"B2\u000001")")), holds("P_Batch")},
        {"after the members that print", FileRequest(a, QStringLiteral(R"(,"PRINT_COUNT":2,"P_Batch":"\u0000")")),
         holds("P_Batch")},
        {"a member's name", FileRequest(a, QStringLiteral(R"(,"P_B\u0000":"x")")),
         holds(QStringLiteral(R"(P_B\u0000)"))},
        {"the file's name", Request(QStringLiteral(R"({"FILE_NAME":"%1\u0000x"})").arg(a)), holds("FILE_NAME")},
        {"a label file that spells one", FileRequest(b), {}},
    };
    for (const auto &c : cases) {
        const QByteArray reply = server.Ask(c.request);
        if (c.reply.isEmpty()) {
            EXPECT_TRUE(reply.startsWith(Utf8(QStringLiteral("NG,元素“Value”"))) && reply.contains("&#0;"))
                << c.id << ": " << reply.constData();
        } else {
            EXPECT_EQ(reply, c.reply) << c.id;
        }
        EXPECT_TRUE(WaitUntil([&] { return server.LogLines().contains(QString::fromUtf8(reply)); })) << c.id;
    }
    EXPECT_TRUE(server.Printers()->Decoded().isEmpty());
    EXPECT_EQ(server.Printers()->Jobs(), 0);
    EXPECT_EQ(brxtest::ReadAll(a), before);
    EXPECT_EQ(brxtest::ReadAll(b), spelled);
}

// A picture a path parameter names that claims more pixels than its file holds is refused
// through the server with the message the designer gives for the same file, naming its size,
// not as a file that cannot be read.
TEST_F(ServerTest, APictureRefusedForItsSizeIsAnsweredWithItsSize)
{
    const QString a = Label(QStringLiteral("a.qzd"), {.Paras = {"File="}});
    EditLabel(a, [](TLabelPrint &doc, TRecordTable &) {
        TLabelItem *pic = doc.AddItem(std::make_unique<TLabelPic>(&doc));
        pic->SetName(QStringLiteral("Pic1"));
        static_cast<TLabelPic *>(pic)->SetPathPara(QStringLiteral("File"));
    });
    QImage noise(2600, 2600, QImage::Format_Grayscale8);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = uchar((x * 7919 + y * 104729) % 251);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && noise.save(&buffer, "PNG"));
    const QString cut = server.File(QStringLiteral("cut.png"));
    brxtest::WriteAll(cut, png.left(png.size() / 2));
    TLabelPrint designerLabel;
    TLabelPic designer(&designerLabel);
    QString why;
    ASSERT_FALSE(designer.LoadImageFromFile(cut, &why));
    ASSERT_TRUE(why.contains(QStringLiteral("2600 × 2600"))) << why.toStdString();
    const QByteArray before = brxtest::ReadAll(a);
    EXPECT_EQ(server.Ask(FileRequest(a, QStringLiteral(",\"P_File\":\"%1\"").arg(cut))),
              Utf8(QStringLiteral("NG,") + why));
    EXPECT_TRUE(server.Printers()->Decoded().isEmpty());
    EXPECT_EQ(brxtest::ReadAll(a), before);
}

TEST(PrintServer, PortRules)
{
    TPrintServer server;
    for (const int port : {999, 0, -1, 65536}) {
        EXPECT_THROW(server.Start(port), EAppError) << port;
        EXPECT_FALSE(server.Listening());
    }
    try {
        server.Start(999);
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("端口号不能小于1000"));
    }
    // A port in use reports the system's reason and leaves the server stopped.
    TPrintServer first;
    const int port = FreePort();
    first.Start(port);
    EXPECT_THROW(server.Start(port), EAppError);
    EXPECT_FALSE(server.Listening());
    EXPECT_TRUE(ProbeLocalPort(port, 1000));
    first.Stop();
    EXPECT_FALSE(ProbeLocalPort(port, 1000));
    // 1000 itself is allowed (binding it needs the right to use ports below 1024).
    try {
        server.Start(1000);
        EXPECT_TRUE(server.Listening());
        server.Stop();
    } catch (const EAppError &e) {
        EXPECT_NE(e.Message(), QStringLiteral("端口号不能小于1000"));
    }
}

TEST(PrintServer, StopClosesOpenConnectionsAndRestarts)
{
    TServerHarness harness(brxtest::FreshDir(QStringLiteral("server-restart")));
    TClient idle(harness.Port());
    TClient partial(harness.Port());
    ASSERT_TRUE(partial.Send("{\"FILE_NAME\":"));
    for (int i = 0; i < 200 && harness.Server().ActiveConnections() < 2; ++i)
        QThread::msleep(5);
    EXPECT_EQ(harness.Server().ActiveConnections(), 2);
    const int port = harness.Port();
    harness.Server().Stop();
    EXPECT_TRUE(idle.ClosedByServer(1s));
    EXPECT_TRUE(partial.ClosedByServer(1s));
    harness.Server().Start(port);
    EXPECT_EQ(Ask(port, R"({"FILE_NAME":""})"), Utf8(QStringLiteral("OK,打印完成")));
}
