// The logic window over a project with outlogic.dbf and outputs.dbf, a recording link under the
// send path, an instant pause seam that records its durations, and block builders that append
// module blocks with the layouts the module creators write.
#pragma once
#include "../app/bus_fixture.h"

#include "addresses/conf_lamp.h"
#include "logic/block_locator.h"
#include "logic/domo_logica.h"
#include "logic/logic_lines.h"
#include "logic/programming_run.h"
#include "platform/clock.h"
#include "userinput.h"

#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QVariant>

namespace logictest {

using namespace vtl;

// Removes spaces before decoding, so "0A 1B" gives the two bytes 0x0A and 0x1B.
inline QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

class LogicFixture : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        // The logic table is written empty, so every block builder numbers its records from 1 in a
        // fresh test.
        ASSERT_TRUE(writeEmptyTable(schemaOutlogic(), projectFile(QStringLiteral("outlogic.dbf"))));
        d = forms().Domo_logica;
        t = d->Table1;
        m->tabelopenen(t);
        // o is the conf_lamp table that outputsRow appends to.
        o = forms().conf_lamp->Table1;
        // Each pause is recorded instead of waited out. duringPause, when set, lets a test act in
        // the middle of a sequence.
        clock::setPauseHandler([this](int ms) {
            pauses.append(ms);
            if (duringPause)
                duringPause();
        });
        // The version names the line load compares with.
        for (int i = 0; i < 200; ++i)
            m->versienamen[size_t(i)] = QStringLiteral("v%1").arg(i);
    }
    void TearDown() override
    {
        // The handler captures this, so it is cleared before the base teardown runs.
        clock::setPauseHandler(nullptr);
        BusFixture::TearDown();
    }

    using Values = QList<std::pair<const char*, QVariant>>;

    // Sets actienr and volgnum both to nr and zeroes the numeric action fields. The default
    // version v0 matches versienamen[0].
    void append(const QString& naam, int g, int a, int nr, const QString& actienaam, const Values& extra = {},
                const QString& versie = QStringLiteral("v0"))
    {
        t->Append();
        t->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        t->FieldByName(QStringLiteral("groep")).setAsInteger(g);
        t->FieldByName(QStringLiteral("adres")).setAsInteger(a);
        t->FieldByName(QStringLiteral("actienr")).setAsInteger(nr);
        t->FieldByName(QStringLiteral("volgnum")).setAsInteger(nr);
        t->FieldByName(QStringLiteral("actienaam")).setAsString(actienaam);
        t->FieldByName(QStringLiteral("versie")).setAsString(versie);
        for (const char* f : {"actadres", "actGroep", "Aan_Af", "fcttext", "flktext", "i_otext", "Register"})
            t->FieldByName(QString::fromLatin1(f)).setAsInteger(0);
        // extra is applied after the zeros, so it can override any of them; values are written as
        // their string form.
        for (const auto& [f, v] : extra)
            t->FieldByName(QString::fromLatin1(f)).setAsString(v.toString());
        t->Post();
    }

    // The 52 lines of a relay module; returns the record number of line 1.
    int relayBlock(const QString& naam, int g, int a)
    {
        // The first record number is taken before appending, e.g. 1 on an empty table or 53 after
        // one relay block.
        const int first = t->PhysicalCount() + 1;
        // Layout: 1–2 inputs, 3–5 unused, 6–10 AND, 11–12 AND results, 13–17 OR, 18–19 OR results,
        // 20 Start Cyclus, 21–52 Cyclus1..Cyclus32.
        for (int n = 1; n <= 52; ++n) {
            QString name;
            QString functie;
            if (n == 1) name = QStringLiteral("inp sluiten");
            else if (n == 2) name = QStringLiteral("inp open");
            else if (n <= 5) name = QStringLiteral("Ongebruikt"), functie = QStringLiteral("----------");
            else if (n <= 10) name = QStringLiteral("AND"), functie = QStringLiteral("------");
            else if (n == 11) name = QStringLiteral("AND Waar");
            else if (n == 12) name = QStringLiteral("AND Onwaar");
            else if (n <= 17) name = QStringLiteral("OR"), functie = QStringLiteral("------");
            else if (n == 18) name = QStringLiteral("OR Waar");
            else if (n == 19) name = QStringLiteral("OR Onwaar");
            else if (n == 20) name = QStringLiteral("Start Cyclus");
            else name = QStringLiteral("Cyclus%1").arg(n - 20);
            append(naam, g, a, n, name, {{"Functie", functie}, {"Flank", QStringLiteral("----------")}},
                   QStringLiteral("Y_1.15"));
        }
        return first;
    }

    // A register block: lines 2..(count+1) named `actienaam`.
    int registerBlock(const QString& naam, int g, int a, const QString& actienaam, int count = 126,
                      const QString& versie = QStringLiteral("v0"))
    {
        const int first = t->PhysicalCount() + 1;
        // With the default count of 126, actienr runs from 2 to 127.
        for (int n = 2; n < 2 + count; ++n)
            append(naam, g, a, n, actienaam, {{"Functie", QStringLiteral("-----")}}, versie);
        return first;
    }

    int analogueBlock(const QString& naam, int g, int a)
    {
        const int first = t->PhysicalCount() + 1;
        append(naam, g, a, 1, QStringLiteral("kortdruk tijd"),
               {{"actadres", 20}, {"actGroep", 0}, {"Aan_Af", 1}, {"actuitgang", QStringLiteral("<--- ADR = 15~30")}});
        for (int n = 2; n <= 9; ++n)
            append(naam, g, a, n, QStringLiteral("Kanaal %1").arg(n - 1));
        for (int n = 10; n <= 52; ++n)
            append(naam, g, a, n, QStringLiteral("Niet gebruikt"));
        return first;
    }

    void set(int recno, const Values& v)
    {
        // Leaves the table positioned on recno, which tests then rely on.
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, val] : v)
            t->FieldByName(QString::fromLatin1(f)).setAsString(val.toString());
        t->Post();
    }

    QString field(int recno, const char* f)
    {
        bool ok = false;
        // Reads by record number without moving the cursor. Trailing padding is trimmed, so a zero
        // field compares as "0".
        return t->valueAtRecNo(recno, t->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }

    void outputsRow(const QString& naam, int g, int a, const QString& versie, const Values& extra = {})
    {
        o->Append();
        o->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        o->FieldByName(QStringLiteral("Groep")).setAsInteger(g);
        o->FieldByName(QStringLiteral("Adres")).setAsInteger(a);
        o->FieldByName(QStringLiteral("Versie")).setAsString(versie);
        for (const auto& [f, v] : extra)
            o->FieldByName(QString::fromLatin1(f)).setAsString(v.toString());
        o->Post();
    }

    QByteArray sent() const
    {
        // Concatenates the link's writes in the order they were made.
        QByteArray all;
        for (const QByteArray& w : link.writes)
            all += w;
        return all;
    }

    // Every write is one telegram of two bytes.
    bool twoBytesPerWrite() const
    {
        // No writes at all also counts as true.
        for (const QByteArray& w : link.writes)
            if (w.size() != 2)
                return false;
        return true;
    }

    // The expected bytes of lines [first, first+count) of the table with a rule and first cell.
    QByteArray expected(int first, int count, logic::Rule rule, int firstCell)
    {
        QByteArray all;
        // Line first + i is encoded for cell firstCell + i. A line that yields no word fails the
        // test with the encoder's error text.
        for (int i = 0; i < count; ++i) {
            const auto l = logic::readLine(*t, first + i);
            const auto e = logic::encode(*l, rule, firstCell + i);
            EXPECT_TRUE(e.word.has_value()) << e.error.toStdString();
            all += logic::wordTelegrams(l->groep, l->adres, *e.word);
        }
        return all;
    }

    // Opens the window as the start menu does and waits until it is the active window.
    void open()
    {
        d->Show();
        ASSERT_TRUE(hand::activate(d));
    }
    // The grid row of a record and the record of the grid's marked row.
    int rowOf(int recno) const { return d->gridModel->rowOfRecNo(recno); }
    // Returns 0 when the grid has no current index.
    int marked() const
    {
        const QModelIndex cur = d->domodata->currentIndex();
        return cur.isValid() ? d->gridModel->recNoOfRow(cur.row()) : 0;
    }

    TDomo_logica* d = nullptr;
    TTable* t = nullptr;
    TTable* o = nullptr;
    QList<int> pauses;
    std::function<void()> duringPause;
};

// A logic fixture whose bytes go to a real peer over a loopback TCP gateway.
template <class Base>
class OverGateway : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Clearing testLink makes the bytes go out over the TCP setup below.
        this->m->testLink = nullptr;
        // Port 0 lets the system pick a free port, which is read back with serverPort.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        this->cfg->tcpip->setChecked(true);
        this->cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        this->cfg->tcpport->setText(QString::number(server.serverPort()));
        this->cfg->tcpSetup();
        // tcpSetup connects to the local server; the wait gives it up to kWaitMs to arrive.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, bustest::kWaitMs));
        peer = server.nextPendingConnection();
    }
    void TearDown() override
    {
        // The QPointer is null if the socket was already deleted. Otherwise the connection is
        // dropped before the base teardown.
        if (peer)
            peer->abort();
        Base::TearDown();
    }
    QTcpServer server;
    QPointer<QTcpSocket> peer;
};

} // namespace logictest
