// The input module window over a project with qor.dbf and outputs.dbf behind a loopback TCP
// gateway: "Ingang hal" (QOR_21, group 1, address 9, 56 lines, 4 connections) with its switch 1
// filled, a second module at 1/10 and a QOR row without lines.
#pragma once
#include "md_fixture.h"

#include "moduledialogs/qor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace qortest {

using namespace vtl;
using mdtest::hx;

// Builds qor.dbf with two modules and three outputs rows. Tests reach the window through q and the
// table through t, and address lines with rec() counted from hal or keuken.
class QorFixture : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        // The empty table is written before the window opens it, so every record in it comes from
        // module() below.
        ASSERT_TRUE(writeEmptyTable(schemaQor(), projectFile(QStringLiteral("qor.dbf"))));
        q = forms().QOR;
        t = q->qortable;
        m->tabelopenen(t);
        outputsRow(QStringLiteral("Ingang hal"), 1, 9, QStringLiteral("QOR_21"));
        outputsRow(QStringLiteral("Ingang keuken"), 1, 10, QStringLiteral("QOR_22"));
        // "Leeg" gets an outputs row but module() is never called for it, which gives the QOR row
        // without lines.
        outputsRow(QStringLiteral("Leeg"), 2, 30, QStringLiteral("QOR_21"));
        // hal is created with 4 connections and keuken with 2. Both get all 56 lines.
        hal = module(QStringLiteral("Ingang hal"), 1, 9, 4);
        keuken = module(QStringLiteral("Ingang keuken"), 1, 10, 2);
        // Registers 1, 3 and 4 of hal's switch 1 are filled. Register 2 keeps the zeroed values
        // module() wrote.
        setQor(rec(hal, 1, 1), {{"Functie", "Set"}, {"Flank", "Sluiten"}, {"Groep", 2}, {"adres", 20},
                                {"uitgang", "Lamp"}, {"On_Off", 1}});
        setQor(rec(hal, 1, 3), {{"Functie", "Toggle"}, {"Flank", "Openen"}, {"Groep", 3}, {"adres", 200},
                                {"uitgang", "Spots"}, {"On_Off", 1}});
        setQor(rec(hal, 1, 4), {{"Functie", "Meetwaarde"}, {"Flank", "Kort drukken"}, {"Groep", 3}, {"adres", 7},
                                {"uitgang", "Meting"}, {"On_Off", 1}});
    }

    // 56 lines as the module creation appends them; returns the first record.
    int module(const QString& naam, int g, int a, int pins, int lines = 56)
    {
        // Record numbers are 1-based, so the first appended row lands after the current physical
        // count: on the empty table hal starts at 1 and keuken at 57.
        const int first = t->PhysicalCount() + 1;
        QList<FieldValues> rows;
        // 14 switches of 4 registers make the 56 rows. volgnum rises by two from 3, so switch 2
        // register 1 (index 4) gets 11 and the last row gets 113.
        for (int s = 1; s <= 14; ++s) {
            for (int r = 1; r <= 4; ++r) {
                rows.append({{QStringLiteral("Naammodule"), naam}, {QStringLiteral("Printgr"), g},
                             {QStringLiteral("Printad"), a}, {QStringLiteral("Schak"), s},
                             {QStringLiteral("Reg"), r}, {QStringLiteral("Groep"), 0}, {QStringLiteral("adres"), 0},
                             {QStringLiteral("On_Off"), 0},
                             {QStringLiteral("volgnum"), 3 + 2 * ((s - 1) * 4 + r - 1)},
                             {QStringLiteral("Pins"), pins}, {QStringLiteral("LED"), 0}, {QStringLiteral("T1"), 3},
                             {QStringLiteral("T2"), 0}});
            }
        }
        // Fewer lines cut the block short: lines = 6 keeps switch 1 and registers 1–2 of switch 2.
        t->AppendRecords(rows.mid(0, lines));
        return first;
    }

    // rec(first, 2, 3) = first + 4 + 2 = first + 6. This relies on the rows being contiguous in
    // switch-then-register order, as module() appends them.
    static int rec(int first, int s, int r) { return first + (s - 1) * 4 + r - 1; }

    void setQor(int recno, const Values& v)
    {
        // The record is selected first and every value goes in as a string between Edit and Post,
        // so the current record is left on recno.
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, val] : v)
            t->FieldByName(QString::fromLatin1(f)).setAsString(val.toString());
        t->Post();
    }
    QString qf(int recno, const char* f)
    {
        bool ok = false;
        // Reads by record number and field index and trims the text, so stored padding does not
        // spoil comparisons with the bare strings the tests expect.
        return t->valueAtRecNo(recno, t->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }
    QString qorFile() const { return projectFile(QStringLiteral("qor.dbf")); }

    void open(const QString& key = QStringLiteral("9,Ingang hal"))
    {
        // Show comes before selectModule, which then moves the table to the chosen module's first
        // line.
        q->Show();
        q->selectModule(key);
    }

    // Klok telegrams of the module: every value followed by a telegram that carries none.
    static QByteArray klok(const QList<int>& values, int group = 1, bool closing = true)
    {
        // Example: klok({7}) gives 07 91 00 91, while klok({7, 8}, 1, false) gives 07 91 00 91 08
        // 91, dropping only the zero pair after the last value.
        QByteArray b;
        for (int i = 0; i < values.size(); ++i) {
            b.append(char(values[i]));
            b.append(char(0x90 + group));
            if (closing || i + 1 < values.size()) {
                b.append(char(0));
                b.append(char(0x90 + group));
            }
        }
        return b;
    }
    static QByteArray techniek(int value, int group = 1)
    {
        // Example: techniek(3, 2) gives the two bytes 03 B2.
        QByteArray b;
        b.append(char(value));
        b.append(char(0xB0 + group));
        return b;
    }

    TQOR* q = nullptr;
    TTable* t = nullptr;
    // hal and keuken hold the record number of each module's first line, as module() returns it.
    int hal = 0, keuken = 0;
};

} // namespace qortest
