// The push-button database over a project with inputs.dbf and Outputs.DBF, the program folder's
// versie.dbf, a scripted message seam and a recording link under the send path.
#pragma once
#include "../app/bus_fixture.h"
#include "testpaths.h"
#include "inputs/proinp.h"
#include "testutil.h"
#include "userinput.h"

#include <QFile>
#include <QMap>
#include <QVariant>

namespace inputstest {

using namespace vtl;

// Each test starts from an inputs.dbf with no lines, opened into t by m->tabelopenen, and a
// program folder in prog that holds a copy of versie.dbf. Boards are added line by line with
// addBoard, and lines are read and written by record number through go, which moves t's cursor.
class ProinpFixture : public bustest::BusFixture {
public:
    void SetUp() override
    {
        BusFixture::SetUp();
        // The copy must be in prog before the override below points the program folder there, and
        // a failed copy stops the test at once.
        ASSERT_TRUE(QFile::copy(testpaths::binary("/versie.dbf"), prog.file(QStringLiteral("versie.dbf"))));
        Tmainform::setProgramFolderOverride(prog.path());
        // The file is written empty, so the only lines are those the test adds, and tabelopenen
        // needs the file to exist before it runs.
        ASSERT_TRUE(writeEmptyTable(schemaInputs(), projectFile(QStringLiteral("inputs.dbf"))));
        w = forms().Proinp;
        t = w->Table1;
        m->tabelopenen(t);
    }
    void TearDown() override
    {
        BusFixture::TearDown();
        // The override is cleared after the base teardown, so a later test does not read this
        // test's program folder.
        Tmainform::setProgramFolderOverride(QString());
    }

    // A board of 40 lines (fewer with `lines`), and its address row unless `withRow` is false.
    void addBoard(int address, int group, const QString& name, const QString& version, int progf1 = 8,
                  bool withRow = true, int lines = 40)
    {
        // Line i gets switch i / 5 + 1 and register i % 5 + 1, so 40 lines make switches 1 to 8
        // with five registers each; for example, i = 12 gives switch 3, register 3. A smaller
        // lines value leaves the board short, which the collecting tests need.
        for (int i = 0; i < lines; ++i) {
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
            t->FieldByName(QStringLiteral("Printnumme")).setAsInteger(address);
            t->FieldByName(QStringLiteral("Printgroep")).setAsInteger(group);
            t->FieldByName(QStringLiteral("Schakelaar")).setAsInteger(i / 5 + 1);
            t->FieldByName(QStringLiteral("Register")).setAsInteger(i % 5 + 1);
            // Every numeric field of a new line is set to zero, so no line starts with an empty
            // value.
            for (const char* f : {"Groep", "adres", "Aan_Af", "i_otext", "flktext", "fcttext", "Ndata", "Ntijd",
                                  "volgnum", "progf2", "progf3", "progf4", "progf5"})
                t->FieldByName(QLatin1String(f)).setAsInteger(0);
            t->FieldByName(QStringLiteral("progf1")).setAsInteger(progf1);
            t->Post();
        }
        if (withRow)
            addOutputsRow(address, group, name, version);
    }

    void addOutputsRow(int address, int group, const QString& name, const QString& version, int opstart = 0,
                       int master = 0)
    {
        // The board's address row goes to the table of the conf_lamp form.
        TTable* o = forms().conf_lamp->Table1;
        o->Append();
        o->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
        o->FieldByName(QStringLiteral("adres")).setAsInteger(address);
        o->FieldByName(QStringLiteral("groep")).setAsInteger(group);
        o->FieldByName(QStringLiteral("versie")).setAsString(version);
        o->FieldByName(QStringLiteral("opstart")).setAsInteger(opstart);
        o->FieldByName(QStringLiteral("master")).setAsInteger(master);
        o->Post();
    }

    // Record number of a line: board b (0-based, in table order), switch s, register r.
    static int rec(int b, int s, int r) { return b * 40 + (s - 1) * 5 + r; }

    void go(int recno) { t->setRecNo(recno); }

    // Writes fields into a line and posts.
    void setLine(int recno, const QMap<QString, QVariant>& values)
    {
        go(recno);
        t->Edit();
        for (auto it = values.begin(); it != values.end(); ++it) {
            // A QVariant holding an Int is written as an integer; anything else, including the
            // string literals used for names, is written as text.
            if (it.value().typeId() == QMetaType::Int)
                t->FieldByName(it.key()).setAsInteger(it.value().toInt());
            else
                t->FieldByName(it.key()).setAsString(it.value().toString());
        }
        t->Post();
    }

    // "Toggle" to group 1 address 5, "Sluiten contact" input, active.
    void setToggleLine(int recno, int target = 5, int targetGroup = 1)
    {
        setLine(recno, {{"Functie", "Toggle"}, {"fcttext", 3}, {"adres", target}, {"Groep", targetGroup},
                        {"uitgang", "Lamp"}, {"Flank", "Sluiten contact"}, {"flktext", 1}, {"In_Out", "Ingang"},
                        {"i_otext", 1}, {"Aan_Af", 1}});
    }

    // Holds every telegram written to the recording link, joined in the order it was written.
    QByteArray sent() const
    {
        QByteArray all;
        for (const QByteArray& b : link.writes)
            all += b;
        return all;
    }
    static QByteArray hex(const char* h) { return testutil::hex(h); }

    int field(int recno, const char* name)
    {
        // The cursor is put back afterwards, so reading a field never moves the line that a test
        // checks with t->RecNo().
        const int keep = t->RecNo();
        go(recno);
        const int v = t->FieldByName(QLatin1String(name)).AsInteger();
        go(keep);
        return v;
    }
    QString text(int recno, const char* name)
    {
        const int keep = t->RecNo();
        go(recno);
        const QString v = t->FieldByName(QLatin1String(name)).AsString();
        go(keep);
        return v;
    }

    // The board chosen as the installer does: a click on its key in the open board list.
    ::testing::AssertionResult pickBoard(const QString& key)
    {
        // The row found in zoekprint is the row clicked in zoekprintlijst, so the two lists must
        // give the boards in the same order.
        const int row = w->zoekprint->findText(key);
        if (row < 0)
            return ::testing::AssertionFailure() << "the board list does not offer \"" << key.toStdString() << "\"";
        return hand::clickCell(w->zoekprintlijst, row);
    }

    testutil::TempDir prog;
    TProinp* w = nullptr;
    TTable* t = nullptr;
};

} // namespace inputstest
