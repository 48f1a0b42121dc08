#pragma once
// The records that bind a label document's texts and production modes to data: named
// parameters and the settings of scan-to-print, search-and-print, the SQL source, the
// text-file source and non-repeating batch generation. (Serial numbers: LabelSN.h.)
//
// Each record is a plain class with public fields: the constructor sets the defaults of a new
// record, Save2Node writes the fields as child elements of the record's element in a fixed
// order, Load4Node reads them back with a default for each missing element. Integers are
// written in decimal and read by the program's whole-number rule; a present element that
// breaks the rule reads as the field's default. Index fields (ports, baud rates, drivers,
// delimiters, field indexes) are kept as stored so a file round-trips; their users range-check
// them.
#include <QString>
#include <QStringList>

#include "engine/foundation/XmlNode.h"

// One named parameter, the key of parameter placeholders.
class TLabelPara {
public:
    explicit TLabelPara(const QString &aName = QString(), const QString &aValue = QString())
        : Name(aName), Value(aValue)
    {
    }

    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    QString Name;
    QString Value;
};

// Scan-to-print settings.
class TLabelScanSet {
public:
    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    QString ParaName;  // parameter that receives each scanned code
    int EnableCom = 0; // 1: the scanner is on a serial port; 0: keyboard input
    int ComPort = 0;   // index into "COM1" to "COM36"
    int ComBaud = 0;   // index into 115200, 57600, 38400, 19200, 9600
    int RepeatCnt = 1; // copies per scan
    QString Prefix;    // put before the scanned code
    QString Suffix;    // put after the scanned code
    int IsSave = 0;    // 1: every scan is appended to FileName
    QString FileName;
    int Len = 20;     // required code length (a file without it reads 0)
    int BatchCnt = 1; // scans collected per print batch
};

// Search-and-print settings.
class TLabelSearchSet {
public:
    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    int TableIndex = 0; // 0 the record table, 1 the database query
    QString FieldName;  // key field the scanned code is looked up in
    int EnableCom = 0;
    int ComPort = 0;
    int ComBaud = 0;
    int RepeatCnt = 1; // copies per found record
};

// SQL data-source settings. The password is kept in clear in the label file, as files and
// other programs expect; never write it to the log.
class TLabelSql {
public:
    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    int DriverID = 0; // 0 SQL Server, 1 Firebird, 2 MySQL
    QString Server = QStringLiteral("127.0.0.1");
    QString Database = QStringLiteral("NorthWind");
    QString UserName = DefaultLogin();
    QString Password = DefaultLogin();
    int BeginPos = 0;     // 0 start at the first record, else at RecNo
    int RecNo = 0;        // record to position on when the query opens; not stored
    int RecStep = 1;      // 1 move to the next record after each printed record
    int EnableWrite = 0;  // 1 run the write-back command after each printed record
    QStringList SqlRead;  // lines of the query that supplies the records
    QStringList SqlWrite; // lines of the write-back command

    static QString DefaultLogin() { return QStringLiteral("sa"); }
};

// Text-file data-source settings.
class TLabelTxtData {
public:
    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    void SavePos() { OldPos = CurPos; }
    void LoadPos() { CurPos = OldPos; }

    QString FileName;
    int Delimeter = 0; // 0 comma, 1 tab, 2 semicolon, 3 vertical bar
    int BeginPos = 0;  // 0 start at line 0, else at CurPos
    int RecStep = 1;   // 1 move to the next line after each printed record
    int CurPos = 0;    // current line, from 0
    int OldPos = 0;    // snapshot of CurPos; not stored
};

// The field separator of a Delimeter: 1 tab, 2 ";", 3 "|", anything else ",".
QChar TxtDataSeparator(int Delimeter);

// Settings of non-repeating code generation; the alphabets are those of LabelSN.h.
class TLabelBatchGenNoRepeat {
public:
    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    int FieldIndex = 0; // record-table field 0..19 for field1..field20
    QString Prefix1;
    QString Prefix2;
    QString Prefix3;
    QString Suffix1;
    QString Suffix2;
    QString Suffix3;
    int IsDate1 = 0;  // the dialog's date button of prefix 2 is on
    int IsDate2 = 0;  // the dialog's date button of suffix 2 is on
    int DateFmt1 = 0; // index into the dialog's date formats
    int DateFmt2 = 0;
    int SNLen = 5; // width of the varying part
    QString ValueFirst = QStringLiteral("1");
    int ValueStep = 1;
    int Count = 100;
    int Style = 0;     // alphabet style 0..4
    QString CharsUsed; // custom alphabet (style 4)
};
