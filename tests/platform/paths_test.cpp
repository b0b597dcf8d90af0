/*
 * Tests the path helpers against real folders in a temporary tree: finding the spelling on disk
 * for a path given in any case and with either separator, relative paths against the current
 * folder, telling files from folders, making one folder level, splitting and forming paths, the
 * program's folder, and following symbolic links. PathsTest builds a mixed-case tree and puts the
 * current folder back after each test. LinkedProjectTest builds a project folder with links that
 * lead into it, out of it and in a loop, with a folder beside it as the target that must not be
 * reached.
 */
#include "platform/paths.h"

#include "testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include "qtprint.h"

#include <gtest/gtest.h>

using namespace vtl;

namespace {

// A project tree as it looks on Linux after copying it from Windows: the case on disk differs
// from the case the program and the stored paths use.
class PathsTest : public ::testing::Test {
protected:
    // Each stored path in the cases below uses another case than these names, so a match can only
    // come from resolving against the disk.
    void SetUp() override
    {
        root = tmp.path();
        QDir(root).mkpath(QStringLiteral("Projecten/Villa/Schermen"));
        testutil::writeFile(root + "/Projecten/Villa/outputs.dbf", "x");
        testutil::writeFile(root + "/Projecten/Villa/ProjSett.ini", "x");
        testutil::writeFile(root + "/Projecten/Villa.vtl", "x");
        // RelativeStoredPathsResolveAgainstTheCurrentFolder moves the process's current folder,
        // and TearDown restores this one so later tests in the same process start where they
        // expect.
        saved = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(saved); }

    testutil::TempDir tmp;
    QString root;
    QString saved;
};

TEST_F(PathsTest, ResolvesEveryComponentWithoutRegardToCase)
{
    struct Case { QString asked; QString onDisk; };
    const Case cases[] = {
        {"/projecten/villa/OUTPUTS.DBF", "/Projecten/Villa/outputs.dbf"},
        {"\\PROJECTEN\\Villa\\Outputs.DBF", "/Projecten/Villa/outputs.dbf"},
        {"/Projecten/villa\\projsett.INI", "/Projecten/Villa/ProjSett.ini"},
        {"/projecten/VILLA/schermen", "/Projecten/Villa/Schermen"},
        {"/projecten/VILLA/schermen/", "/Projecten/Villa/Schermen/"},
        {"/projecten/villa.VTL", "/Projecten/Villa.vtl"},
        // A file that does not exist yet: the existing folders get their spelling on disk.
        {"/projecten/villa/Nieuw.dbf", "/Projecten/Villa/Nieuw.dbf"},
        {"/projecten/Weg/outputs.dbf", "/Projecten/Weg/outputs.dbf"},
    };
    // Existing components take their disk spelling and backslashes become slashes; a trailing
    // separator stays, and from the first missing component on, the rest is kept as asked ("Weg"
    // stays "Weg").
    for (const Case& c : cases)
        EXPECT_EQ(resolveCase(root + c.asked), root + c.onDisk) << c.asked.toStdString();
}

TEST_F(PathsTest, RelativeStoredPathsResolveAgainstTheCurrentFolder)
{
    // The folder is given with backslashes and in upper case; comparing canonical paths allows the
    // temporary folder's path to pass through a link.
    ASSERT_TRUE(setCurrentDir(root + "\\PROJECTEN\\villa"));
    EXPECT_EQ(QFileInfo(currentDir()).canonicalFilePath(),
              QFileInfo(root + "/Projecten/Villa").canonicalFilePath());
    // A relative path stays relative and only its case and separators change.
    EXPECT_EQ(resolveCase(QStringLiteral("OUTPUTS.DBF")), QStringLiteral("outputs.dbf"));
    EXPECT_EQ(resolveCase(QStringLiteral("schermen\\")), QStringLiteral("Schermen/"));
    EXPECT_TRUE(fileExists(QStringLiteral("Outputs.DBF")));
    EXPECT_TRUE(fileExists(QStringLiteral("..\\villa.vtl")));
    EXPECT_TRUE(dirExists(QStringLiteral("SCHERMEN")));
    // A folder that does not exist is refused rather than made.
    EXPECT_FALSE(setCurrentDir(root + "/Projecten/Nergens"));
}

TEST_F(PathsTest, ExistenceTestsTellFilesFromFolders)
{
    struct Case { QString path; bool file; bool dir; };
    const Case cases[] = {
        {"/PROJECTEN/VILLA/OUTPUTS.DBF", true, false},
        {"\\projecten\\villa\\Schermen", false, true},
        {"/projecten/villa", false, true},
        {"/projecten/villa/geen.dbf", false, false},
        {"/projecten/villa/outputs.dbf/", false, false},
    };
    // The last case has a trailing separator after a file name, so it counts as neither a file nor
    // a folder.
    for (const Case& c : cases) {
        EXPECT_EQ(fileExists(root + c.path), c.file) << c.path.toStdString();
        EXPECT_EQ(dirExists(root + c.path), c.dir) << c.path.toStdString();
    }
    EXPECT_FALSE(fileExists(QString()));
    EXPECT_FALSE(dirExists(QString()));
}

TEST_F(PathsTest, MakeDirMakesOneLevelInTheExistingFolder)
{
    // Only the last level may be missing: the parent found in another case is used, and the new
    // folder gets the case asked for.
    EXPECT_TRUE(makeDir(root + "\\projecten\\VILLA\\Backup"));
    EXPECT_TRUE(QFileInfo(root + "/Projecten/Villa/Backup").isDir());
    // Existing in another case: nothing new is made.
    EXPECT_TRUE(makeDir(root + "/projecten/villa/SCHERMEN/"));
    EXPECT_FALSE(QFileInfo::exists(root + "/Projecten/Villa/SCHERMEN"));
    // Two missing levels: refused, like CreateDir.
    EXPECT_FALSE(makeDir(root + "/Projecten/Nieuw/Schermen"));
    EXPECT_FALSE(QFileInfo::exists(root + "/Projecten/Nieuw"));
    // A file of that name is in the way.
    EXPECT_FALSE(makeDir(root + "/Projecten/Villa/outputs.dbf"));
}

TEST(Paths, SplittingAcceptsBothSeparators)
{
    struct Case { QString path; QString folder; QString name; };
    const Case cases[] = {
        {"/a/b/c.vtl", "/a/b/", "c.vtl"},
        {"C:\\Projecten\\Villa.vtl", "C:\\Projecten\\", "Villa.vtl"},
        {"C:\\Projecten/Villa\\x.ini", "C:\\Projecten/Villa\\", "x.ini"},
        {"Villa.vtl", "", "Villa.vtl"},
        {"/a/b/", "/a/b/", ""},
        {"", "", ""},
    };
    // The folder keeps its separators exactly as given, mixed ones included, and the name is empty
    // when the path ends in a separator.
    for (const Case& c : cases) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path.toStdString();
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path.toStdString();
    }
}

TEST(Paths, TrailingSeparatorAndNativeForm)
{
    EXPECT_EQ(withTrailingSep("/a/b"), "/a/b/");
    EXPECT_EQ(withTrailingSep("/a/b/"), "/a/b/");
    EXPECT_EQ(withTrailingSep("C:\\Projecten\\"), "C:\\Projecten\\");
    EXPECT_EQ(withTrailingSep(""), "");
    // Only separators change; the case stays as written.
    EXPECT_EQ(toNative("C:\\Projecten\\Villa\\Outputs.DBF"), "C:/Projecten/Villa/Outputs.DBF");
    EXPECT_EQ(toNative("/a/b"), "/a/b");
}

TEST(Paths, ProgramFolderIsTheProgramsOwnFolderUnlessSetForTests)
{
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath() + "/");
    // A set folder gets a trailing slash, and an empty one returns to the program's own folder.
    setProgramFolder("/tmp/x");
    EXPECT_EQ(programFolder(), "/tmp/x/");
    setProgramFolder(QString());
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath() + "/");
}

// A project folder as it could come on a stick or in an archive, with symbolic links among its
// files, and a folder beside it that holds someone's files.
class LinkedProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The canonical root is used so the expected real locations, which follow links to their
        // end, compare equal even if the temporary folder lies behind a link.
        root = QFileInfo(tmp.path()).canonicalFilePath();
        proj = root + "/Villa";
        victim = root + "/thuis";
        ASSERT_TRUE(QDir().mkpath(proj + "/sub"));
        ASSERT_TRUE(QDir().mkpath(victim + "/diep/dieper"));
        testutil::writeFile(proj + "/outputs.dbf", "x");
        testutil::writeFile(victim + "/geheim.txt", "x");
        // eigen.dbf, EIGEN2.DBF and sub/omhoog.dbf end in the project; absoluut, relatief, keten
        // (a link to a link), truc and hangend (whose target does not exist) end in thuis;
        // rond.dbf and rond2.dbf point at each other; Schermen is a folder link into thuis.
        const struct { const char* link; QString target; } links[] = {
            {"/eigen.dbf", "outputs.dbf"},
            {"/EIGEN2.DBF", "./sub/../outputs.dbf"},
            {"/absoluut.dbf", victim + "/geheim.txt"},
            {"/relatief.dbf", "../thuis/geheim.txt"},
            {"/hangend.dbf", victim + "/nieuw.txt"},
            {"/keten.dbf", "relatief.dbf"},
            // Through a link to a deep folder, ".." goes up from where that folder really is.
            {"/diep", victim + "/diep/dieper"},
            {"/truc.dbf", "diep/../../x.txt"},
            {"/rond.dbf", "rond2.dbf"},
            {"/rond2.dbf", "rond.dbf"},
            {"/Schermen", victim},
            {"/sub/omhoog.dbf", "../outputs.dbf"},
        };
        for (const auto& l : links)
            ASSERT_TRUE(QFile::link(l.target, proj + QLatin1String(l.link))) << l.link;
    }

    testutil::TempDir tmp;
    QString root, proj, victim;
};

TEST_F(LinkedProjectTest, RealLocationFollowsLinksAsTheFileSystemDoes)
{
    struct Case { QString path; QString real; };
    const Case cases[] = {
        {"/Villa/outputs.dbf", "/Villa/outputs.dbf"},
        {"/Villa/EIGEN.DBF", "/Villa/outputs.dbf"},
        {"/Villa/eigen2.dbf", "/Villa/outputs.dbf"},
        {"/Villa/absoluut.dbf", "/thuis/geheim.txt"},
        {"/Villa/keten.dbf", "/thuis/geheim.txt"},
        {"/Villa/hangend.dbf", "/thuis/nieuw.txt"},
        {"/Villa/truc.dbf", "/thuis/x.txt"},
        {"/Villa/Schermen/plan.bmp", "/thuis/plan.bmp"},
        {"\\Villa\\sub\\..\\nieuw.dbf", "/Villa/nieuw.dbf"},
        {"/Villa/nergens/../nieuw.dbf", "/Villa/nieuw.dbf"},
    };
    // truc.dbf traced: diep leads to thuis/diep/dieper, one ".." gives thuis/diep, the second
    // gives thuis, so the result is thuis/x.txt and not Villa/../x.txt.
    for (const Case& c : cases)
        EXPECT_EQ(realLocation(root + c.path), root + c.real) << c.path.toStdString();
    // A loop of links has no real location and yields an empty string, as does an empty path.
    EXPECT_EQ(realLocation(proj + "/rond.dbf"), QString());
    EXPECT_EQ(realLocation(QString()), QString());
}

TEST_F(LinkedProjectTest, InsideTheFolderOnlyWhatLeadsIntoIt)
{
    struct Case { QString path; bool inside; };
    const Case cases[] = {
        {"/Villa/outputs.dbf", true},
        {"/villa/OUTPUTS.DBF", true},
        {"\\Villa\\outputs.dbf", true},
        {"/Villa/nieuw.dbf", true},
        {"/Villa/sub/omhoog.dbf", true},
        {"/Villa/eigen.dbf", true},
        {"/Villa", false},
        {"/Villa/../thuis/geheim.txt", false},
        {"/thuis/geheim.txt", false},
        {"/Villa/absoluut.dbf", false},
        {"/Villa/relatief.dbf", false},
        {"/Villa/hangend.dbf", false},
        {"/Villa/keten.dbf", false},
        {"/Villa/truc.dbf", false},
        {"/Villa/rond.dbf", false},
        {"/Villa/Schermen/plan.bmp", false},
        {"/Villa2/outputs.dbf", false},
    };
    // The folder itself is not inside itself, and a dangling link counts as outside because its
    // target would be created in thuis.
    for (const Case& c : cases)
        EXPECT_EQ(isInsideFolder(proj, root + c.path), c.inside) << c.path.toStdString();
    // The folder may be named through a link or in another case, as the installer chose it.
    ASSERT_TRUE(QFile::link(proj, root + "/snelkoppeling"));
    // The folder may itself be named through a link or in another case and still contain its own
    // files.
    EXPECT_TRUE(isInsideFolder(root + "/snelkoppeling", proj + "/outputs.dbf"));
    EXPECT_TRUE(isInsideFolder(root + "\\VILLA", proj + "/outputs.dbf"));
}

TEST_F(LinkedProjectTest, OnlyALinkOutOfItsFolderIsRefused)
{
    struct Case { const char* path; bool stays; };
    const Case cases[] = {
        {"/outputs.dbf", true},        {"/nieuw.dbf", true},         {"/eigen.dbf", true},
        {"/Eigen2.dbf", true},         {"/absoluut.dbf", false},     {"/relatief.dbf", false},
        {"/hangend.dbf", false},       {"/keten.dbf", false},        {"/truc.dbf", false},
        {"/rond.dbf", false},          {"/Schermen", false},         {"/sub/omhoog.dbf", false},
        {"/schermen/", false},         {"/sub/", true},
        // A file in a linked folder is judged by its own folder; the folder is judged apart.
        {"/Schermen/plan.bmp", true},
    };
    // Each path is judged against its own folder: sub/omhoog.dbf leads out of sub into Villa and
    // is refused, while Schermen/plan.bmp is a plain name within Schermen and stays, even though
    // Schermen itself is a link out.
    for (const Case& c : cases)
        EXPECT_EQ(staysInOwnFolder(proj + QLatin1String(c.path)), c.stays) << c.path;
}

} // namespace
