// A table of a project folder that is a symbolic link out of that folder (to a table of another
// project, to someone's file, to a place where no file is yet) is read through the link, but
// the table engine writes nothing through it: no post, no append, no new table.
#include "dbf_fixture.h"

#include "dbf/createdbf.h"
#include "dbf/dbffile.h"
#include "dbf/table.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vtl;

namespace {

class TableLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = root.file("Villa");
        outside = root.file("thuis");
        ASSERT_TRUE(QDir().mkpath(project));
        ASSERT_TRUE(QDir().mkpath(outside));
        dbftest::makeSmallTable(outside + "/ander.dbf");
        TTable t(outside + "/ander.dbf");
        t.Open();
        t.Append();
        t.FieldByName("naam").setAsString("buiten");
        t.Post();
    }

    std::unique_ptr<TTable> openInProject(const QString& name)
    {
        auto t = std::make_unique<TTable>(name);
        t->DatabaseName = project;
        t->Open();
        return t;
    }

    testutil::TempDir root;
    QString project, outside;
};

TEST_F(TableLinksTest, ALinkOutOfTheFolderIsReadButNeverWritten)
{
    ASSERT_TRUE(QFile::link(outside + "/ander.dbf", project + "/outputs.dbf"));
    ASSERT_TRUE(QFile::link("../thuis/ander.dbf", project + "/qor.dbf"));
    const auto before = testutil::folderFiles(outside);
    for (const char* name : {"outputs.dbf", "QOR.DBF"}) {
        SCOPED_TRACE(name);
        auto t = openInProject(QLatin1String(name));
        t->First();
        EXPECT_EQ(t->FieldByName("naam").AsString(), "buiten");
        t->FieldByName("naam").setAsString("binnen");
        try {
            t->Post();
            ADD_FAILURE() << "the edit was posted through the link";
        } catch (const DbfError& e) {
            EXPECT_TRUE(e.message().contains("koppeling naar een bestand buiten zijn map")) << e.message().toStdString();
        }
        t->Cancel();
        t->Append();
        t->FieldByName("naam").setAsString("nieuw");
        EXPECT_THROW(t->Post(), DbfError);
        t->Cancel();
    }
    EXPECT_EQ(testutil::folderFiles(outside), before);
}

TEST_F(TableLinksTest, NoTableIsCreatedWhereADanglingLinkPoints)
{
    ASSERT_TRUE(QFile::link(outside + "/nieuw.dbf", project + "/mail.dbf"));
    ASSERT_TRUE(QFile::link("../thuis/ander.dbf", project + "/axis.dbf"));
    const auto before = testutil::folderFiles(outside);
    for (const char* name : {"mail.dbf", "axis.dbf"}) {
        SCOPED_TRACE(name);
        tCreateDBF w;
        w.FileName = project + u'/' + QLatin1String(name);
        w.AddField("Naam", 'C', 10);
        EXPECT_FALSE(w.WriteTable());
    }
    EXPECT_EQ(testutil::folderFiles(outside), before);
    EXPECT_FALSE(QFileInfo::exists(outside + "/nieuw.dbf"));
}

// A link to a table beside it (another spelling of the same table) is the project's own table.
TEST_F(TableLinksTest, ALinkWithinTheFolderIsWrittenAsBefore)
{
    dbftest::makeSmallTable(project + "/klok.dbf");
    ASSERT_TRUE(QFile::link("klok.dbf", project + "/Klok2.dbf"));
    {
        auto t = openInProject("klok2.dbf");
        t->Append();
        t->FieldByName("naam").setAsString("wekker");
        t->Post();
    }
    auto t = openInProject("klok.dbf");
    t->First();
    EXPECT_EQ(t->FieldByName("naam").AsString(), "wekker");
}

} // namespace
