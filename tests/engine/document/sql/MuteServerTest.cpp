// A database server that takes the connection and never answers: opening a label bound to
// it waits a bounded time, once, and says why its SQL values are empty.
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/table/DmBar.h"

namespace {

// Listening on the loopback address only: the system completes each connection into the
// backlog, and nothing ever reads or writes on it.
struct TMuteServer {
    TMuteServer() { EXPECT_TRUE(Server.listen(QHostAddress::LocalHost, 0)); }
    QTcpServer Server;
};

QString LabelBoundTo(quint16 port, const char *driverId)
{
    return QStringLiteral("<LablePrint><LabelSql><DriverID>%1</DriverID><Server>127.0.0.1:%2</Server>"
                          "<SqlRead><Item>select code from t</Item></SqlRead></LabelSql>"
                          "<Items><TLabelText><Name>T</Name><Text>[#$code$#]</Text></TLabelText></Items>"
                          "</LablePrint>")
        .arg(QLatin1String(driverId))
        .arg(port);
}

} // namespace

TEST(MuteServer, OpeningALabelWaitsABoundedTimeOnceAndSaysWhy)
{
    // Kept to the end of the program: the attempt the load stopped waiting for goes on
    // until the driver's own timeout, and no closing socket should cut it short.
    static TMuteServer &mute = *new TMuteServer;
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    TLabelPrint doc;
    doc.SetTable(&table);
    const QString label = LabelBoundTo(mute.Server.serverPort(), "2");

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(doc.LoadFromString(label));
    EXPECT_LT(clock.elapsed(), 3000) << "the first open";
    EXPECT_TRUE(doc.LoadTextError.contains(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError)))
        << doc.LoadTextError.toStdString();

    // Redrawing does not wait again; the value stays empty.
    clock.restart();
    doc.UpdateTextValue();
    EXPECT_LT(clock.elapsed(), 500) << "a redraw";
    EXPECT_EQ(doc.FItems.front()->TextValue(), QString());
}
