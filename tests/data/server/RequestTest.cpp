// The request itself, without sockets: where it ends, how its members are read, how
// FILE_NAME splits, and which serial-number values an update accepts.
#include <QFile>
#include <gtest/gtest.h>

#include "data/server/PrintJob.h"
#include "data/server/PrintRequest.h"
#include "data/server/RequestFraming.h"
#include "engine/binding/LabelSN.h"
#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"

TEST(RequestFraming, CompleteWhenTheTextEndsWithAClosingBraceOutsideStrings)
{
    const struct {
        const char *text;
        bool complete;
    } cases[] = {
        {R"({"FILE_NAME":"a"})", true},
        {"{\"FILE_NAME\":\"a\"}\r\n", true}, // trailing line breaks are tolerated
        {"{\"FILE_NAME\":\"a\"} \t\n", true},
        {"abc}", true},                  // complete, and a format error
        {R"({"FILE_NAME":"a}")", false}, // the "}" is inside a string
        {R"({"P_x":"}"})", true},
        {R"({"P_x":{"y":1})", false}, // an inner object closed, the outer not
        {R"({"P_x":{"y":1}})", true},
        {R"({"P_x":"a\"}"})", true}, // escaped quote inside a string
        {R"({"P_x":"a\\"})", true},  // escaped backslash ends the escape
        {"{\"a\":1}x", false},
        {"}", true},
        {"{", false},
        {"", false},
        {"}{\"a\":1}", true}, // a stray "}" closes nothing later
    };
    for (const auto &c : cases) {
        TRequestFramer framer;
        EXPECT_EQ(framer.Append(QByteArray(c.text)), c.complete) << c.text;
        // The same text byte by byte gives the same answer.
        TRequestFramer pieces;
        bool complete = false;
        for (const char ch : QByteArray(c.text))
            complete = pieces.Append(&ch, 1);
        EXPECT_EQ(complete, c.complete) << c.text;
    }
}

TEST(PrintRequest, MembersKeepTheRequestOrderAndTheLastOfADuplicate)
{
    const auto request = ParsePrintRequest(
        R"({"PRINT_COUNT":2,"FILE_NAME":"a.qzd","P_x":"1","PAPER_WIDTH":2.50,"P_x":"2","B":true,"O":{"k":[1,"é"]}})");
    ASSERT_TRUE(request);
    QStringList names, texts;
    for (const TRequestMember &m : request->Members) {
        names << m.Name;
        texts << m.Text;
    }
    EXPECT_EQ(names, QStringList({"PRINT_COUNT", "FILE_NAME", "PAPER_WIDTH", "P_x", "B", "O"}));
    EXPECT_EQ(texts, QStringList({"2", "a.qzd", "2.50", "2", "true", QStringLiteral(u"{\"k\":[1,\"é\"]}")}));
}

TEST(PrintRequest, EscapedNamesNullAndNonObjects)
{
    const auto request = ParsePrintRequest(R"( {"P_\u0041\"b" : "x\ny" , "N":null} )");
    ASSERT_TRUE(request);
    ASSERT_EQ(request->Members.size(), 2);
    EXPECT_EQ(request->Members[0].Name, QStringLiteral("P_A\"b"));
    EXPECT_EQ(request->Members[0].Text, QStringLiteral("x\ny"));
    EXPECT_TRUE(request->Members[1].IsNull);
    EXPECT_TRUE(ParsePrintRequest("{}")->Members.isEmpty());

    for (const char *bad : {"abc}", "[1]", "\"x\"", "{\"a\":}", "{\"a\":1,}", "{\"a\":1}}"})
        EXPECT_FALSE(ParsePrintRequest(bad)) << bad;
    // Nesting far beyond any real request is refused by the reader, not followed.
    EXPECT_FALSE(ParsePrintRequest(QByteArray(100000, '[').prepend("{\"a\":").append(QByteArray(100000, ']')) + "}"));
}

// What the standard refuses is refused, however Qt's reader would take it: a request holding
// it is answered with the format error instead of being carried out on a guess.
TEST(PrintRequest, OnlyWhatTheJsonStandardAllowsIsRead)
{
    const struct {
        const char *id;
        QByteArray text;
        bool read;
    } cases[] = {
        {"raw NUL in a string", QByteArray("{\"P_a\":\"x\0y\"}", 13), false},
        {"raw U+0019 in a name", "{\"P_\x19\":1}", false},
        {"raw TAB in a string", "{\"P_a\":\"a\tb\"}", false},
        {"raw line break in a string", "{\"P_a\":\"a\nb\"}", false},
        {"escaped NUL and TAB", R"({"P_a":"\u0000\t"})", true},
        {"lone high surrogate", R"({"P_a":"\ud800"})", false},
        {"high surrogate then a letter", R"({"P_a":"\ud800x"})", false},
        {"high surrogate then another high", R"({"P_a":"\ud800\ud800"})", false},
        {"lone low surrogate", R"({"P_a":"\udc00"})", false},
        {"a whole pair", R"({"P_a":"\ud83d\ude00"})", true},
        {"a pair in a name", R"({"P_\uD83D\uDE00":1})", true},
        {"unknown escape", R"({"P_a":"\x41"})", false},
        {"short \\u escape", R"({"P_a":"\u12"})", false},
        {"leading zero", R"({"P_a":012})", false},
        {"bare point", R"({"P_a":1.})", false},
        {"bare exponent", R"({"P_a":1e})", false},
        {"plus sign", R"({"P_a":+1})", false},
        {"a real number", R"({"P_a":-0.5e+3})", true},
        {"single quotes", "{'P_a':1}", false},
        {"a comment", "{\"P_a\":1 /* x */}", false},
        {"words in capitals", R"({"P_a":TRUE})", false},
        {"overlong UTF-8", "{\"P_a\":\"\xc0\xaf\"}", false},
        {"encoded surrogate", "{\"P_a\":\"\xed\xa0\x80\"}", false},
        {"past U+10FFFF", "{\"P_a\":\"\xf4\x90\x80\x80\"}", false},
        {"four-byte character", "{\"P_a\":\"\xf0\x9f\x98\x80\"}", true},
        {"a Latin-1 byte", "{\"P_a\":\"caf\xe9\"}", false},
        {"a stray continuation byte", "{\"P_a\":\"\x80\"}", false},
        {"a sequence cut by the quote", "{\"P_a\":\"\xe6\x9d\"}", false},
        {"a byte above F4", "{\"P_a\":\"\xf8\x88\x80\x80\x80\"}", false},
        {"a Latin-1 byte outside strings", "{\"P_a\":1}\xa0", false},
        {"blanks around", " \r\n\t{ \"P_a\" : [ 1 , { } ] } \n", true},
    };
    for (const auto &c : cases) {
        const std::optional<TPrintRequest> request = ParsePrintRequest(c.text);
        EXPECT_EQ(request.has_value(), c.read) << c.id;
        if (request) {
            EXPECT_EQ(request->Members.size(), 1) << c.id;
        }
    }
    // The input the fuzzer found: raw control characters and a lone surrogate inside strings.
    QFile found(QStringLiteral(BRX_FIXTURES_DIR "/data/server/accepted-invalid-json.bin"));
    ASSERT_TRUE(found.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ParsePrintRequest(found.readAll()));
}

// The step every request takes before a file is touched: what is refused keeps the
// connection open, and the log shows a client's bytes as they came.
TEST(PrintRequest, ReadBeforeAnyFileIsTouched)
{
    const TPrintServerTexts t;
    const struct {
        const char *id;
        QByteArray bytes;
        QString refusal; // empty: read
    } cases[] = {
        {"a request", "{\"FILE_NAME\":\"a\"}", QString()},
        {"no file name", "{\"P_a\":\"b\"}", t.sMsgFileNameEmpty},
        {"not UTF-8", "{\"FILE_NAME\":\"\xff\xfe\"}", t.sMsgFormatError},
        {"not JSON", "abc}", t.sMsgFormatError},
    };
    for (const auto &c : cases) {
        const std::variant<TPrintRequest, TPrintReply> read = ReadPrintRequest(c.bytes, t);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(std::holds_alternative<TPrintRequest>(read)) << c.id;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<TPrintReply>(read)) << c.id;
        EXPECT_EQ(std::get<TPrintReply>(read).Bytes, c.refusal.toUtf8()) << c.id;
        EXPECT_FALSE(std::get<TPrintReply>(read).Close) << c.id;
    }
    EXPECT_EQ(RequestLogText("{\"P_a\":\"caf\xe9\"}"), QStringLiteral("{\"P_a\":\"caf\\xE9\"}"));
    EXPECT_EQ(RequestLogText("\xe6\x9d\xa1\xe6\x9d"), QStringLiteral("条\\xE6\\x9D"));
    EXPECT_EQ(RequestLogText("\xef\xbf\xbd"), QStringLiteral("\uFFFD")); // one the client sent
}

TEST(PrintRequest, FileNamesSplitAtSemicolons)
{
    EXPECT_EQ(SplitFileNames(QString()), QStringList());
    EXPECT_EQ(SplitFileNames(QStringLiteral("a")), QStringList({"a"}));
    EXPECT_EQ(SplitFileNames(QStringLiteral("a;")), QStringList({"a"}));
    EXPECT_EQ(SplitFileNames(QStringLiteral("a;;b")), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitFileNames(QStringLiteral(";")), QStringList({""}));
    EXPECT_EQ(SplitFileNames(QStringLiteral("a;;")), QStringList({"a", ""}));
}

TEST(CheckSNValue, ChecksInTheirOrder)
{
    const TPrintServerTexts t;
    auto sn = [](int style, const QString &first, const QString &last, int step, int len) {
        TLabelSN s(QStringLiteral("S"));
        s.Style = style;
        s.ValueFirst = first;
        s.ValueLast = last;
        s.ValueStep = step;
        s.SNLen = len;
        s.CharsUsed = QStringLiteral("XYZ");
        return s;
    };
    const struct {
        TLabelSN sn;
        const char *value;
        QString error; // empty: accepted
    } cases[] = {
        {sn(0, "1", "999", 1, 5), "", t.sMsgSNCannotEmpty},
        {sn(0, "1", "999", 1, 5), "12a", t.sMsgSNError},
        {sn(1, "1", "FFFF", 1, 5), "00ff", t.sMsgSNError}, // lower case is outside the alphabet
        {sn(1, "1", "FFFF", 1, 5), "00FF", QString()},
        {sn(0, "1", "999", 1, 5), "999", QString()}, // the last value itself
        {sn(0, "1", "999", 1, 5), "1000", t.sMsgSNOver},
        {sn(0, "5", "999", 1, 5), "4", t.sMsgSNOver},
        {sn(0, "999", "1", -1, 5), "1000", t.sMsgSNOver}, // counting down: first is the top
        {sn(0, "999", "5", -1, 5), "4", t.sMsgSNOver},
        {sn(0, "999", "5", -1, 5), "500", QString()},
        {sn(0, "1", "1", 0, 5), "77777", QString()}, // step 0: no range
        {sn(0, "1", "9999999", 1, 3), "0001", t.sMsgSNTooLong},
        {sn(4, "X", "ZZZ", 1, 5), "YZ", QString()},
        {sn(4, "X", "ZZZ", 1, 5), "YA", t.sMsgSNError},
        {sn(5, "1", "9", 1, 5), "1", t.sMsgSNError}, // no alphabet beyond style 4
    };
    for (const auto &c : cases) {
        QString error;
        try {
            CheckSNValue(c.sn, QString::fromUtf8(c.value), t);
        } catch (const EAppError &e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error) << c.value << " style " << c.sn.Style;
    }
}

TEST(ParaJson, CompactNameThenValue)
{
    TLabelPrint doc;
    EXPECT_EQ(ParaJson(doc), QByteArray(R"({"paras":[]})"));
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("批次"), QStringLiteral("a\"b")));
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("A"), QString()));
    EXPECT_EQ(
        QString::fromUtf8(ParaJson(doc)),
        QStringLiteral(u"{\"paras\":[{\"name\":\"批次\",\"value\":\"a\\\"b\"},{\"name\":\"A\",\"value\":\"\"}]}"));
}
