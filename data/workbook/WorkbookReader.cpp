/*
 * Opens a workbook by looking at its first bytes rather than its name, and turns raw cell numbers
 * into the text the readers report. A reader finds a cell's date style from its format, either a
 * built-in id through DateStyleOfBuiltInFormat or a format code through DateStyleOfFormat. It then
 * passes the number to SerialDateText, which falls back to NumberCellText when the style is None
 * or the serial is out of range.
 */
#include "data/workbook/WorkbookReader.h"

#include <QDateTime>
#include <cmath>

#include "data/workbook/WorkbookTexts.h"
#include "data/workbook/XlsReader.h"
#include "data/workbook/XlsxReader.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/RegularFile.h"

std::unique_ptr<TWorkbookReader> OpenWorkbook(const QString &fileName, const QString &shownName)
{
    // The name that error messages use; the bytes themselves always come from fileName.
    const QString named = shownName.isEmpty() ? fileName : shownName;
    const QByteArray bytes = ReadRegularFileOrRaise(fileName, named);
    // The compound-file signature goes to the .xls reader and a zip's leading "PK" to the .xlsx
    // reader; anything else, an empty file included, raises sMsgNotWorkbook.
    if (bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return TXlsReader::FromBytes(bytes, named);
    if (bytes.startsWith("PK"))
        return std::make_unique<TXlsxReader>(bytes);
    throw EAppError(TWorkbookTexts::Current().sMsgNotWorkbook.arg(named));
}

QString NumberCellText(double value)
{
    // Whole numbers below 1e15 in magnitude print without a fraction, so 12.0 gives "12";
    // fractions, larger values, infinities and NaN go through VarToStr.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return VarToStr(value);
}

QString SerialDateText(double serial, bool date1904, TDateStyle style)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0)
        return NumberCellText(serial);
    // Rounding to the nearest second keeps a value a hair under a whole second from showing one
    // second less; 1.5 gives 129600 seconds, which is day 1 plus 43200 seconds, 12:00:00.
    qint64 seconds = static_cast<qint64>(std::nearbyint(serial * 86400.0));
    qint64 days = seconds / 86400;
    seconds %= 86400;
    QDate date;
    // In the 1900 system serial 1 is 1900-01-01 through the 31 December 1899 base; from 61 on the
    // base moves back a day, so 61 is 1900-03-01, and the fictitious 60 also lands on 1 March.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days < 61) // the 1900 system counts a 29 February 1900 that never was
        date = QDate(1899, 12, 31).addDays(days);
    else
        date = QDate(1899, 12, 30).addDays(days);
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    switch (style) {
    case TDateStyle::Time:
        return time.toString(QStringLiteral("hh:mm:ss"));
    case TDateStyle::Date:
    case TDateStyle::DateTime:
        // DateTime drops the time at midnight, so 2.0 in the 1900 system reads "1900-01-02".
        if (seconds == 0 || style == TDateStyle::Date)
            return date.toString(QStringLiteral("yyyy-MM-dd"));
        return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
               time.toString(QStringLiteral("hh:mm:ss"));
    case TDateStyle::None:
        break;
    }
    return NumberCellText(serial);
}

TDateStyle DateStyleOfBuiltInFormat(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return TDateStyle::Date;
    if (id == 22)
        return TDateStyle::DateTime;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return TDateStyle::Time;
    return TDateStyle::None;
}

TDateStyle DateStyleOfFormat(const QString &code)
{
    // Only the first section counts; quoted text, escaped characters and bracketed parts
    // ([Red], [$-804]) are not date letters.
    bool date = false, time = false, month = false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        switch (c.toLower().unicode()) {
        case '"':
            quoted = true;
            break;
        case '\\':
        case '_':
        case '*':
            // Skips the character after an escape, a padding or a repeat mark, so "\d" sets no
            // date.
            ++i;
            break;
        case ';':
            i = code.size();
            break;
        case '[': {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            const QString inner = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            if (inner == QLatin1String("h") || inner == QLatin1String("hh") || inner == QLatin1String("m") ||
                inner == QLatin1String("mm") || inner == QLatin1String("s") || inner == QLatin1String("ss"))
                time = true;
            i = close < 0 ? code.size() : close;
            break;
        }
        case 'y':
        case 'd':
            date = true;
            break;
        case 'h':
        case 's':
            time = true;
            break;
        case 'm':
            month = true;
            break; // minutes or months: the other letters decide
        default:
            break;
        }
    }
    // A lone month letter means a month, so "mmm" reads as Date, while "[h]:mm" reads as Time
    // because the bracketed h already set time.
    if (month && !date && !time)
        date = true;
    if (date && time)
        return TDateStyle::DateTime;
    if (date)
        return TDateStyle::Date;
    if (time)
        return TDateStyle::Time;
    return TDateStyle::None;
}
