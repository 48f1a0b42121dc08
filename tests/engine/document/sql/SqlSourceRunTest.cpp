// The source layer under the document on every database the tests can reach, SQLite
// included: a document's settings cannot name SQLite (its driver ids are SQL Server,
// Firebird and MySQL), so the same print run is driven through TSqlSource directly here.
#include <gtest/gtest.h>

#include "engine/binding/SqlSource.h"
#include "tests/engine/document/sql/SqlBackends.h"

namespace {

class SqlSourceRun : public ::testing::TestWithParam<TBackendKind> {
protected:
    void SetUp() override
    {
        FBackend = TSqlBackend::Make(GetParam());
        QString error;
        ASSERT_TRUE(FBackend->Prepare(TestTableName(), &error)) << error.toStdString();
    }
    QStringList Read(const char *columns) const
    {
        return {QStringLiteral("select %1").arg(QLatin1String(columns)),
                QStringLiteral("from %1 order by id").arg(FBackend->Table())};
    }
    QString F(const char *name) const { return FBackend->Field(QLatin1String(name)); }

    std::unique_ptr<TSqlBackend> FBackend;
};

} // namespace

TEST_P(SqlSourceRun, ValuesReadAsTheUserSeesThem)
{
    TSqlSource source;
    source.Open(FBackend->Spec(), Read("id, code, qty, price, note, price - 100 as loss"));
    ASSERT_EQ(source.RowCount(), 5);
    EXPECT_EQ(source.FieldNames(), QStringList({F("id"), F("code"), F("qty"), F("price"), F("note"), F("loss")}));
    // SQLite keeps no decimal type: its numeric affinity stores 12.50 as the real 12.5.
    const bool exactDecimals = GetParam() != TBackendKind::Sqlite;
    struct {
        const char *code, *qty, *price, *priceReal, *loss, *lossReal, *note;
    } rows[] = {
        {"标签A", "10", "12.50", "12.5", "-87.50", "-87.5", ""},
        {"B-2", "20", "0.05", "0.05", "-99.95", "-99.95", "12:30"},
        {"C-3", "30", "3.00", "3", "-97.00", "-97", "c"},
        {"ÄÖ€😀", "40", "99999999.99", "99999999.99", "99999899.99", "99999899.99", ""},
        {"E-5", "50", "0.00", "0", "-100.00", "-100", "e"},
    };
    for (qsizetype row = 1; row <= 5; ++row) {
        ASSERT_TRUE(source.MoveTo(row));
        const auto &e = rows[row - 1];
        EXPECT_EQ(source.FieldValueText(QStringLiteral("Code")), QString::fromUtf8(e.code)) << row;
        EXPECT_EQ(source.FieldValueText(QStringLiteral("qty")), QLatin1String(e.qty)) << row;
        EXPECT_EQ(source.FieldValueText(QStringLiteral("price")), QLatin1String(exactDecimals ? e.price : e.priceReal))
            << row;
        EXPECT_EQ(source.FieldValueText(QStringLiteral("loss")), QLatin1String(exactDecimals ? e.loss : e.lossReal))
            << row;
        EXPECT_EQ(source.FieldValueText(QStringLiteral("note")), QString::fromUtf8(e.note)) << row;
    }
}

TEST_P(SqlSourceRun, PrintRunFromAStoredRowWithWriteBack)
{
    TSqlSource source;
    source.Open(FBackend->Spec(), Read("id, code"));
    const QStringList names =
        source.PrepareWrite({QStringLiteral("update %1 set printed = printed + 1, copied = :%2 where id = :%3")
                                 .arg(FBackend->Table(), F("code"), F("id"))});
    EXPECT_EQ(names, QStringList({F("code"), F("id")}));
    // Start at stored row 4, print three records: the last row is printed twice, because a
    // source at its end stays there (the run's cap is what normally prevents that).
    ASSERT_TRUE(source.MoveTo(4));
    QStringList printed;
    for (int record = 0; record < 3; ++record) {
        printed << source.FieldValueText(F("code"));
        source.ExecuteWrite();
        source.Next();
    }
    EXPECT_EQ(printed, QStringList({QStringLiteral("ÄÖ€😀"), QStringLiteral("E-5"), QStringLiteral("E-5")}));
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"0", "0", "0", "1", "2"}));
    EXPECT_EQ(FBackend->Column(QStringLiteral("copied")),
              QStringList({"NULL", "NULL", "NULL", QStringLiteral("ÄÖ€😀"), "E-5"}));

    // Refreshing sees what the write-back changed and keeps the row.
    source.Close();
    source.Open(FBackend->Spec(), Read("id, printed"));
    source.MoveTo(5);
    FBackend->Exec(QStringLiteral("update %1 set printed = 7 where id = 5").arg(FBackend->Table()));
    source.Refresh();
    EXPECT_EQ(source.RowNo(), 5);
    EXPECT_EQ(source.FieldValueText(QStringLiteral("printed")), QStringLiteral("7"));
}

INSTANTIATE_TEST_SUITE_P(Databases, SqlSourceRun,
                         ::testing::Values(TBackendKind::Sqlite, TBackendKind::MariaDb, TBackendKind::Firebird),
                         [](const ::testing::TestParamInfo<TBackendKind> &info) { return BackendName(info.param); });
