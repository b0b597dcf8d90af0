// A fresh window registry over a project folder with the tables the bus side uses, a scripted
// message seam, a fixed clock and helpers to feed telegrams and to read adaptor.dbf back.
#pragma once
#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "core/adrescache.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "bus/link.h"
#include "bus/telegram.h"
#include "dbf/tablemodel.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "testutil.h"
#include "userinput.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace bustest {

using namespace vtl;

// The time limit that every QTest::qWaitFor poll in the tests uses, taken from hand::kDeadlineMs
// so the tests and the program wait equally long.
inline constexpr int kWaitMs = hand::kDeadlineMs;

// One row of adaptor.dbf as an independent reader sees it.
struct MonitorRow {
    // The fields follow the column order of the Python script below (WAARDE, FUNCTIE, GROEP,
    // ADRES, UITGANG, KLOK) and are all text, so group 5 compares as "5".
    QString waarde, functie, groep, adres, uitgang, klok;
    // The defaulted comparison lets ASSERT_EQ compare whole rows, and the printer below makes a
    // failing row readable as [waarde|functie|groep|adres|uitgang|klok].
    bool operator==(const MonitorRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const MonitorRow& r)
{
    return os << '[' << r.waarde.toStdString() << '|' << r.functie.toStdString() << '|'
              << r.groep.toStdString() << '|' << r.adres.toStdString() << '|'
              << r.uitgang.toStdString() << '|' << r.klok.toStdString() << ']';
}

// The rows of a dBASE file read with Debian's python3-dbfread.
inline QList<MonitorRow> readMonitorRows(const QString& path)
{
    // Strict cp1252 decoding makes Python fail on any byte it cannot decode, which gives a
    // non-zero exit code. dbfread's default iteration leaves out deleted records and yields the
    // rest in file order.
    const QString script = QStringLiteral(
        "import sys, json, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')\n"
        "print(json.dumps([[r['WAARDE'], r['FUNCTIE'], r['GROEP'], r['ADRES'], r['UITGANG'], r['KLOK']]"
        " for r in t]))\n");
    int code = -1;
    const QByteArray out = testutil::runPython(script, {path}, &code);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. On failure the output is usually not JSON, fromJson then gives an empty
    // array, and the caller gets an empty list.
    EXPECT_EQ(code, 0) << "dbfread failed on " << path.toStdString();
    QList<MonitorRow> rows;
    for (const QJsonValue& v : QJsonDocument::fromJson(out).array()) {
        const QJsonArray a = v.toArray();
        // The indices 0 to 5 match the order of the keys in the script's list.
        rows.append({a[0].toString(), a[1].toString(), a[2].toString(), a[3].toString(),
                     a[4].toString(), a[5].toString()});
    }
    return rows;
}

class BusFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed fake time makes the WAARDE and KLOK columns of every stored row and every
        // displayed line predictable, so tests can build the expected values in advance.
        clock::setFakeNow(QDateTime(QDate(2024, 3, 3), QTime(9, 5, 7)));
        Forms::create();
        m = forms().mainform;
        cfg = forms().Config;
        mon = forms().Testadaptor;
        // projectFolder() builds the same dir/proj path, so the tables written below sit where
        // projectenmap and projectnaam point.
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        ASSERT_TRUE(QDir().mkpath(projectFolder()));
        // The empty files must exist before tabelopenen runs below, since the tables are opened
        // from these files.
        for (const TableSchema* s : {&schemaAdaptor(), &schemaGrafout(), &schemaMail(), &schemaOutputs()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
        m->tabelopenen(mon->BusMTable);
        m->tabelopenen(forms().grafoutputs->Table1);
        m->tabelopenen(forms().mail->Table1);
        m->tabelopenen(forms().conf_lamp->Table1);
        // A link chosen, sending allowed; a recording link stands in for the port.
        cfg->rsnieuw->setChecked(true);
        cfg->Com_on->setChecked(true);
        // SendrClick now writes into the fixture's RecordingLink; subclasses that test real peers
        // set this back to null.
        m->testLink = &link;
    }

    void TearDown() override
    {
        // m stays null if SetUp stopped before Forms::create returned. The window's pointer to
        // link is cleared before the forms are destroyed.
        if (m)
            m->testLink = nullptr;
        Forms::destroy();
        // An empty QDateTime turns the fake clock off, and the program folder is reset, so no
        // global state carries over into the next test.
        clock::setFakeNow({});
        setProgramFolder(QString());
    }

    QString projectFolder() const { return dir.path() + QStringLiteral("/proj"); }
    QString projectFile(const QString& name) const { return projectFolder() + QStringLiteral("/") + name; }

    // Bytes arrive on the link and the receive event runs.
    void receive(const QByteArray& bytes)
    {
        link.incoming += bytes;
        // The handler is given the total buffered count, not just the new bytes. For example, with
        // one byte left over from an earlier call, receive({2, 0x55}) reports 3.
        m->ComPort1RxChar(int(link.incoming.size()));
    }
    // Taking ints lets tests write bytes of 0x80 and above without casts; char(x) keeps the low
    // eight bits.
    void receive(std::initializer_list<int> bytes)
    {
        QByteArray b;
        for (int x : bytes)
            b.append(char(x));
        receive(b);
    }

    QStringList displayed() const
    {
        QStringList out;
        for (int i = 0; i < mon->asciicodes->count(); ++i)
            out << mon->asciicodes->item(i)->text();
        return out;
    }

    // Entries are stored from index 1 upward (the increment comes before use), and the count
    // equals the number of rows. An empty list sets the count to 0. adresgeheugenGewijzigd runs
    // last, after every entry is in place.
    void setCache(const QList<AdresRij>& rows)
    {
        int n = 0;
        for (const AdresRij& r : rows)
            m->adresgeheugen[size_t(++n)] = r;
        m->adresgeheugenaantal = n;
        adresgeheugenGewijzigd();
    }

    // k counts from 1 to 4 and picks one row of the 4x3 array. The result is the texts of chkf k,
    // chkg k and chka k, in that order.
    QStringList slot(int k) const
    {
        QLineEdit* e[4][3] = {{m->chkf1, m->chkg1, m->chka1}, {m->chkf2, m->chkg2, m->chka2},
                              {m->chkf3, m->chkg3, m->chka3}, {m->chkf4, m->chkg4, m->chka4}};
        return {e[k - 1][0]->text(), e[k - 1][1]->text(), e[k - 1][2]->text()};
    }

    // Members are destroyed in reverse order after TearDown, so the temporary folder goes last,
    // after the link and the scripted ui.
    testutil::TempDir dir;
    ui::ScopedScriptedUi ui;
    bus::RecordingLink link;
    Tmainform* m = nullptr;
    TConfig* cfg = nullptr;
    TTestadaptor* mon = nullptr;
};

} // namespace bustest
