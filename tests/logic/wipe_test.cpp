// Wiping a module: the questions, the 378 memory telegrams and the parameter word, the cleared
// lines and flags, the reboot question, and the refusals that leave the project untouched.
#include "logic_fixture.h"

#include "addresses/proout.h"
#include "inputs/proinp.h"
#include "logic/and_blok.h"
#include "logic/wislogica.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTableView>

namespace logictest {
namespace {

// WipeTest adds an inputs table and the wipe window to the logic fixture, because wiping a module
// also clears input lines that point at it.
class WipeTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        // The empty inputs.dbf must exist before tabelopenen opens it; the ASSERT stops SetUp so
        // no test runs against a missing table.
        ASSERT_TRUE(writeEmptyTable(schemaInputs(), projectFile(QStringLiteral("inputs.dbf"))));
        in = forms().Proinp->Table1;
        m->tabelopenen(in);
        w = forms().wislogica;
    }
    // Appends one input line of module naam at group g, address a, aimed at target; the Relais
    // test later checks that only the wiped module's line loses its Adres.
    void inputLine(const QString& naam, int g, int a, int target)
    {
        in->Append();
        in->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        in->FieldByName(QStringLiteral("Printgroep")).setAsInteger(g);
        in->FieldByName(QStringLiteral("Printnumme")).setAsInteger(a);
        in->FieldByName(QStringLiteral("uitgang")).setAsString(QStringLiteral("Doel"));
        in->FieldByName(QStringLiteral("Adres")).setAsInteger(target);
        in->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
        in->Post();
    }
    // Reads a field of outputs row recno by field index, trimmed so padded DBF values compare
    // equal to plain strings.
    QString out(int recno, const char* f)
    {
        bool ok = false;
        return o->valueAtRecNo(recno, o->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }
    QString inp(int recno, const char* f)
    {
        bool ok = false;
        return in->valueAtRecNo(recno, in->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }
    // Fills the three edits and clicks Start as the installer would; each question is answered
    // from ui->answers in order.
    void start(const QString& g, const QString& a, const QString& naam)
    {
        w->Show();
        w->groep->setText(g);
        w->adres->setText(a);
        w->naam->setText(naam);
        w->StartClick();
    }
    // Snapshots outlogic, outputs and inputs as hex strings; a refusal passes only if all three
    // are byte-identical afterwards.
    QStringList files() const
    {
        QStringList all;
        for (const char* f : {"outlogic.dbf", "outputs.dbf", "inputs.dbf"})
            all << QString::fromLatin1(testutil::readFile(projectFile(QString::fromLatin1(f))).toHex());
        return all;
    }
    // Builds the erase stream the wipe sends: one 6-byte telegram for each c from 2 to 127, made
    // of a, 0xF0 + g, two zero bytes, c and a zero. That is 126 telegrams or 756 bytes, and at two
    // bytes per write the 378 writes the tests count.
    static QByteArray erase(int g, int a)
    {
        QByteArray all;
        for (int c = 2; c <= 127; ++c)
            all += QByteArray(1, char(a)) + char(0xF0 + g) + QByteArray(2, '\0') + char(c) + char(0);
        return all;
    }

    TTable* in = nullptr;
    Twislogica* w = nullptr;
};

TEST_F(WipeTest, RelayModuleIsErasedClearedAndRebootedOnYes)
{
    // Ander is outputs row 1 and Relais row 2, so out(1, ...) checks the untouched neighbour and
    // out(2, ...) the wiped module.
    outputsRow(QStringLiteral("Ander"), 2, 18, QStringLiteral("Y_1.133"), {{"and", 1}});
    outputsRow(QStringLiteral("Relais"), 2, 17, QStringLiteral("Y_1.133"),
               {{"opstart", 1}, {"invers", 1}, {"res2", 0}, {"and", 1}, {"or", 1}, {"cyclus", 1}, {"klok", 1},
                {"rubriek2", "En"}, {"rubriek5", "x"}});
    relayBlock(QStringLiteral("Ander"), 2, 18);
    const int first = relayBlock(QStringLiteral("Relais"), 2, 17);
    set(first + 6, {{"actuitgang", "Lamp"}, {"actadres", 12}, {"actGroep", 1}, {"Aan_Af", 1}});   // AND input
    set(first + 25, {{"actuitgang", "Stap"}, {"actadres", 5}, {"Aan_Af", 1}, {"Functie", "Set"}});
    set(4, {{"actuitgang", "Blijft"}, {"actadres", 7}});
    inputLine(QStringLiteral("Relais"), 2, 17, 40);
    inputLine(QStringLiteral("Ander"), 2, 18, 41);
    // Three Yes answers: the first two confirm the wipe, the third accepts the reboot question.
    ui->answers = {ui::Yes, ui::Yes, ui::Yes};
    start(QStringLiteral("2"), QStringLiteral("17"), QStringLiteral("Relais"));

    ASSERT_EQ(ui->messages.size(), 3);
    EXPECT_TRUE(ui->messages[1].text.contains(QStringLiteral("module 2, 17, Relais worden leeggemaakt!")));
    EXPECT_TRUE(ui->messages[2].text.startsWith(QStringLiteral("In de module die net gewist werd")));
    EXPECT_TRUE(twoBytesPerWrite());
    // 378 erase writes, 3 for the 6-byte parameter word and 2 for the trailing 4 bytes, every
    // write two bytes long.
    ASSERT_EQ(link.writes.size(), 378 + 3 + 2);
    // opstart, invers; klok kept, res2 set: 09 50.
    EXPECT_EQ(sent(), erase(2, 17) + hex("11 F2 09 50 00 00 10 E0 11 D2"));
    // The flags: and, or, cyclus off, res2 on, the others kept; comments "-".
    EXPECT_EQ(out(2, "and"), QStringLiteral("0"));
    EXPECT_EQ(out(2, "or"), QStringLiteral("0"));
    EXPECT_EQ(out(2, "cyclus"), QStringLiteral("0"));
    EXPECT_EQ(out(2, "res2"), QStringLiteral("1"));
    EXPECT_EQ(out(2, "opstart"), QStringLiteral("1"));
    EXPECT_EQ(out(2, "klok"), QStringLiteral("1"));
    for (const char* f : {"rubriek1", "rubriek2", "rubriek3", "rubriek4", "rubriek5"})
        EXPECT_EQ(out(2, f), QStringLiteral("-")) << f;
    // Row 1 (Ander) keeps its and flag: only the addressed module's row changes.
    EXPECT_EQ(out(1, "and"), QStringLiteral("1"));
    // The module's lines are cleared, another module's stay.
    EXPECT_EQ(field(first + 6, "actuitgang"), QString());
    EXPECT_EQ(field(first + 6, "Functie"), QStringLiteral("-----"));
    EXPECT_EQ(field(first + 25, "actadres"), QStringLiteral("0"));
    EXPECT_EQ(field(4, "actuitgang"), QStringLiteral("Blijft"));
    EXPECT_EQ(inp(1, "Adres"), QStringLiteral("0"));
    EXPECT_EQ(inp(1, "uitgang"), QString());
    EXPECT_EQ(inp(2, "Adres"), QStringLiteral("41"));
    // Once the wipe ends the progress bar is hidden again and the address window's grid is shown.
    EXPECT_FALSE(w->Gauge1->isVisible());
    EXPECT_FALSE(forms().proout->DBGrid1->isHidden());
}

TEST_F(WipeTest, OtherFamilyLosesAllFlagsAndNoFunctionAsksNothing)
{
    // Dimmer is not a relay module, so unlike the Relais test every flag, opstart and klok
    // included, must end at 0.
    outputsRow(QStringLiteral("Dimmer"), 3, 40, QStringLiteral("HOL5T_1"),
               {{"opstart", 1}, {"master", 1}, {"reser4", 1}, {"klok", 1}, {"res3", 1}});
    registerBlock(QStringLiteral("Dimmer"), 3, 40, QStringLiteral("HOL5T"), 8, QStringLiteral("HOL5T_1"));
    // Two answers suffice: with no logic function no reboot question follows, hence exactly two
    // messages.
    ui->answers = {ui::Yes, ui::Yes};
    start(QStringLiteral("3"), QStringLiteral("40"), QStringLiteral("Dimmer"));
    EXPECT_EQ(ui->messages.size(), 2);
    // The parameter word repeats the first two bytes of the erase telegrams, 0x28 = 40 and 0xF0 +
    // 3, followed by four zero bytes.
    EXPECT_EQ(sent(), erase(3, 40) + hex("28 F3 00 00 00 00"));
    for (const char* f : {"opstart", "master", "refresh", "invers", "reser1", "reser2", "reser3", "reser4", "and", "or",
                          "inp", "cyclus", "klok", "res1", "res2", "res3"})
        EXPECT_EQ(out(1, f), QStringLiteral("0")) << f;
}

TEST_F(WipeTest, ReFusalsAndNoLeaveTheProjectAndTheBusUntouched)
{
    outputsRow(QStringLiteral("Relais"), 2, 17, QStringLiteral("Y_1.133"), {{"and", 1}});
    relayBlock(QStringLiteral("Relais"), 2, 17);
    set(8, {{"actadres", 3}});
    struct Case {
        const char *g, *a, *naam;
        QList<int> answers;
        const char* message;
    };
    // Each case stops at a different check: address 255, a group that is no number, an address
    // with a space, group 16, a name absent from the outputs, No to the first question, and Yes
    // then No to the second.
    const Case cases[] = {
        {"2", "255", "Relais", {}, "Het adres (\"255\")"},
        {"abc", "17", "Relais", {}, "De groep (\"abc\")"},
        {"2", "1 7", "Relais", {}, "Het adres"},
        {"16", "17", "Relais", {}, "De groep"},
        {"2", "17", "Onbekend", {}, "staat niet in de adressendatabase"},
        {"2", "17", "Relais", {ui::No}, "Bent u zeker"},
        {"2", "17", "Relais", {ui::Yes, ui::No}, "Alle gegevens worden gewist"},
    };
    // One snapshot serves every case, because no case may change any file.
    const QStringList before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g + std::string("/") + c.a + "/" + c.naam);
        // Messages and answers are reset per case so that the last message belongs to this case.
        ui->messages.clear();
        ui->answers = c.answers;
        start(QString::fromLatin1(c.g), QString::fromLatin1(c.a), QString::fromLatin1(c.naam));
        EXPECT_TRUE(link.writes.isEmpty());
        ASSERT_FALSE(ui->messages.isEmpty());
        // The last message is the one that ended the run, either the error or the question
        // answered No.
        EXPECT_TRUE(ui->messages.last().text.contains(QLatin1String(c.message))) << qPrintable(ui->messages.last().text);
        EXPECT_EQ(files(), before);
    }
}

TEST_F(WipeTest, ModuleLeegmakenWipesTheModuleOfTheCurrentLine)
{
    // Three modules at groups 1 to 3 and addresses 10, 20 and 30, each with its own block of logic
    // lines.
    for (int k = 1; k <= 3; ++k) {
        outputsRow(QStringLiteral("Module %1").arg(k), k, 10 * k, QStringLiteral("Y_1.133"));
        relayBlock(QStringLiteral("Module %1").arg(k), k, 10 * k);
    }
    d->Show();
    // 2 * 52 + 7 = 111 skips two 52-line blocks and lands on the seventh line of the third block,
    // so the question must name module 3, 30.
    t->setRecNo(2 * 52 + 7);
    // No to the second question stops the wipe before anything is written or sent.
    ui->answers = {ui::Yes, ui::No};
    d->Moduleleegmaken1Click();
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[1].text.contains(QStringLiteral("module 3, 30, Module 3 worden")));
    // The logic window is gone even though the wipe was refused.
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(link.writes.isEmpty());
}

TEST_F(WipeTest, ListHasTheKnownFamiliesOnceAndAChoiceFillsTheEdits)
{
    outputsRow(QStringLiteral("Relais"), 2, 17, QStringLiteral("Y_1.133"));
    outputsRow(QStringLiteral("Hulp"), 10, 1, QStringLiteral("Hul_1"));
    outputsRow(QStringLiteral("Dimmer"), 3, 40, QStringLiteral("HOL5T_1"));
    // Showing, closing and showing again checks that the list is rebuilt rather than appended to,
    // and that opening the wipe window closes the AND editor.
    w->Show();
    w->Close();
    forms().and_blok->Show();
    w->Show();
    EXPECT_FALSE(forms().and_blok->isVisible());
    // Only Relais and Dimmer are listed; Hulp at group 10 with version Hul_1 is left out.
    ASSERT_EQ(w->nm->count(), 2);
    EXPECT_EQ(w->nm->itemText(0), QStringLiteral("2,  17,  Relais,  Y_1.133"));
    EXPECT_EQ(w->ListBox1->count(), 4);
    // Choosing the second entry copies that module's group, address, name and version into the
    // edits.
    w->nm->setCurrentIndex(1);
    EXPECT_EQ(w->groep->text(), QStringLiteral("3"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("40"));
    EXPECT_EQ(w->naam->text(), QStringLiteral("Dimmer"));
    EXPECT_EQ(w->versie->text(), QStringLiteral("HOL5T_1"));
}

TEST_F(WipeTest, EditorsAndAddressWindowFillTheWipeWindow)
{
    outputsRow(QStringLiteral("Relais"), 2, 17, QStringLiteral("Y_1.133"), {{"and", 1}});
    relayBlock(QStringLiteral("Relais"), 2, 17);
    Tand_blok* a = forms().and_blok;
    a->Show();
    // Setting the function text and calling the change handler mimics the installer's choice in
    // the AND editor.
    a->kiesfct->setEditText(QStringLiteral("Relais   2,17"));
    a->kiesfctChange();
    // Deleting the logic function opens the wipe window prefilled with that module, but wipes
    // nothing yet.
    a->Logischefunctiewissen1Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->naam->text(), QStringLiteral("Relais"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("17"));
    w->Close();
    // From the address window the wipe takes the module of the current outputs row, here row 1.
    o->setRecNo(1);
    forms().proout->Wisdemodule1Click();
    EXPECT_EQ(w->groep->text(), QStringLiteral("2"));
    EXPECT_EQ(w->naam->text(), QStringLiteral("Relais"));
}

TEST_F(WipeTest, MainWindowMenuAndQuickButtonShowTheWindowEmpty)
{
    // Both entry points open the wipe window without filling it from the project: naam keeps its
    // "naam" text and nothing is sent.
    m->Verwijdereenmodule1->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->naam->text(), QStringLiteral("naam"));
    w->Close();
    m->Image4->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(link.writes.isEmpty());
}

TEST_F(WipeTest, ProjectWithoutInputsTablePassesThatStep)
{
    // The table is closed before its file is removed; the wipe must then skip clearing input lines
    // and still finish.
    in->Close();
    QFile::remove(projectFile(QStringLiteral("inputs.dbf")));
    outputsRow(QStringLiteral("Relais"), 2, 17, QStringLiteral("Y_1.133"));
    ui->answers = {ui::Yes, ui::Yes};
    start(QStringLiteral("2"), QStringLiteral("17"), QStringLiteral("Relais"));
    // 378 erase writes and 3 for the parameter word; with only two answers scripted nothing else
    // is sent.
    EXPECT_EQ(link.writes.size(), 378 + 3);
}

} // namespace
} // namespace logictest
