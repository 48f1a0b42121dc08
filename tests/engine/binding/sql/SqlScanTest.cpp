// The one scanner that finds write-back parameters: both the field check and the binding
// rely on it, so what it skips (quoted texts, identifiers, comments) decides what runs.
#include <gtest/gtest.h>

#include "engine/binding/SqlSource.h"
#include "tests/support/QtPrinters.h"

namespace {

struct TScanCase {
    const char *sql;
    TSqlDialect dialect;
    QStringList names;
};

class SqlScan : public ::testing::TestWithParam<TScanCase> {};

TEST_P(SqlScan, FindsParametersOutsideQuotesAndComments)
{
    const TScanCase &c = GetParam();
    EXPECT_EQ(ScanSqlParameters(QString::fromUtf8(c.sql), c.dialect), c.names) << c.sql;
}

constexpr auto Std = TSqlDialect::Standard;
constexpr auto My = TSqlDialect::MySql;

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlScan,
    ::testing::Values(TScanCase{"update t set done=1 where id = :id", Std, {"id"}},
                      TScanCase{"update t set t1='12:30' where id=:id", Std, {"id"}},
                      // Outside quotes a time is no SQL; the digits read as a name, as "\w" would.
                      TScanCase{"update t set t1=12:30", Std, {"30"}},
                      TScanCase{"update t set a=:a, b=:b, c=:a", Std, {"a", "b", "a"}},
                      TScanCase{"update t set a=:a\n-- :skipped\n where b=:b", Std, {"a", "b"}},
                      TScanCase{"update t /* :x \n :y */ set a=:a", Std, {"a"}},
                      TScanCase{"update t set a=:a /* :never closed", Std, {"a"}},
                      TScanCase{"update t set s='it''s :x' where id=:id", Std, {"id"}},
                      TScanCase{"update \"odd:name\" set [other:col]=:v, `q:q`=1", Std, {"v"}},
                      TScanCase{"update t set s='unterminated :x", Std, {}},
                      TScanCase{"select geography::Point(1, 2, 4326), a::int, :p", Std, {"p"}},
                      TScanCase{"set @x := 1", My, {}},
                      TScanCase{"update t set 编号=:编号 where 名称=:名称_1", Std, {"编号", "名称_1"}},
                      TScanCase{"update t set a=:\xF0\xA0\x80\x80z", Std, {"\xF0\xA0\x80\x80z"}},
                      TScanCase{"update t set a=: b, c=:", Std, {}},
                      // MySQL escapes quotes with a backslash; elsewhere a backslash is a plain character.
                      TScanCase{"update t set s='it\\'s :x' where id=:id", My, {"id"}},
                      TScanCase{"update t set s='C:\\' where id=:id", Std, {"id"}},
                      TScanCase{"update t set a=:a # :b\n, c=:c", My, {"a", "c"}},
                      TScanCase{"update #tmp set a=:a", Std, {"a"}}, TScanCase{"", Std, {}}));

TEST(SqlScanPositions, PositionalTextReplacesEachParameterAndKeepsLiterals)
{
    const QString sql = QStringLiteral("update t set a=:id, s=':x', b=:名 where c=:id");
    const QList<TSqlParamRef> refs = FindSqlParameters(sql);
    ASSERT_EQ(refs.size(), 3);
    for (const TSqlParamRef &ref : refs)
        EXPECT_EQ(sql.mid(ref.Pos, ref.Length), QLatin1Char(':') + ref.Name);
    EXPECT_EQ(PositionalSql(sql, refs), QStringLiteral("update t set a=?, s=':x', b=? where c=?"));
}

} // namespace
