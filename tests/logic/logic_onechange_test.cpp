// Logic actions that write several lines or tables are one change: a table that cannot be written
// refuses the whole action with a Dutch message naming it, before a byte of any table changes and
// before a telegram goes; and a kill at any file write leaves every table wholly before or after.
#include "logic_fixture.h"

#include "addresses/kiesuitgang.h"
#include "inputs/proinp.h"
#include "killtest.h"
#include "logic/wislogica.h"
#include "userinput.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace logictest {
namespace {

class LogicOneChangeTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaInputs(), projectFile(QStringLiteral("inputs.dbf"))));
        in = forms().Proinp->Table1;
        m->tabelopenen(in);
        outputsRow(QStringLiteral("Ander"), 2, 18, QStringLiteral("Y_1.133"), {{"and", 1}});
        outputsRow(QStringLiteral("Relais"), 2, 17, QStringLiteral("Y_1.133"),
                   {{"and", 1}, {"cyclus", 1}, {"rubriek2", QStringLiteral("En")}});
        relayBlock(QStringLiteral("Ander"), 2, 18);
        relais = relayBlock(QStringLiteral("Relais"), 2, 17);
        // An AND input, and cycle steps 21..24 filled.
        set(relais + 6, {{"actuitgang", QStringLiteral("Lamp")}, {"actadres", 12}, {"actGroep", 1}, {"Aan_Af", 1}});
        for (int n = 21; n <= 24; ++n)
            set(relais + n - 1, {{"actuitgang", QStringLiteral("Stap %1").arg(n)}, {"actadres", n}, {"Aan_Af", 1},
                                 {"Functie", QStringLiteral("Set")}, {"fcttext", 4}});
        for (int s = 1; s <= 3; ++s)
            oneChangeInputLine(QStringLiteral("Relais"), 2, 17, 40 + s);
        oneChangeInputLine(QStringLiteral("Ander"), 2, 18, 50);
        t->First();
    }
    void oneChangeInputLine(const QString& naam, int g, int a, int target)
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
    static QStringList oneChangeTables() { return {"outlogic.dbf", "outputs.dbf", "inputs.dbf"}; }
    QMap<QString, QByteArray> oneChangeFiles() const
    {
        QMap<QString, QByteArray> all;
        for (const QString& f : oneChangeTables())
            all.insert(f, testutil::readFile(projectFile(f)));
        return all;
    }
    void setReadOnly(const QString& file, bool on)
    {
        const QString p = projectFile(file);
        ASSERT_TRUE(QFile::setPermissions(p, on ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                 : QFile::ReadOwner | QFile::WriteOwner));
    }
    int gridRow(int recno) const { return d->gridModel->rowOfRecNo(recno); }

    TTable* in = nullptr;
    int relais = 0;
};

// Inserting a cycle line (Ctrl+I) and a two-line fill ("dimpct") on a read-only outlogic.dbf:
// refused with the table's name, every table as it was, nothing asked of the picker.
TEST_F(LogicOneChangeTest, InsertAndTwoLineFillOnAReadOnlyTableChangeNothing)
{
    struct Case {
        const char* what;
        std::function<::testing::AssertionResult()> act;
    };
    const Case cases[] = {
        {"Invoegen", [] { return hand::key(Qt::Key_I, Qt::ControlModifier); }},
        {"dimpct", [this] { return hand::click(d->dimpct); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->Show();
        ASSERT_TRUE(hand::activate(d));
        ASSERT_TRUE(hand::clickCell(d->domodata, gridRow(relais + 21), 0));   // line 22, a cycle step
        ASSERT_EQ(t->RecNo(), relais + 21);
        const auto before = oneChangeFiles();
        setReadOnly(QStringLiteral("outlogic.dbf"), true);
        ui->messages.clear();
        ASSERT_TRUE(c.act());
        ASSERT_TRUE(hand::waitFor([&] { return !ui->messages.isEmpty(); }));
        setReadOnly(QStringLiteral("outlogic.dbf"), false);
        ASSERT_EQ(ui->messages.size(), 1);
        const QString text = ui->messages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("alleen lezen")) && text.contains(QStringLiteral("outlogic.dbf")) &&
                    text.endsWith(QStringLiteral("Er werd niets gewijzigd.")))
            << text.toStdString();
        EXPECT_EQ(oneChangeFiles(), before);
        EXPECT_EQ(forms().kiesuitgang->kiescode, 0);
        EXPECT_EQ(field(relais + 21, "actuitgang"), QStringLiteral("Stap 22"));
        // The refused action left no edit behind that a later move would store.
        t->setRecNo(1);
        EXPECT_EQ(oneChangeFiles(), before);
    }
    // Writable again, the same insert shifts the steps: line 22 cleared, 23 holds the old 22.
    ASSERT_TRUE(hand::clickCell(d->domodata, gridRow(relais + 21), 0));
    ASSERT_TRUE(hand::key(Qt::Key_I, Qt::ControlModifier));
    EXPECT_EQ(field(relais + 21, "actuitgang"), QString());
    EXPECT_EQ(field(relais + 22, "actuitgang"), QStringLiteral("Stap 22"));
    EXPECT_EQ(field(relais + 24, "actuitgang"), QStringLiteral("Stap 24"));
}

// The wipe by hand, with each of its three tables read-only in turn: after both questions the
// refusal names that table; no line, flag or comment changed and no telegram went out.
TEST_F(LogicOneChangeTest, WipeWithAnyOfItsTablesReadOnlyChangesAndSendsNothing)
{
    Twislogica* w = forms().wislogica;
    for (const QString& file : oneChangeTables()) {
        SCOPED_TRACE(file.toStdString());
        w->Show();
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(hand::retype(w->groep, QStringLiteral("2")));
        ASSERT_TRUE(hand::retype(w->adres, QStringLiteral("17")));
        ASSERT_TRUE(hand::retype(w->naam, QStringLiteral("Relais")));
        const auto before = oneChangeFiles();
        link.writes.clear();
        ui->messages.clear();
        ui->answers = {ui::Yes, ui::Yes};
        setReadOnly(file, true);
        ASSERT_TRUE(hand::click(w->Start));
        ASSERT_TRUE(hand::waitFor([&] { return ui->messages.size() >= 3; }));
        setReadOnly(file, false);
        ASSERT_EQ(ui->messages.size(), 3);
        const QString text = ui->messages[2].text;
        EXPECT_TRUE(text.contains(QStringLiteral("alleen lezen")) && text.contains(file) &&
                    text.endsWith(QStringLiteral("Er werd niets gewist.")))
            << text.toStdString();
        EXPECT_EQ(oneChangeFiles(), before);
        EXPECT_TRUE(link.writes.isEmpty());
        EXPECT_FALSE(w->Gauge1->isVisible());
        for (TTable* x : {t, o, in})
            x->First();
        EXPECT_EQ(oneChangeFiles(), before);
    }
}

// The wipe (logic lines, push-button lines, the module's flags and comments: three tables) and
// the cycle insert (33 lines), stopped at every file write: every table wholly before or after.
class LogicOneChangeKillTest : public LogicOneChangeTest {
protected:
    killtest::Change oneChangeRun(std::function<void()> run)
    {
        return {[this](const QString& folder) {
                    m->projectenmap = QFileInfo(folder).absolutePath() + QLatin1Char('/');
                    m->projectnaam = QFileInfo(folder).fileName();
                    for (TTable* x : {t, o, in})
                        m->tabelopenen(x);
                },
                std::move(run)};
    }
    QString work() const { return dir.path() + QStringLiteral("/runs"); }
};

TEST_F(LogicOneChangeKillTest, WipeIsWholeAtEveryKill)
{
    Twislogica* w = forms().wislogica;
    const auto r = killtest::stopAtEveryStep(projectFolder(), work(), oneChangeRun([this, w] {
        ui->answers = {ui::Yes, ui::Yes, ui::No};
        w->groep->setText(QStringLiteral("2"));
        w->adres->setText(QStringLiteral("17"));
        w->naam->setText(QStringLiteral("Relais"));
        w->StartClick();
    }));
    killtest::expectWholeBeforeOrAfter("wipe", r);
}

TEST_F(LogicOneChangeKillTest, CycleInsertIsWholeAtEveryKill)
{
    const auto r = killtest::stopAtEveryStep(projectFolder(), work(), oneChangeRun([this] {
        t->setRecNo(relais + 21);
        d->InvoegenClick();
    }));
    killtest::expectWholeBeforeOrAfter("cycle insert", r);
}

} // namespace
} // namespace logictest
