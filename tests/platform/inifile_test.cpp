#include "platform/inifile.h"
#include "platform/ui.h"

#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include "qtprint.h"

#include <gtest/gtest.h>

using namespace vtl;

namespace {

// vtl.ini as a Windows installation leaves it: CR LF, a comment, a degree sign in Windows-1252,
// blanks around names and values, a key spelled in another case, a duplicate section.
const QByteArray kWindowsIni =
    "; Vantrel instellingen\r\n"
    "stray=voor elke sectie\r\n"
    "[path]\r\n"
    "files=C:\\Projecten\\\r\n"
    "project = Villa \r\n"
    "Manual=C:\\Program Files\\Vantrel\\handleiding\\\r\n"
    "\r\n"
    "[ Com ]\r\n"
    "port=COM3\r\n"
    "; tcpport=1\r\n"
    "tcpport=10001\r\n"
    "on_off=1\r\n"
    "query=a=b&c=d\r\n"
    "\r\n"
    "[Email]\r\n"
    "onderwerp=Temp 21\xB0" "C\r\n"
    "[PATH]\r\n"
    "files=tweede sectie telt niet\r\n";

class IniTest : public ::testing::Test {
protected:
    QString file(const QString& name = QStringLiteral("vtl.ini")) const { return tmp.file(name); }
    testutil::TempDir tmp;
};

TEST_F(IniTest, ReadsAsTheWindowsProfileFunctions)
{
    testutil::writeFile(file(), kWindowsIni);
    const IniFile ini(file());
    struct Case { const char* section; const char* key; QString expected; };
    const Case cases[] = {
        {"path", "files", "C:\\Projecten\\"},          // backslashes kept
        {"PATH", "FILES", "C:\\Projecten\\"},          // any case; first section wins
        {"path", "project", "Villa"},                   // blanks around the value trimmed
        {"path", "manual", "C:\\Program Files\\Vantrel\\handleiding\\"},
        {"com", "Port", "COM3"},                        // blanks inside the brackets
        {"com", "tcpport", "10001"},                    // the commented line is no key
        {"com", "query", "a=b&c=d"},                    // '=' signs after the first belong to the value
        {"email", "onderwerp", QString::fromUtf8("Temp 21°C")},  // Windows-1252 byte 0xB0
        {"path", "stray", ""},                          // keys before any section belong to none
        {"com", "missing", ""},
        {"nosection", "files", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.readString("com", "missing", "standaard"), "standaard");
    EXPECT_EQ(ini.readString("com", "port", "standaard"), "COM3");
}

TEST_F(IniTest, IntegersAreWholeNumbersOrTheDefault)
{
    struct Case { QByteArray value; int expected; };
    const Case cases[] = {
        {"10001", 10001}, {"-5", -5}, {"+7", 7}, {" 42 ", 42}, {"0", 0},
        {"0x1F", 31}, {"$10", 16}, {"2147483647", 2147483647}, {"-2147483648", int(-2147483648LL)},
        // Not a whole number: the default, never the leading digits.
        {"", -1}, {"abc", -1}, {"12abc", -1}, {"1.5", -1}, {"1 2", -1}, {"0x", -1}, {"-", -1},
        {"2147483648", -1}, {"99999999999", -1}, {"\xB2", -1},
    };
    for (const Case& c : cases) {
        testutil::writeFile(file(), "[com]\r\nv=" + c.value + "\r\n");
        EXPECT_EQ(IniFile(file()).readInteger("com", "v", -1), c.expected) << c.value.toStdString();
    }
    EXPECT_EQ(IniFile(file()).readInteger("com", "missing"), 0);
}

// A number that feeds a setting is kept within the setting's range: what a file holds past the
// ends (by hand, by another program, by damage) reaches the program as the nearer end.
TEST_F(IniTest, IntegersWithinARangeAreClampedToIt)
{
    struct Case { QByteArray value; int expected; };
    const Case cases[] = {
        {"37", 37}, {"0", 0}, {"100", 100},                   // inside
        {"101", 100}, {"2000000000", 100}, {"0x7FFFFFFF", 100}, // past the top
        {"-1", 0}, {"-2147483648", 0},                        // below the bottom
        {"abc", 50}, {"", 50}, {"12abc", 50}, {"99999999999", 50},   // no whole number: the default
    };
    for (const Case& c : cases) {
        testutil::writeFile(file(), "[PCTouch]\r\nnavw=" + c.value + "\r\n");
        EXPECT_EQ(IniFile(file()).readInteger("PCTouch", "navw", 50, 0, 100), c.expected) << c.value.toStdString();
    }
    EXPECT_EQ(IniFile(file()).readInteger("PCTouch", "missing", 50, 0, 100), 50);
    EXPECT_EQ(IniFile(file()).readInteger("PCTouch", "missing", 50, 1, 3), 3) << "a default outside is clamped too";
}

TEST_F(IniTest, BooleansAreIntegersNotZero)
{
    testutil::writeFile(file(), "[c]\r\na=1\r\nb=0\r\nc=2\r\nd=ja\r\n");
    const IniFile ini(file());
    EXPECT_TRUE(ini.readBool("c", "a"));
    EXPECT_FALSE(ini.readBool("c", "b"));
    EXPECT_TRUE(ini.readBool("c", "c"));
    EXPECT_FALSE(ini.readBool("c", "d"));        // no number: the default
    EXPECT_TRUE(ini.readBool("c", "d", true));
    EXPECT_TRUE(ini.readBool("c", "missing", true));
}

TEST_F(IniTest, WritesChangeOnlyTheirLineAndKeepTheRest)
{
    testutil::writeFile(file(), kWindowsIni);
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString("PATH", "Project", "Kasteel"));       // existing key, other case
    ASSERT_TRUE(ini.writeString("com", "tcphost", "192.168.1.20"));   // new key in a section
    ASSERT_TRUE(ini.writeInteger("Recent", "pro1", 7));               // new section
    ASSERT_TRUE(ini.writeString("email", "onderwerp", QString::fromUtf8("Alarm 30°C")));
    ASSERT_TRUE(ini.writeBool("com", "NoCom", true));

    QByteArray expected = kWindowsIni;
    expected.replace("project = Villa \r\n", "project=Kasteel\r\n");
    expected.replace("query=a=b&c=d\r\n", "query=a=b&c=d\r\ntcphost=192.168.1.20\r\nNoCom=1\r\n");
    expected.replace("onderwerp=Temp 21\xB0" "C", "onderwerp=Alarm 30\xB0" "C");
    expected += "[Recent]\r\npro1=7\r\n";
    EXPECT_EQ(testutil::readFile(file()), expected);
    EXPECT_EQ(ini.readString("path", "project"), "Kasteel");
    EXPECT_EQ(ini.readInteger("recent", "PRO1"), 7);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"vtl.ini"});
}

TEST_F(IniTest, WritingCreatesTheFileWithCrLfAndWindows1252)
{
    IniFile ini(file("ProjSett.ini"));
    ASSERT_TRUE(ini.writeString("Pics", "dir", "C:\\Projecten\\Villa\\Schermen"));
    ASSERT_TRUE(ini.writeString("Pics", "convert", "0"));
    ASSERT_TRUE(ini.writeString("Email", "tekst", QString::fromUtf8("Temperatuur 5°C — € ok")));
    EXPECT_EQ(testutil::readFile(file("ProjSett.ini")),
              QByteArray("[Pics]\r\ndir=C:\\Projecten\\Villa\\Schermen\r\nconvert=0\r\n"
                         "[Email]\r\ntekst=Temperatuur 5\xB0" "C \x97 \x80 ok\r\n"));
}

TEST_F(IniTest, TheFileIsFoundInAnyCaseAndNeverDoubled)
{
    testutil::writeFile(file("ProjSett.ini"), "[Tips]\r\nTrics=1\r\n");
    IniFile other(file("Projsett.ini"));
    EXPECT_EQ(other.readString("tips", "trics"), "1");
    ASSERT_TRUE(other.writeString("Tips", "Vernr", "3.2"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"ProjSett.ini"});
    EXPECT_EQ(IniFile(file("PROJSETT.INI")).readString("TIPS", "VERNR"), "3.2");
}

TEST_F(IniTest, AFileThatCannotBeWrittenIsReportedAndNothingIsMade)
{
    IniFile ini(tmp.path() + "/Ontbreekt/ProjSett.ini");
    EXPECT_FALSE(ini.writeString("Pics", "convert", "0"));
    EXPECT_FALSE(QDir(tmp.path() + "/Ontbreekt").exists());
    EXPECT_EQ(ini.readString("Pics", "convert"), "");
}

TEST_F(IniTest, LfOnlyAndUtf8BomFilesAreRead)
{
    testutil::writeFile(file("lf.ini"), "[path]\nfiles=/home/p/\nproject=Villa\n");
    EXPECT_EQ(IniFile(file("lf.ini")).readString("path", "project"), "Villa");
    testutil::writeFile(file("bom.ini"), "\xEF\xBB\xBF[email]\r\nonderwerp=21\xC2\xB0" "C\r\n");
    IniFile bom(file("bom.ini"));
    EXPECT_EQ(bom.readString("EMAIL", "onderwerp"), QString::fromUtf8("21°C"));
    // Rewritten, it stays UTF-8 with its mark (issue 7), with CR LF line ends.
    ASSERT_TRUE(bom.writeString("email", "aan", "x@y.be"));
    EXPECT_EQ(testutil::readFile(file("bom.ini")),
              QByteArray("\xEF\xBB\xBF[email]\r\nonderwerp=21\xC2\xB0" "C\r\naan=x@y.be\r\n"));
    // A lone LF file gets CR LF everywhere once written.
    ASSERT_TRUE(IniFile(file("lf.ini")).writeString("path", "manual", "m"));
    EXPECT_EQ(testutil::readFile(file("lf.ini")),
              QByteArray("[path]\r\nfiles=/home/p/\r\nproject=Villa\r\nmanual=m\r\n"));
}

TEST_F(IniTest, ALineBreakInAValueCannotForgeAKey)
{
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString("com", "port", "COM1\r\nNoCom=1\n[path]"));
    EXPECT_EQ(ini.readString("com", "port"), "COM1 NoCom=1 [path]");
    EXPECT_FALSE(ini.valueExists("com", "NoCom"));
    EXPECT_FALSE(ini.sectionExists("path"));
}

TEST_F(IniTest, SectionsKeysAndDeletion)
{
    testutil::writeFile(file(), kWindowsIni);
    IniFile ini(file());
    EXPECT_EQ(ini.sections(), (QStringList{"path", "Com", "Email"}));
    EXPECT_EQ(ini.keys("COM"), (QStringList{"port", "tcpport", "on_off", "query"}));
    EXPECT_TRUE(ini.sectionExists("email"));
    EXPECT_TRUE(ini.valueExists("Com", "ON_OFF"));
    EXPECT_FALSE(ini.valueExists("Com", "tcphost"));
    EXPECT_FALSE(ini.sectionExists("Recent"));

    ASSERT_TRUE(ini.deleteKey("com", "TCPPORT"));
    EXPECT_EQ(ini.readString("com", "tcpport"), "");
    EXPECT_EQ(ini.readString("com", "on_off"), "1");
    ASSERT_TRUE(ini.eraseSection("PATH"));  // both copies of the section
    EXPECT_EQ(ini.sections(), (QStringList{"Com", "Email"}));
    EXPECT_EQ(ini.readString("path", "files"), "");
    const QByteArray after = testutil::readFile(file());
    EXPECT_TRUE(after.startsWith("; Vantrel instellingen\r\nstray=voor elke sectie\r\n[ Com ]\r\n"));
    EXPECT_TRUE(after.contains("; tcpport=1\r\non_off=1\r\n"));
    EXPECT_TRUE(after.endsWith("onderwerp=Temp 21\xB0" "C\r\n"));
    // Deleting what is not there changes nothing and is no failure.
    EXPECT_TRUE(ini.deleteKey("com", "geen"));
    EXPECT_TRUE(ini.eraseSection("geen"));
    EXPECT_TRUE(IniFile(file("nergens.ini")).eraseSection("x"));
    EXPECT_FALSE(QFile::exists(file("nergens.ini")));
}

TEST_F(IniTest, AUtf8FileWithAMarkKeepsEveryCharacter)
{
    const QByteArray original = "\xEF\xBB\xBF[path]\r\nproject=\xC5\x81\xC3\xB3""d\xC5\xBA\r\n"
                                "[Email]\r\nonderwerp=\xE2\x82\xAC 5 \xE2\x80\x94 \xE6\x97\xA5\r\n";
    testutil::writeFile(file(), original);
    IniFile ini(file());
    EXPECT_EQ(ini.readString("path", "project"), QString::fromUtf8("Łódź"));
    ASSERT_TRUE(ini.writeString("com", "port", "COM3"));
    EXPECT_EQ(testutil::readFile(file()), original + "[com]\r\nport=COM3\r\n");
    EXPECT_EQ(ini.readString("path", "project"), QString::fromUtf8("Łódź"));
    EXPECT_EQ(ini.readString("email", "onderwerp"), QString::fromUtf8("€ 5 — 日"));
    // A new value outside Windows-1252 is kept too.
    ASSERT_TRUE(ini.writeString("path", "project", QString::fromUtf8("Gdańsk 日")));
    EXPECT_EQ(IniFile(file()).readString("path", "project"), QString::fromUtf8("Gdańsk 日"));
    EXPECT_TRUE(testutil::readFile(file()).startsWith("\xEF\xBB\xBF[path]\r\n"));
}

TEST_F(IniTest, AnUnreadableFileIsReportedOnceAndNeverWrittenOver)
{
    ui::ScopedScriptedUi ui;
    // A folder where the file should be.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("vtl.ini"));
    IniFile folder(file());
    EXPECT_EQ(folder.readString("path", "files", "standaard"), "standaard");
    EXPECT_FALSE(folder.writeString("path", "project", "Villa"));
    EXPECT_FALSE(folder.deleteKey("path", "files"));
    EXPECT_FALSE(folder.eraseSection("path"));
    EXPECT_TRUE(QFileInfo(file()).isDir());
    ASSERT_EQ(ui->messages.size(), 1) << ui->texts().join('\n').toStdString();
    EXPECT_TRUE(ui->messages[0].text.contains(file())) << ui->messages[0].text.toStdString();
    EXPECT_TRUE(ui->messages[0].text.contains("kan niet worden gelezen"));
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Error);

    // A file without read permission (root reads every file, so only as another user).
    if (::geteuid() == 0)
        return;
    const QString path = file("ProjSett.ini");
    const QByteArray content = "[Pics]\r\ndir=/home/p/Schermen\r\nconvert=1\r\n";
    testutil::writeFile(path, content);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    IniFile locked(path);
    EXPECT_EQ(locked.readString("Pics", "dir"), "");
    EXPECT_FALSE(locked.writeString("Pics", "convert", "0"));
    EXPECT_FALSE(locked.writeString("Pics", "dir", "x"));
    EXPECT_EQ(ui->messages.size(), 2);
    QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    EXPECT_EQ(testutil::readFile(path), content);
}

// A project's INI file that is a link out of the project folder (to a file that exists, to one
// that does not yet) is read but never written; a link to a file beside it is written as before.
TEST_F(IniTest, ALinkOutOfItsFolderIsReadButNeverWritten)
{
    const QString project = tmp.path() + "/Villa";
    const QString outside = tmp.path() + "/thuis";
    ASSERT_TRUE(QDir().mkpath(project));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QByteArray victim = "[Tips]\r\nTrics=1\r\n";
    testutil::writeFile(outside + "/profiel.ini", victim);
    ASSERT_TRUE(QFile::link(outside + "/profiel.ini", project + "/ProjSett.ini"));
    ASSERT_TRUE(QFile::link("../thuis/nieuw.ini", project + "/dosgeg.ini"));
    testutil::writeFile(project + "/echt.ini", "");
    ASSERT_TRUE(QFile::link("echt.ini", project + "/Mail.ini"));

    IniFile linked(project + "/projsett.ini");
    EXPECT_EQ(linked.readString("Tips", "Trics"), "1");
    EXPECT_FALSE(linked.writeString("Tips", "Trics", "0"));
    EXPECT_FALSE(linked.eraseSection("Tips"));
    EXPECT_FALSE(IniFile(project + "/dosgeg.ini").writeString("klant", "naam", "Jansen"));
    EXPECT_EQ(testutil::folderFiles(outside), (QMap<QString, QByteArray>{{"profiel.ini", victim}}));
    EXPECT_TRUE(QFileInfo(project + "/ProjSett.ini").isSymLink());

    ASSERT_TRUE(IniFile(project + "/Mail.ini").writeString("mail", "server", "smtp"));
    EXPECT_EQ(testutil::readFile(project + "/echt.ini"), QByteArray("[mail]\r\nserver=smtp\r\n"));
}

// A settings file that is a device or a pipe (a link in a copied project) reads as empty with a
// message, at once: reading it would never end.
TEST_F(IniTest, ADeviceOrPipeReadsAsEmptyAndIsNeverWritten)
{
    ui::ScopedScriptedUi ui;
    ASSERT_TRUE(QFile::link("/dev/zero", file("ProjSett.ini")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("dosgeg.ini")).constData(), 0600), 0);
    for (const char* name : {"ProjSett.ini", "dosgeg.ini"}) {
        SCOPED_TRACE(name);
        IniFile ini(file(QLatin1String(name)));
        EXPECT_EQ(ini.readString("Tips", "Trics", "def"), "def");
        EXPECT_FALSE(ini.writeString("Tips", "Trics", "1"));
    }
    EXPECT_EQ(ui->messages.size(), 2);
    for (const auto& m : ui->messages)
        EXPECT_TRUE(m.text.contains("geen gewoon bestand")) << m.text.toStdString();
}

} // namespace
