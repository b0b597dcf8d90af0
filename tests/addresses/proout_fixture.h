// The address database window over a project's outputs.dbf, with the shipped version list, a
// scripted message seam, a fixed clock and a loopback TCP gateway that sees what the window sends.
#pragma once
#include "addresses/conf_lamp.h"
#include "testpaths.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "addresses/db_sort.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/qor.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "testutil.h"
#include "userinput.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace proouttest {

using namespace vtl;

inline constexpr int kWaitMs = hand::kDeadlineMs;

inline const char* const kBoxField[17] = {"",       "opstart", "master", "refresh", "invers", "reser1",
                                          "reser2", "reser3",  "reser4", "and",     "or",     "inp",
                                          "cyclus", "klok",    "res1",   "res2",    "res3"};

// A row of outputs.dbf; an empty text leaves the field blank.
struct Rec {
    QString naam;
    QString groep;
    QString adres;
    QString versie;
    QList<int> boxes;        // parameter boxes whose field holds 1
    QString rubriek2{}, rubriek3{}, rubriek4{};   // the comments: blank unless a row gives them
};

using testutil::hex;

class ProoutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cwd_ = QDir::currentPath();
        clock::setFakeNow(QDateTime(QDate(2024, 3, 3), QTime(10, 0, 0)));
        for (const char* name : {"versie.dbf", "ascii.dbf"})
            ASSERT_TRUE(QFile::copy(testpaths::binary("/") + QLatin1String(name),
                                    prog.file(QLatin1String(name))));
        Tmainform::setProgramFolderOverride(prog.path());
        Forms::create();
        m = forms().mainform;
        p = forms().proout;
        cfg = forms().Config;
        t = forms().conf_lamp->Table1;
        m->opstart1Click();   // the version list from versie.dbf
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("proj"))));
        for (const TableSchema* s : {&schemaOutputs(), &schemaGrafout(), &schemaAdaptor()})
            ASSERT_TRUE(writeEmptyTable(*s, outputsPath().replace(QStringLiteral("outputs.dbf"),
                                                                    QString::fromLatin1(s->fileName))));
        m->tabelopenen(t);
        m->tabelopenen(forms().grafoutputs->Table1);
        m->tabelopenen(forms().Testadaptor->BusMTable);
    }

    void TearDown() override
    {
        if (peer)
            peer->abort();
        Forms::destroy();
        clock::setFakeNow({});
        Tmainform::setProgramFolderOverride(QString());
        QDir::setCurrent(cwd_);
    }

    QString outputsPath() const { return dir.file(QStringLiteral("proj/outputs.dbf")); }

    void fill(const QList<Rec>& rows)
    {
        for (const Rec& r : rows) {
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(r.naam);
            if (!r.groep.isEmpty())
                t->FieldByName(QStringLiteral("Groep")).setAsString(r.groep);
            if (!r.adres.isEmpty())
                t->FieldByName(QStringLiteral("Adres")).setAsString(r.adres);
            t->FieldByName(QStringLiteral("Versie")).setAsString(r.versie);
            for (int k : r.boxes)
                t->FieldByName(QLatin1String(kBoxField[k])).setAsInteger(1);
            t->FieldByName(QStringLiteral("rubriek2")).setAsString(r.rubriek2);
            t->FieldByName(QStringLiteral("rubriek3")).setAsString(r.rubriek3);
            t->FieldByName(QStringLiteral("rubriek4")).setAsString(r.rubriek4);
            t->Post();
        }
    }

    // Positions the table on record n and loads it into the window, as a grid click does.
    void select(int recno)
    {
        t->setRecNo(recno);
        p->helplijnladenClick();
    }

    QList<int> checkedBoxes() const
    {
        QList<int> out;
        for (int k = 1; k <= 16; ++k)
            if (p->parameter[size_t(k)]->isChecked())
                out << k;
        return out;
    }

    // The records of outputs.dbf as an independent reader (python3-dbfread) sees them.
    QJsonArray fileRows() const
    {
        const QString script = QStringLiteral(
            "import sys, json, dbfread\n"
            "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
            "print(json.dumps([dict(r) for r in t]))\n");
        int code = -1;
        const QByteArray out = testutil::runPython(script, {outputsPath()}, &code);
        EXPECT_EQ(code, 0) << "dbfread failed";
        return QJsonDocument::fromJson(out).array();
    }
    QJsonValue fileField(int row, const char* field) const
    {
        return fileRows().at(row).toObject().value(QLatin1String(field));
    }

    // ---- the gateway ----------------------------------------------------------------------------
    void connectGateway()
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        cfg->tcpip->setChecked(true);
        cfg->Com_on->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        ASSERT_TRUE(m->tcpclient && m->tcpclient->connected());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kWaitMs));
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] {
            if (!respond)
                return;
            pending_ += peer->readAll();
            while (pending_.size() >= 2) {
                const QByteArray telegram = pending_.left(2);
                pending_.remove(0, 2);
                seen += telegram;
                const QByteArray reply = respond(telegram);
                if (!reply.isEmpty()) {
                    peer->write(reply);
                    peer->flush();
                }
            }
        });
    }
    // What the gateway received (when it does not answer by itself).
    QByteArray atGateway(int n) { return testutil::receive(*peer, n); }
    // Nothing reached the gateway: a marker sent now is the first thing it receives.
    void expectNothingSent()
    {
        const QByteArray marker = hex("7E 20");
        m->zendbuffer = marker;
        m->SendrClick();
        EXPECT_EQ(atGateway(2).toHex(' '), marker.toHex(' '));
    }
    void gatewaySends(const QByteArray& bytes)
    {
        peer->write(bytes);
        peer->flush();
    }

    testutil::TempDir prog;
    testutil::TempDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    Tproout* p = nullptr;
    TConfig* cfg = nullptr;
    TTable* t = nullptr;

    QTcpServer server;
    QPointer<QTcpSocket> peer;
    // The gateway's answer to each telegram it receives (echo and module answers); unset: silent.
    std::function<QByteArray(const QByteArray&)> respond;
    QByteArray seen;   // what an answering gateway received

private:
    QString cwd_;
    QByteArray pending_;
};

} // namespace proouttest
