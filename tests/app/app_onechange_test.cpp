// Actions of the mail window, the overview and the migration that write several records, tables
// or a table and a file: each stands whole or not at all. A table that cannot be written refuses
// the action with a Dutch message before any byte changes; a kill at any of the action's file
// writes leaves every table wholly as before or wholly as after.
#include "app_fixture.h"
#include "killtest.h"
#include "userinput.h"

#include "app/migratie.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace apptest {
namespace {

class OneChangeAppTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (HasFatalFailure())
            return;
        makeProject(QStringLiteral("P"));
        m = start();
        m->projectenmap = projectsDir();
        m->projectnaam = QStringLiteral("P");
        openTables();
    }

    void TearDown() override
    {
        for (const QString& f : QDir(folder()).entryList(QDir::Files))
            QFile::setPermissions(folder() + u'/' + f, QFile::ReadOwner | QFile::WriteOwner);
        AppFixture::TearDown();
    }

    // The tables these windows write, opened as the project's opening opens them.
    void openTables()
    {
        Forms& f = forms();
        for (TTable* t : {f.mail->Table1, f.conf_lamp->Table1, f.grafoutputs->Table1, f.grafoutputs->Table2,
                          f.toeg_scre_data->Table1})
            m->tabelopenen(t);
    }

    QString folder() const { return projectsDir() + QStringLiteral("P"); }
    QString inProject(const QString& file) const { return folder() + u'/' + file; }

    QMap<QString, QByteArray> onechangeSnapshot() const { return testutil::folderFiles(folder()); }

    static void readOnly(const QString& path)
    {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    static void writable(const QString& path)
    {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }

    static QString refusal(const QString& path)
    {
        return QStringLiteral("Tabel kan niet worden gewijzigd (alleen lezen): ") + path +
               QStringLiteral("\nEr werd niets gewijzigd.");
    }

    void appendRow(TTable* t, const QList<QPair<const char*, QString>>& fields)
    {
        t->Append();
        for (const auto& [name, value] : fields)
            t->FieldByName(QLatin1String(name)).setAsString(value);
        t->Post();
    }

    // One column of a table as python3-dbfread reads it.
    QStringList onechangeColumn(const QString& file, const QString& field) const
    {
        const QString script = QStringLiteral(
            "import sys, json\nfrom dbfread import DBF\n"
            "f = sys.argv[2].lower()\n"
            "print(json.dumps([str({k.lower(): v for k, v in r.items()}[f]) for r in DBF(sys.argv[1], "
            "encoding='cp1252')]))\n");
        int code = -1;
        const QByteArray out = testutil::runPython(script, {inProject(file), field}, &code);
        EXPECT_EQ(code, 0);
        QStringList l;
        for (const QJsonValue& v : QJsonDocument::fromJson(out).array())
            l << v.toString();
        return l;
    }

    // Picture names with folders in every table the migration rewrites.
    void fillPictureNames()
    {
        Forms& f = forms();
        for (int i = 0; i < 3; ++i) {
            const QString n = QStringLiteral("C:\\Vantrel\\Tekeningen\\p%1.bmp").arg(i);
            appendRow(f.conf_lamp->Table1, {{"Naammodule", QStringLiteral("M%1").arg(i)}, {"Groep", "1"},
                                            {"Adres", QString::number(i)}, {"Rubriek8", n}});
            appendRow(f.grafoutputs->Table1, {{"naam", QStringLiteral("x1%1").arg(i)}, {"glyphon", n}, {"glyphoff", n}});
            appendRow(f.grafoutputs->Table2, {{"Verdiep", QStringLiteral("V%1").arg(i)}, {"tekening", n}});
            appendRow(f.toeg_scre_data->Table1, {{"tekening", n}});
        }
        appendRow(f.conf_lamp->Table1, {{"Naammodule", "Kaal"}, {"Groep", "1"}, {"Adres", "9"}, {"Rubriek8", "kaal.bmp"}});
    }

    // A kill at each file write of `run`, on copies of the project: every table wholly before or
    // wholly after, nothing left behind.
    killtest::Outcome killEveryStep(const std::function<void()>& run)
    {
        const QString work = killDir.path();
        const QString projects = projectsDir();
        return killtest::stopAtEveryStep(folder(), work,
                                         {[this](const QString& copy) {
                                              m->projectenmap = QFileInfo(copy).absolutePath() + u'/';
                                              m->projectnaam = QFileInfo(copy).fileName();
                                              openTables();
                                          },
                                          run});
    }

    Tmainform* m = nullptr;
    testutil::TempDir killDir;
};

// "Bewaar wijzigingen" rewrites every row of the action (here two with the same address and
// function): a read-only mail.dbf refuses both, a writable one takes both.
TEST_F(OneChangeAppTest, MailChangeOfSeveralRowsIsRefusedWholeOnAReadOnlyTable)
{
    Tmail* w = forms().mail;
    for (int i = 0; i < 2; ++i)
        appendRow(w->Table1, {{"Adres", "12"}, {"Groep", "1"}, {"Naammodule", "Keuken"}, {"Functie", "Set"},
                              {"Extraom", "Deur open"}, {"Eadres", "klant@example.org"}});
    appendRow(w->Table1, {{"Adres", "13"}, {"Groep", "1"}, {"Naammodule", "Hal"}, {"Functie", "Set"},
                          {"Extraom", "Ander"}, {"Eadres", "klant@example.org"}});
    w->Table1->First();
    ASSERT_TRUE(hand::activate(w));
    w->FormActivate();
    ASSERT_TRUE(hand::click(w->wijzigen));
    ASSERT_TRUE(hand::retype(w->extraom, QStringLiteral("Raam open")));

    readOnly(inProject(QStringLiteral("mail.dbf")));
    const auto before = onechangeSnapshot();
    ASSERT_TRUE(hand::click(w->bewaar));
    EXPECT_EQ(ui->texts(), QStringList{refusal(inProject(QStringLiteral("mail.dbf")))});
    EXPECT_EQ(onechangeSnapshot(), before);
    EXPECT_TRUE(w->bewaar->isEnabled()) << "the change can be saved again";

    writable(inProject(QStringLiteral("mail.dbf")));
    ui->messages.clear();
    ASSERT_TRUE(hand::click(w->bewaar));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(onechangeColumn(QStringLiteral("mail.dbf"), QStringLiteral("Extraom")),
              (QStringList{"Raam open", "Raam open", "Ander"}));
}

// The OK of a new floor writes the tree's record and the tree file: either of them read-only
// refuses both, and the tree keeps no node of its own.
TEST_F(OneChangeAppTest, NewFloorIsRefusedWholeWhenItsTableOrTreeFileIsReadOnly)
{
    Tgrafoutputs* g = forms().grafoutputs;
    g->resize(1000, 720);
    ASSERT_TRUE(hand::activate(g));
    g->FormActivate();   // writes the empty tree file
    ASSERT_TRUE(QFileInfo::exists(inProject(QStringLiteral("tree.txt"))));
    for (const char* file : {"graftree.dbf", "tree.txt"}) {
        SCOPED_TRACE(file);
        ui->messages.clear();
        g->Toevoegenverdiep1Click();
        ASSERT_TRUE(hand::retype(g->verdiep, QStringLiteral("Zolder")));
        readOnly(inProject(QLatin1String(file)));
        const auto before = onechangeSnapshot();
        ASSERT_TRUE(hand::click(g->verdiepok));
        EXPECT_EQ(ui->texts(), QStringList{refusal(inProject(QLatin1String(file)))});
        EXPECT_EQ(onechangeSnapshot(), before);
        EXPECT_EQ(g->TreeView1->topLevelItemCount(), 0);
        writable(inProject(QLatin1String(file)));
    }
    ui->messages.clear();
    ASSERT_TRUE(hand::click(g->verdiepok));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(testutil::readFile(inProject(QStringLiteral("tree.txt"))), QByteArray("Zolder\r\n"));
    EXPECT_EQ(onechangeColumn(QStringLiteral("graftree.dbf"), QStringLiteral("Verdiep")), QStringList{"Zolder"});
    ASSERT_EQ(g->TreeView1->topLevelItemCount(), 1);
}

// "Verwijderen" from the tree's menu deletes the room's record, its outputs and its line of the
// tree file in one change: a read-only tree file refuses all of it, and the tree keeps the room.
TEST_F(OneChangeAppTest, DeletingARoomIsRefusedWholeWhenItsTreeFileIsReadOnly)
{
    Tgrafoutputs* g = forms().grafoutputs;
    g->resize(1000, 720);
    ASSERT_TRUE(hand::activate(g));
    g->FormActivate();
    appendRow(g->Table1, {{"naam", "x1"}, {"kamer", "Zolder"}, {"adres", "1"}, {"groep", "1"}});
    g->Toevoegenverdiep1Click();
    ASSERT_TRUE(hand::retype(g->verdiep, QStringLiteral("Zolder")));
    ASSERT_TRUE(hand::click(g->verdiepok));
    ASSERT_EQ(g->TreeView1->topLevelItemCount(), 1);

    auto deleteByHand = [g] {
        QTreeWidget* tree = g->TreeView1;
        const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
        ASSERT_TRUE(hand::clickAt(tree->viewport(), at));
        ASSERT_TRUE(hand::clickAt(tree->viewport(), at, Qt::RightButton));
        QMenu* menu = g->PopupMenu1;
        ASSERT_TRUE(hand::waitFor([menu] { return menu->isVisible(); }));
        ASSERT_TRUE(hand::clickAt(menu, menu->actionGeometry(g->verwijderen).center()));
    };
    const QString treeTxt = inProject(QStringLiteral("tree.txt"));
    readOnly(treeTxt);
    const auto before = onechangeSnapshot();
    ui->messages.clear();
    ui->answers = {ui::Yes};
    deleteByHand();
    EXPECT_EQ(ui->texts().size(), 2) << ui->texts().join(u'|').toStdString();
    EXPECT_TRUE(ui->texts().last().endsWith(QStringLiteral("\nEr werd niets gewist."))) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(onechangeSnapshot(), before);
    EXPECT_EQ(g->TreeView1->topLevelItemCount(), 1);

    writable(treeTxt);
    ui->messages.clear();
    ui->answers = {ui::Yes};
    deleteByHand();
    EXPECT_EQ(ui->texts().size(), 1) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(testutil::readFile(treeTxt), QByteArray());
    EXPECT_EQ(onechangeColumn(QStringLiteral("graftree.dbf"), QStringLiteral("Verdiep")), QStringList{});
    EXPECT_EQ(onechangeColumn(QStringLiteral("grafout.dbf"), QStringLiteral("naam")), QStringList{});
    EXPECT_EQ(g->TreeView1->topLevelItemCount(), 0);
}

// "Tekeningen aan project koppelen" rewrites four tables: the last of them read-only refuses the
// migration before the first is touched; the settings do not mark it done.
TEST_F(OneChangeAppTest, PictureMigrationIsRefusedWholeWhenOneOfItsTablesIsReadOnly)
{
    fillPictureNames();
    Tmigratie* w = forms().migratie;
    ASSERT_TRUE(hand::activate(w));
    readOnly(inProject(QStringLiteral("graf_touch.dbf")));
    const auto before = onechangeSnapshot();
    ASSERT_TRUE(hand::click(w->tekeningen));
    EXPECT_EQ(ui->texts(), QStringList{refusal(inProject(QStringLiteral("graf_touch.dbf")))});
    EXPECT_EQ(onechangeSnapshot(), before);
    EXPECT_EQ(onechangeColumn(QStringLiteral("outputs.dbf"), QStringLiteral("Rubriek8")).first(),
              QStringLiteral("C:\\Vantrel\\Tekeningen\\p0.bmp"));

    writable(inProject(QStringLiteral("graf_touch.dbf")));
    ui->messages.clear();
    ASSERT_TRUE(hand::click(w->tekeningen));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    const QStringList bare{"p0.bmp", "p1.bmp", "p2.bmp"};
    EXPECT_EQ(onechangeColumn(QStringLiteral("outputs.dbf"), QStringLiteral("Rubriek8")), bare + QStringList{"kaal.bmp"});
    for (const char* field : {"glyphon", "glyphoff"})
        EXPECT_EQ(onechangeColumn(QStringLiteral("grafout.dbf"), QLatin1String(field)), bare) << field;
    EXPECT_EQ(onechangeColumn(QStringLiteral("graftree.dbf"), QStringLiteral("tekening")), bare);
    EXPECT_EQ(onechangeColumn(QStringLiteral("graf_touch.dbf"), QStringLiteral("tekening")), bare);
}

// The migration offered by the settings' OK: refused, it is not marked done, so the next
// confirmation asks again.
TEST_F(OneChangeAppTest, RefusedMigrationFromTheSettingsIsNotMarkedDone)
{
    fillPictureNames();
    m->programmaversie = QStringLiteral("3.2");
    const QString projSett = inProject(QStringLiteral("ProjSett.ini"));
    testutil::writeFile(projSett, "[Pics]\r\nconvert=0\r\n[Tips]\r\nTrics=1\r\nVernr=3.2\r\n");
    TConfig* cfg = forms().Config;
    cfg->configstartClick();
    ASSERT_TRUE(hand::activate(cfg));
    readOnly(inProject(QStringLiteral("graf_touch.dbf")));
    QMap<QString, QByteArray> tables = onechangeSnapshot();
    tables.remove(QStringLiteral("ProjSett.ini"));
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::click(cfg->bewaren));
    ASSERT_EQ(ui->messages.size(), 2) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(ui->texts().at(1), refusal(inProject(QStringLiteral("graf_touch.dbf"))));
    QMap<QString, QByteArray> after = onechangeSnapshot();
    after.remove(QStringLiteral("ProjSett.ini"));
    EXPECT_EQ(after, tables);
    EXPECT_EQ(IniFile(projSett).readString(QStringLiteral("Pics"), QStringLiteral("convert")), QStringLiteral("0"));
}

TEST_F(OneChangeAppTest, PictureMigrationKilledAtEveryWriteIsWholeBeforeOrAfter)
{
    fillPictureNames();
    killtest::expectWholeBeforeOrAfter("picture migration", killEveryStep([] { forms().migratie->tekeningenClick(); }),
                                       2);
}

TEST_F(OneChangeAppTest, NewFloorKilledAtEveryWriteIsWholeBeforeOrAfter)
{
    // No tree file yet: a folder with the floor's record and without the file would be mixed.
    appendRow(forms().grafoutputs->Table2, {{"Verdiep", "Kelder"}, {"Tekening", "kelder.bmp"}});
    killtest::expectWholeBeforeOrAfter("new floor", killEveryStep([] {
                    Tgrafoutputs* g = forms().grafoutputs;
                    g->verdiep->setText(QStringLiteral("Zolder"));
                    g->verdiepokClick();
                }), 2);
}

} // namespace
} // namespace apptest
