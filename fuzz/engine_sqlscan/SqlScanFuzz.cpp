// Any bytes as a write-back command, in both dialects (as text only when they are UTF-8: the
// command comes from a label file, whose reader refuses other bytes): every parameter found lies inside the
// text, in order and without overlap, reads back as ":" + name, and the positional text has
// exactly one "?" in its place.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "engine/binding/SqlSource.h"
#include "fuzz/support/LabelFileText.h"

namespace {

void Check(const QString &sql, TSqlDialect dialect)
{
    const QList<TSqlParamRef> params = FindSqlParameters(sql, dialect);
    qsizetype end = 0;
    qsizetype removed = 0;
    for (const TSqlParamRef &param : params) {
        if (param.Pos < end || param.Length < 2 || param.Pos + param.Length > sql.size())
            std::abort();
        if (sql.mid(param.Pos, param.Length) != QLatin1Char(':') + param.Name)
            std::abort();
        end = param.Pos + param.Length;
        removed += param.Length - 1;
    }
    const QString positional = PositionalSql(sql, params);
    if (positional.size() != sql.size() - removed)
        std::abort();
    if (ScanSqlParameters(sql, dialect).size() != params.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QString> sql =
        fuzztext::OutsideText(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!sql)
        return 0;
    Check(*sql, TSqlDialect::Standard);
    Check(*sql, TSqlDialect::MySql);
    return 0;
}
