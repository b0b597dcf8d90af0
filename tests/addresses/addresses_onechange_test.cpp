// Actions of the address windows that write several rows: the cache reload's removal of blank
// rows, the wipe of a touch screen's help rows and the search list's finds each stand whole or
// not at all. A read-only table refuses the action with a Dutch message before any byte changes;
// a kill at any of the action's file writes leaves the table wholly as before or as after.
#include "proout_fixture.h"

#include "addresses/zoekadres.h"
#include "core/shared.h"
#include "killtest.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace proouttest {
namespace {

class OneChangeAddrTest : public ProoutFixture {
protected:
    void TearDown() override
    {
        for (const QString& f : QDir(folder()).entryList(QDir::Files))
            QFile::setPermissions(folder() + u'/' + f, QFile::ReadOwner | QFile::WriteOwner);
        ProoutFixture::TearDown();
    }

    QString folder() const { return dir.file(QStringLiteral("proj")); }
    QString inProject(const QString& f) const { return folder() + u'/' + f; }
    QString ver(int entry) const { return m->versienamen[size_t(entry)]; }

    QMap<QString, QByteArray> addrOnechangeFiles() const { return testutil::folderFiles(folder()); }

    static void readOnly(const QString& path)
    {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    static void writable(const QString& path)
    {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }
    static QString refusal(const QString& path, const char* nothing)
    {
        return QStringLiteral("Tabel kan niet worden gewijzigd (alleen lezen): ") + path + u'\n' + QLatin1String(nothing);
    }

    QStringList names()
    {
        QStringList out;
        for (const QJsonValue& row : fileRows())
            out << row.toObject().value(QStringLiteral("NAAMMODULE")).toString();
        return out;
    }

    // Modules with blank rows (no address and no group) between and after them.
    void fillWithBlankRows()
    {
        fill({{"Keuken", "1", "5", ver(22), {}}, {"", "", "", "", {}}, {"Nul", "0", "0", ver(22), {}},
              {"", "", "", "", {}}, {"", "", "", "", {}}});
    }

    // A touch screen at 3/40 with its nine help rows and a module after them; the touch screen's
    // row is current.
    int touchWithHelpRows()
    {
        fill({{"Hal", "3", "40", ver(188), {}}});
        const int tc = t->RecNo();
        select(tc);
        EXPECT_TRUE(p->HulpadressenTouchscreenaanvullen1Click());
        fill({{"Keuken", "3", "50", ver(22), {}}});
        select(tc);
        return tc;
    }

    // The menu bar's "Conversie", then the item in the menu that opened.
    ::testing::AssertionResult fromConversie(QAction* item)
    {
        QMenuBar* bar = p->MainMenu1;
        if (auto ok = hand::clickAt(bar, bar->actionGeometry(p->Conversie->menuAction()).center()); !ok)
            return ok;
        if (!hand::waitFor([this] { return p->Conversie->isVisible(); }))
            return ::testing::AssertionFailure() << "the menu Conversie did not open";
        return hand::clickAt(p->Conversie, p->Conversie->actionGeometry(item).center());
    }

    killtest::Outcome killEveryStep(const std::function<void()>& run)
    {
        return killtest::stopAtEveryStep(folder(), killDir.path(),
                                         {[this](const QString& copy) {
                                              m->projectenmap = QFileInfo(copy).absolutePath() + u'/';
                                              m->projectnaam = QFileInfo(copy).fileName();
                                              m->tabelopenen(t);
                                          },
                                          run});
    }

    testutil::TempDir killDir;
};

// "Laad de recentste wijzigingen in het geheugen." removes every blank row or none; the cache is
// loaded without them either way.
TEST_F(OneChangeAddrTest, CacheReloadOnAReadOnlyTableRemovesNoBlankRowAndStillLoadsTheCache)
{
    fillWithBlankRows();
    p->Show();
    p->ExpertmodeaanClick();
    ASSERT_TRUE(hand::activate(p));
    readOnly(outputsPath());
    const auto before = addrOnechangeFiles();
    ASSERT_TRUE(hand::click(p->opstart1));
    EXPECT_EQ(ui->texts(), QStringList{refusal(outputsPath(), "Er werd niets gewist.")});
    EXPECT_EQ(addrOnechangeFiles(), before);
    EXPECT_EQ(shared().adresgeheugenaantal, 2);
    EXPECT_EQ(shared().adresgeheugen[2].naammodule, QStringLiteral("Nul"));

    writable(outputsPath());
    ui->messages.clear();
    ASSERT_TRUE(hand::click(p->opstart1));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(names(), (QStringList{"Keuken", "Nul"}));
    EXPECT_EQ(shared().adresgeheugenaantal, 2);
}

// "Hulpadressen touchscreen wissen" on a read-only table: no help row goes.
TEST_F(OneChangeAddrTest, HelpRowWipeOnAReadOnlyTableRemovesNoRow)
{
    touchWithHelpRows();
    p->Show();
    ASSERT_TRUE(hand::activate(p));
    readOnly(outputsPath());
    const auto before = addrOnechangeFiles();
    ASSERT_TRUE(fromConversie(p->Hulpadressentouchscreenwissen1));
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Er is een fout voorgekomen!\n") +
                                       refusal(outputsPath(), "Er werd niets gewist.")});
    EXPECT_EQ(addrOnechangeFiles(), before);

    writable(outputsPath());
    ui->messages.clear();
    ASSERT_TRUE(fromConversie(p->Hulpadressentouchscreenwissen1));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(names(), (QStringList{"Hal", "Keuken"}));
}

TEST_F(OneChangeAddrTest, CacheReloadKilledAtEveryWriteIsWholeBeforeOrAfter)
{
    fillWithBlankRows();
    fill({{"", "", "", "", {}}, {"Hal", "2", "7", ver(22), {}}, {"", "", "", "", {}}});
    killtest::expectWholeBeforeOrAfter("blank rows of the cache reload", killEveryStep([this] { p->opstart1Click(); }),
                                       2);
}

TEST_F(OneChangeAddrTest, HelpRowWipeKilledAtEveryWriteIsWholeBeforeOrAfter)
{
    const int tc = touchWithHelpRows();
    killtest::expectWholeBeforeOrAfter("help-row wipe", killEveryStep([this, tc] {
                    select(tc);
                    p->hulpadressentouchscreenwissen1Click();
                }), 2);
}

// The search (the hidden "zoek" that the other windows' requests run after the list's wipe)
// appends its finds, a line and its separator here, as one change: a read-only list takes none.
TEST_F(OneChangeAddrTest, SearchListOnAReadOnlyTableTakesNoFind)
{
    for (const TableSchema* s : {&schemaInputs(), &schemaOutlogic(), &schemaRc5(), &schemaKlok(), &schemaKnopTouch(),
                                 &schemaKlokdisp(), &schemaAxis(), &schemaToets(), &schemaZoekadres()})
        ASSERT_TRUE(writeEmptyTable(*s, inProject(QLatin1String(s->fileName))));
    {
        TTable rc5(QStringLiteral("rc5.dbf"));
        rc5.DatabaseName = folder();
        rc5.Open();
        rc5.Append();
        for (const auto& [f, v] : QList<QPair<const char*, const char*>>{
                 {"Naammodule", "IR"}, {"Printgroep", "4"}, {"Printnumme", "40"}, {"Naamkontak", "knop 7"},
                 {"Uitgang", "Keuken"}, {"Groep", "3"}, {"Adres", "10"}, {"Functie", "Set"}})
            rc5.FieldByName(QLatin1String(f)).setAsString(QLatin1String(v));
        rc5.Post();
    }
    Tzoekadres* z = forms().zoekadres;
    z->zgroep->setText(QStringLiteral("3"));
    z->zadres->setText(QStringLiteral("10"));
    z->znaam->setText(QStringLiteral("Keuken"));
    const QString list = inProject(QStringLiteral("zoekadres.dbf"));
    readOnly(list);
    const auto before = addrOnechangeFiles();
    z->zoekClick();
    EXPECT_EQ(ui->texts(), QStringList{refusal(list, "Er werd niets gewijzigd.")});
    EXPECT_EQ(addrOnechangeFiles(), before);

    writable(list);
    ui->messages.clear();
    z->zoekClick();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(z->Table1->RecordCount(), 2);
}

} // namespace
} // namespace proouttest
