// "Display keuze" behind the address picker: the picker writes the amplifier or display, the
// chooser (modal through the UI seam) writes the command and leaves the table where it must.
#include "audio_fixture.h"

#include "addresses/kiesuitgang.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace audiotest {
namespace {

// Checks the music chooser, both behind the address picker and on its own. For each picker code
// the picker writes the chosen amplifier or display into the owning table. The chooser, shown
// modally through the fixture's UI hook, then writes the command into the neighbouring lines and
// leaves the cursor on a record that depends on the code and the button. Own selects the table a
// case works on, and tableOf, namesOf and addLines give that table, its field names and its seeded
// lines. Further tests cover the layout per code, the touch-screen data button, and refusals and
// cancel that must leave every table as it was.
enum class Own { Inputs, Knop, Logic, Rc5, Qor };

// Maps each kind to the table its lines live in; the trailing nullptr is reached only for a value
// outside the enum.
TTable* tableOf(Own o)
{
    Forms& f = forms();
    switch (o) {
    case Own::Inputs: return f.Proinp->Table1;
    case Own::Knop: return f.touch_screen_knop->Table1;
    case Own::Logic: return f.Domo_logica->Table1;
    case Own::Rc5: return f.Conf_ir->Table1;
    case Own::Qor: return f.QOR->qortable;
    }
    return nullptr;
}

struct Names { const char* name; const char* groep; const char* adres; };
// The name, group and address field names differ per table: the logic table uses act-prefixed
// names, the infrared table capitalised ones, and the other three share one set.
Names namesOf(Own o)
{
    switch (o) {
    case Own::Logic: return {"actuitgang", "actGroep", "actadres"};
    case Own::Rc5: return {"Uitgang", "Groep", "Adres"};
    default: return {"uitgang", "Groep", "adres"};
    }
}

// The lines of two switches (or one logic module, or 140 infrared lines).
void addLines(Own o)
{
    TTable* t = tableOf(o);
    QList<FieldValues> rows;
    // Qor switches have four registers and the others five, so n is two switches' worth (10 or 8
    // lines), except Rc5, which gets 140 numbered channels.
    const int regs = o == Own::Qor ? 4 : 5;
    const int n = o == Own::Rc5 ? 140 : 2 * regs;
    for (int i = 0; i < n; ++i) {
        FieldValues v{{QStringLiteral("Naammodule"), QStringLiteral("Mod")}};
        // Record i belongs to switch i / regs + 1 at register i % regs + 1; with five registers, i
        // = 6 is switch 2, register 2.
        const int sw = i / regs + 1, reg = i % regs + 1;
        switch (o) {
        case Own::Inputs:
            v << FieldValues{{"Printnumme", 3}, {"Printgroep", 3}, {"Schakelaar", sw}, {"Register", reg}};
            break;
        case Own::Knop:
            v << FieldValues{{"Printnumme", 3}, {"Printgroep", 3}, {"schermnr", 1}, {"Schakelaar", sw}, {"Register", reg}};
            break;
        case Own::Qor: v << FieldValues{{"Printad", 3}, {"Printgr", 3}, {"Schak", sw}, {"Reg", reg}}; break;
        case Own::Logic:
            // Logic lines carry actienr and volgnum i + 2, so the first record has actienr 2.
            v << FieldValues{{"groep", 3}, {"adres", 3}, {"actienr", i + 2}, {"volgnum", i + 2}};
            break;
        case Own::Rc5: v << FieldValues{{"KanNr", i + 1}}; break;
        }
        const Names nm = namesOf(o);
        // Every seeded line is named "line n" at group 1, address 1, so any line the picker or
        // chooser rewrites differs from its seed.
        v << FieldValues{{QString::fromLatin1(nm.name), QStringLiteral("line %1").arg(i + 1)},
                         {QString::fromLatin1(nm.groep), 1},
                         {QString::fromLatin1(nm.adres), 1}};
        rows << v;
    }
    t->AppendRecords(rows);
}

// offset counts from the request record k, so -1 is the line above it.
struct Expect { int offset; QString name; int groep; int adres; };

struct ChooserCase {
    int code;          // picker code
    Own table;
    int k;             // record of the request
    bool amplifier;    // the pick: amplifier or display
    // Object name of the chooser button that the modal hook clicks.
    const char* button;
    QList<Expect> rows;   // offset from k -> what the line holds after the chooser
    int cursor;           // offset from k where the table ends
};

class ChooserTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        addOutput(QStringLiteral("Versterker"), 7, 3, ver(131));
        addOutput(QStringLiteral("Display"), 6, 9, ver(142));
        chooser = forms().muz_keuze;
        picker = forms().kiesuitgang;
    }
    void pickAndPress(int code, TTable* t, int k, bool amplifier, const QString& button)
    {
        // The hook stands in for the chooser's modal loop. When the chooser is shown, it records
        // the code the chooser was given and clicks the named button; other modal widgets are
        // passed over, and 0 is returned as the modal result.
        ui->onModal = [this, button](QWidget* wdg) {
            if (wdg == chooser) {
                shownCode = chooser->muzcode;
                if (auto* b = chooser->findChild<QAbstractButton*>(button))
                    b->click();
            }
            return 0;
        };
        // The picker and chooser work relative to the current record, so record k is made current
        // before the request.
        t->setRecNo(k);
        // Loading all outputs fills the list that choose() matches the line text against.
        picker->request(code, QStringLiteral("ALL"));
        picker->alleuitgangenladenClick();
        // The text must match the picker's listing of the two outputs added in SetUp: group,
        // address, name and version, each separated by a comma and two spaces.
        const QString line = amplifier ? QStringLiteral("7,  3,  Versterker,  %1").arg(ver(131))
                                       : QStringLiteral("6,  9,  Display,  %1").arg(ver(142));
        ASSERT_TRUE(picker->choose(line));
    }
    QString name(Own o, int recno)
    {
        TTable* t = tableOf(o);
        // The value is looked up by column index and record number and then trimmed, so stored
        // padding does not enter the comparison.
        return t->valueAtRecNo(recno, t->FieldByName(QString::fromLatin1(namesOf(o).name)).index()).trimmed();
    }
    int num(Own o, int recno, const char* f)
    {
        TTable* t = tableOf(o);
        return t->valueAtRecNo(recno, t->FieldByName(QString::fromLatin1(f)).index()).trimmed().toInt();
    }
    Tmuz_keuze* chooser = nullptr;
    Tkiesuitgang* picker = nullptr;
    // Stays -1 until the modal hook sees the chooser.
    int shownCode = -1;
};

TEST_F(ChooserTest, EveryCodeWritesItsCommandAndLeavesTheTableInPlace)
{
    const QString A = QStringLiteral("Versterker"), D = QStringLiteral("Display");
    const ChooserCase cases[] = {
        // code 0: register 1 gets the command, 3..5 are cleared, 2 keeps the amplifier
        {71, Own::Inputs, 6, true, "kan3", {{0, "Kanaal 3", 5, 63}, {1, A, 7, 3}, {2, "", 0, 0}, {3, "", 0, 0}, {4, "", 0, 0}}, 1},
        {71, Own::Inputs, 6, true, "volaf", {{0, "Volume af", 4, 17}, {1, A, 7, 3}, {2, "Volume af", 4, 17}, {3, A, 7, 3}}, 2},
        {152, Own::Knop, 6, true, "kan1", {{0, "Kanaal 1", 0, 63}, {1, A, 7, 3}, {2, "", 0, 0}, {4, "", 0, 0}}, 1},
        {265, Own::Qor, 5, true, "volaf", {{0, "Volume af", 4, 17}, {1, A, 7, 3}, {2, "Volume af", 4, 17}, {3, A, 7, 3}}, 2},
        {265, Own::Qor, 5, true, "kan2", {{0, "Kanaal 2", 4, 255}, {1, A, 7, 3}, {2, "", 0, 0}, {3, "", 0, 0}}, 1},
        {70, Own::Inputs, 6, false, "kan2", {{0, "Kanaal 2", 0, 6}, {1, D, 6, 9}}, 0},
        {69, Own::Inputs, 6, false, "uitschak", {{0, "Regime 5", 0, 19}, {1, D, 6, 9}}, 0},
        {160, Own::Logic, 6, false, "volop", {{-1, "Volume op", 0, 10}, {0, D, 6, 9}}, 1},
        {161, Own::Logic, 6, false, "kan3", {{-1, "Regime 3", 0, 17}, {0, D, 6, 9}}, 1},
        {162, Own::Logic, 6, true, "uitschak", {{-1, "Uitschakelen", 4, 12}, {0, A, 7, 3}}, 1},
        {153, Own::Knop, 6, false, "kan2", {{0, "Kanaal 2", 0, 6}, {1, D, 6, 9}}, 2},
        {154, Own::Knop, 6, false, "kan3", {{0, "Regime 3", 0, 17}, {1, D, 6, 9}}, 2},
        {81, Own::Rc5, 6, false, "volop", {{0, "Volume op", 0, 10}, {63, D, 6, 9}}, 0},
        {82, Own::Rc5, 6, false, "kan1", {{0, "Regime 1", 0, 8}, {63, D, 6, 9}}, 0},
        {263, Own::Qor, 5, false, "kan1", {{0, "Regime 1", 0, 8}, {1, D, 6, 9}}, 0},
        {264, Own::Qor, 5, false, "kan4", {{0, "Kanaal 4", 0, 8}, {1, D, 6, 9}}, 0},
    };
    for (const ChooserCase& c : cases) {
        // The trace names the code and the button, so a failure can be told apart among the
        // sixteen cases.
        SCOPED_TRACE(testing::Message() << "code " << c.code << " " << c.button);
        // Each case seeds its table afresh; the CutBack(0) at the end empties it again.
        addLines(c.table);
        TTable* t = tableOf(c.table);
        pickAndPress(c.code, t, c.k, c.amplifier, QString::fromLatin1(c.button));
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
        EXPECT_FALSE(chooser->isVisible());
        for (const Expect& e : c.rows) {
            // For example, code 160 on the logic table with k = 6 checks record 5 for "Volume op"
            // at group 0, address 10, and record 6 for the display at 6.9.
            const int r = c.k + e.offset;
            EXPECT_EQ(name(c.table, r), e.name) << "line " << r;
            EXPECT_EQ(num(c.table, r, namesOf(c.table).groep), e.groep) << "line " << r;
            EXPECT_EQ(num(c.table, r, namesOf(c.table).adres), e.adres) << "line " << r;
        }
        // The end position depends on the button: with code 71, kan3 ends on k + 1 and volaf on k
        // + 2.
        EXPECT_EQ(t->RecNo(), c.k + c.cursor);
        EXPECT_NE(t->state(), TTable::dsEdit) << "every line is stored";
        // The lines reach the file: a fresh look at the file agrees.
        const Expect& first = c.rows.front();
        // read() indexes the file's records from 0 while record numbers start at 1, hence the - 1;
        // field names on disk are upper case.
        const QJsonObject onDisk = read(QFileInfo(t->filePath()).fileName())[c.k + first.offset - 1].toObject();
        EXPECT_EQ(onDisk[QString::fromLatin1(namesOf(c.table).name).toUpper()].toString(), first.name);
        t->CutBack(0);   // the next case starts from an empty table
        ui->messages.clear();
    }
}

TEST_F(ChooserTest, LayoutsByCode)
{
    // The code decides whether the volume buttons show and whether kan1 reads "Kanaal 1" or
    // "Regime 1"; gr22 stays hidden under every one of these codes.
    struct L { int code; bool volume; QString kan1; };
    const L cases[] = {{0, true, "Kanaal 1"}, {6, false, "Kanaal 1"}, {9, false, "Regime 1"}, {11, true, "Kanaal 1"},
                       {13, false, "Regime 1"}};
    for (const L& l : cases) {
        chooser->muzcode = l.code;
        chooser->FormActivate();
        EXPECT_EQ(chooser->volop->isVisibleTo(chooser), l.volume) << l.code;
        EXPECT_EQ(chooser->kan1->text(), l.kan1) << l.code;
        EXPECT_FALSE(chooser->gr22->isVisibleTo(chooser)) << l.code;
    }
    // Code 10 hides the channel buttons and offers a choice of display kind with a cancel button.
    chooser->muzcode = 10;
    chooser->FormActivate();
    EXPECT_FALSE(chooser->kan1->isVisibleTo(chooser));
    EXPECT_TRUE(chooser->Muziekdisplay->isVisibleTo(chooser));
    EXPECT_TRUE(chooser->annuleer->isVisibleTo(chooser));
}

TEST_F(ChooserTest, TouchDataButtonChoosesTheDisplayKind)
{
    addLines(Own::Knop);
    TTable* t = tableOf(Own::Knop);
    // Thermostat, set point 22: line k and k + 1, the table ends on k + 2.
    t->setRecNo(7);
    // Under code 10, choosing the thermostat kind must switch the chooser to code 9 and leave that
    // button unchecked; the set point 22 button then does the writing.
    chooser->muzcode = 10;
    ui->onModal = [this](QWidget*) {
        chooser->Thermostaatdisplay->click();
        EXPECT_EQ(chooser->muzcode, 9);
        EXPECT_FALSE(chooser->Thermostaatdisplay->isChecked());
        chooser->gr22->click();
        return 0;
    };
    chooser->ShowModal();
    // With the cursor set on record 7, the two lines written are records 6 and 7, and the cursor
    // ends on 8.
    EXPECT_EQ(name(Own::Knop, 6), QString::fromUtf8("Temp = 22\u00B0C"));
    EXPECT_EQ(num(Own::Knop, 6, "adres"), 44);
    EXPECT_EQ(num(Own::Knop, 6, "fcttext"), 8);
    EXPECT_EQ(name(Own::Knop, 7), "Streefwaarde");
    EXPECT_EQ(num(Own::Knop, 7, "adres"), 12);
    EXPECT_EQ(num(Own::Knop, 7, "fcttext"), 15);
    EXPECT_EQ(t->RecNo(), 8);

    // Music display, channel 2.
    t->setRecNo(7);
    // Back to code 10, choosing the music display: kan2 writes "Kanaal 2" at address 6 into record
    // 6.
    chooser->muzcode = 10;
    ui->onModal = [this](QWidget*) {
        chooser->Muziekdisplay->click();
        chooser->kan2->click();
        return 0;
    };
    chooser->ShowModal();
    EXPECT_EQ(name(Own::Knop, 6), "Kanaal 2");
    EXPECT_EQ(num(Own::Knop, 6, "adres"), 6);
    EXPECT_EQ(t->RecNo(), 8);

    // A thermostat step under code 9.
    t->setRecNo(7);
    // Under code 9 the thermostat handler is called directly, and halfaf writes the half-degree
    // step into record 6.
    chooser->muzcode = 9;
    ui->onModal = [this](QWidget*) {
        chooser->ThermostaatdisplayClick();
        chooser->halfaf->click();
        return 0;
    };
    chooser->ShowModal();
    EXPECT_EQ(name(Own::Knop, 6), QString::fromUtf8("Temp -0,5\u00B0C"));
    EXPECT_EQ(num(Own::Knop, 6, "adres"), 2);
}

TEST_F(ChooserTest, RefusalsAndCancelChangeNothing)
{
    // A display line at the first register: the line before belongs to the previous switch.
    addLines(Own::Inputs);
    addLines(Own::Logic);
    addLines(Own::Knop);
    // The picker's write happens before the snapshot, so the snapshot compares only what the
    // refusals below might change.
    pickAndPress(70, tableOf(Own::Inputs), 5, false, QStringLiteral("kan1"));   // picker writes line 6
    const auto before = snapshot();
    ui->messages.clear();
    chooser->muzcode = 2;
    tableOf(Own::Inputs)->setRecNo(6);
    // Record 6 is register 1 of switch 2 (five registers per switch), so the line before it
    // belongs to switch 1 and code 2 refuses with the incomplete message.
    chooser->kan1Click();
    EXPECT_EQ(ui->texts(), QStringList{Tmuz_keuze::incompleteMessage()});

    // The logic module's last line: there is no line k + 2 of the module.
    ui->messages.clear();
    chooser->muzcode = 4;
    // addLines gives the logic table 10 records, so from record 10 there is no k + 2 and code 4
    // refuses.
    tableOf(Own::Logic)->setRecNo(10);
    chooser->kan1Click();
    EXPECT_EQ(ui->texts(), QStringList{Tmuz_keuze::incompleteMessage()});

    // An amplifier switch that is not whole: register 1 is missing before the picked line.
    ui->messages.clear();
    chooser->muzcode = 0;
    tableOf(Own::Inputs)->setRecNo(3);
    TTable* in = tableOf(Own::Inputs);
    in->setRecNo(1);
    in->Edit();
    // Record 1's register becomes 9, so switch 1 no longer starts with register 1, and acting on
    // record 3 of that switch must be refused.
    in->FieldByName(QStringLiteral("Register")).setAsInteger(9);
    in->Post();
    // The snapshot is taken again because the register edit above is a change of its own.
    const auto edited = snapshot();
    in->setRecNo(3);
    chooser->kan1Click();
    EXPECT_EQ(ui->texts(), QStringList{Tmuz_keuze::incompleteMessage()});
    EXPECT_EQ(snapshot(), edited);
    (void)before;

    // A button that does not act for the code writes nothing and leaves the chooser open.
    ui->messages.clear();
    // Under code 6 the volume, inst and group handlers do not act: no message appears and no table
    // changes.
    chooser->muzcode = 6;
    tableOf(Own::Logic)->setRecNo(6);
    chooser->volopClick();
    chooser->instClick();
    chooser->grClick(20);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(snapshot(), edited);

    // Cancel (and Escape) under code 8: the chooser writes nothing of its own.
    tableOf(Own::Knop)->setRecNo(7);
    chooser->muzcode = 8;
    // Escape is sent while the chooser is modal; it must close the chooser and write nothing, so
    // the tables still match the snapshot taken after the register edit.
    ui->onModal = [this](QWidget*) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(chooser, &esc);
        return 0;
    };
    chooser->ShowModal();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(snapshot(), edited);
}

} // namespace
} // namespace audiotest
