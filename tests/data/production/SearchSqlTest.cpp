// Search-and-print on a real MariaDB read query: the matched row prints, also when the
// document's runs start at the first row, and a field the query lacks is an error.
#include <gtest/gtest.h>

#include "data/production/SearchPrint.h"
#include "tests/data/production/SearchTestSupport.h"
#include "tests/engine/document/sql/SqlBackends.h"

namespace {

class SearchSql : public SqlDocumentTest {
protected:
    void SetUp() override
    {
        PrepareDocument(QStringLiteral("id, code, note"));
        FDoc.FPaperWidth = FDoc.FWidth = TFixed::FromInt(30);
        FDoc.FPaperHeight = FDoc.FHeight = TFixed::FromInt(20);
        FRuns.AddText(FDoc, QStringLiteral("[#$code$#]"));
        FSet.TableIndex = 1;
        FSet.FieldName = F("code");
        FSearch.SetPrintSystem(&FRuns.printers);
    }
    QStringList Search(const QString &code) { return brxtest::SearchedLabels(FSearch, FRuns, code); }

    TPrintRuns FRuns;
    TLabelSearchSet FSet;
    TSearchPrint FSearch{FDoc, FSet};
};

TEST_P(SearchSql, TheMatchedRowPrintsWhereverRunsStart)
{
    struct Case {
        const char *id;
        int beginPos;
        QString code;
        QStringList printed;
    };
    const QStringList none = {QStringLiteral("no match")};
    // clang-format off
    const Case cases[] = {
        {"runs from the first row",  0, QStringLiteral("c-3"),     {QStringLiteral("C-3")}},
        {"runs from the current row",1, QStringLiteral("b-2"),     {QStringLiteral("B-2")}},
        {"not Latin",                0, QStringLiteral("ÄÖ€😀"),   {QStringLiteral("ÄÖ€😀")}},
        {"part of a value",          0, QStringLiteral("C-"),      none},
        {"with the scanner's CR LF", 0, QStringLiteral("C-3\r\n"), none},
    };
    // clang-format on
    for (const Case &c : cases) {
        FDoc.FLabelSql.BeginPos = c.beginPos;
        EXPECT_EQ(Search(c.code), c.printed) << c.id;
        EXPECT_EQ(FDoc.FLabelSql.BeginPos, c.beginPos) << c.id;
    }
    // Any field of the query serves as the key.
    FSet.FieldName = F("note");
    EXPECT_EQ(Search(QStringLiteral("12:30")), QStringList{QStringLiteral("B-2")});
}

TEST_P(SearchSql, RowsAddedSinceTheQueryOpenedAreFound)
{
    EXPECT_EQ(Search(QStringLiteral("F-6")), QStringList{QStringLiteral("no match")});
    ASSERT_TRUE(
        FBackend->Exec(QStringLiteral("insert into %1 (id, code, qty, price, printed) values (6, 'F-6', 60, 1, 0)")
                           .arg(FBackend->Table())));
    EXPECT_EQ(Search(QStringLiteral("f-6")), QStringList{QStringLiteral("F-6")});
}

TEST_P(SearchSql, AFieldTheQueryLacksIsAnErrorAndNothingPrints)
{
    FSet.FieldName = QStringLiteral("qty"); // in the table, not in the query
    EXPECT_EQ(ErrorOf([&] { FSearch.SearchAndPrint(QStringLiteral("10")); }), QStringLiteral("字段qty不存在"));
    EXPECT_TRUE(FRuns.log.empty());
    // A server that cannot be reached says so.
    FSet.FieldName = F("code");
    FDoc.FLabelSql.Server = QStringLiteral("127.0.0.1:1");
    EXPECT_EQ(ErrorOf([&] { FSearch.SearchAndPrint(QStringLiteral("B-2")); }), QStringLiteral("无法和数据库建立连接"));
    EXPECT_TRUE(FRuns.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Servers, SearchSql, ::testing::Values(TBackendKind::MariaDb),
                         [](const ::testing::TestParamInfo<TBackendKind> &info) { return BackendName(info.param); });

} // namespace
