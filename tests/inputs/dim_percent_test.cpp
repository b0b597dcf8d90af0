// The dim level dialog: the scale's levels, every request code over the owner tables (read back
// from the files) and over windows with the named line boxes, the range and number checks, and
// the binding that a moved cursor or a later picker code does not change.
#include "../app/bus_fixture.h"
#include "app/allforms.h"
#include "inputs/dim_percent.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSlider>

namespace {

using namespace vtl;

// The rows of a dBASE file as an independent reader sees them (upper-case field names).
QJsonArray fileRows(const QString& path)
{
    const QString script = QStringLiteral(
        "import sys, json, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
        "print(json.dumps([{k: ('' if v is None else str(v)) for k, v in r.items()} for r in t]))\n");
    int code = -1;
    const QByteArray out = testutil::runPython(script, {path}, &code);
    EXPECT_EQ(code, 0) << "dbfread failed on " << path.toStdString();
    return QJsonDocument::fromJson(out).array();
}

QString cell(const QJsonArray& rows, int recno, const char* field)
{
    return rows.at(recno - 1).toObject().value(QString::fromLatin1(field).toUpper()).toString();
}

class DimPercent : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        d = forms().dim_percent;
        ui::setBackend(&sui);
        for (const TableSchema* s : {&schemaInputs(), &schemaOutlogic(), &schemaKnopTouch(), &schemaQor(), &schemaRc5()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
    }
    void TearDown() override
    {
        ui::setBackend(nullptr);
        BusFixture::TearDown();
    }

    // The owner table of a code, opened, with four rows: a name and group 3 on each.
    TTable* ownerWithRows(int code)
    {
        TTable* t = Tdim_percent::ownerTable(dimlevels::dimCode(code)->owner);
        t->Close();
        for (const TableSchema* s : {&schemaInputs(), &schemaOutlogic(), &schemaKnopTouch(), &schemaQor(), &schemaRc5()})
            if (QString::fromLatin1(s->fileName).compare(t->TableName, Qt::CaseInsensitive) == 0) {
                EXPECT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
            }
        m->tabelopenen(t);
        const QString name = t->hasField(QStringLiteral("actuitgang")) ? QStringLiteral("actuitgang")
                             : t->hasField(QStringLiteral("uitgang")) ? QStringLiteral("uitgang")
                                                                      : QStringLiteral("Uitgang");
        const QString group = t->hasField(QStringLiteral("actGroep")) ? QStringLiteral("actGroep") : QStringLiteral("Groep");
        for (int i = 1; i <= 4; ++i) {
            t->Append();
            t->FieldByName(name).setAsString(QStringLiteral("Regel %1").arg(i));
            t->FieldByName(group).setAsInteger(3);
            t->Post();
        }
        return t;
    }

    // Runs the dialog modally: the scale goes to `position`, then the level box gets `typed`
    // when given, then "ok" is pressed.
    void runDialog(int position, const QString& typed = {})
    {
        sui.onModal = [this, position, typed](QWidget*) {
            d->percent->setValue(position);
            if (!typed.isNull())
                d->dimwaarde->setText(typed);
            d->ok->click();
            return 0;
        };
        d->ShowModal();
    }

    ui::ScriptedUi sui;
    Tdim_percent* d = nullptr;
};

TEST_F(DimPercent, TheScaleShowsTheLevelOfEachPosition)
{
    const int expected[] = {0, 3, 6, 9, 13, 16, 19, 22, 25, 28, 31, 35, 38, 41, 44, 47, 51, 54, 57, 60, 63};
    for (int pos = 20; pos >= 0; --pos) {
        d->percent->setValue(pos);
        EXPECT_EQ(d->dimwaarde->text(), QString::number(expected[pos])) << pos;
    }
    EXPECT_EQ(d->percent->minimum(), 0);
    EXPECT_EQ(d->percent->maximum(), 20);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Percentage selector"));
}

// Per table code: the picker leaves the cursor on row 3 (the pair's second line, or the data line
// for the codes that write the current row); the file row written and its fields.
struct TableCase {
    int code;
    int writtenRow;
    const char* adresField;
    const char* value;       // position 16, "40" typed into the level box
    const char* groupField;
    const char* group;       // "3" kept or "0" written
    const char* nameField;
    const char* name;
};

TEST_F(DimPercent, EveryTableCodeWritesItsRowInTheFile)
{
    const TableCase cases[] = {
        {1, 2, "adres", "40", "Groep", "3", "uitgang", "Regel 2"},
        {7, 2, "adres", "80", "Groep", "0", "uitgang", "Directe Sturing"},
        {2, 2, "actadres", "40", "actGroep", "3", "actuitgang", "Regel 2"},
        {8, 3, "actadres", "80", "actGroep", "3", "actuitgang", "Directe Sturing"},
        {4, 2, "adres", "40", "Groep", "3", "uitgang", "Regel 2"},
        {13, 2, "adres", "80", "Groep", "0", "uitgang", "Directe Sturing"},
        {16, 2, "adres", "40", "Groep", "3", "uitgang", "Regel 2"},
        {17, 2, "adres", "80", "Groep", "0", "uitgang", "Dimmer percentage sturing"},
        {10, 3, "Adres", "40", "Groep", "3", "Uitgang", "Directe Sturing"},
        {9, 3, "Adres", "80", "Groep", "3", "Uitgang", "Directe Sturing"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.code);
        TTable* t = ownerWithRows(c.code);
        t->setRecNo(3);
        d->bindRequest(c.code, 0, t, nullptr);
        runDialog(16, QStringLiteral("40"));
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(t->RecNo(), c.writtenRow);   // the cursor stays on the row written
        const QJsonArray rows = fileRows(t->filePath());
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(cell(rows, c.writtenRow, c.adresField), QString::fromLatin1(c.value));
        EXPECT_EQ(cell(rows, c.writtenRow, c.groupField), QString::fromLatin1(c.group));
        EXPECT_EQ(cell(rows, c.writtenRow, c.nameField), QString::fromLatin1(c.name));
        for (int other = 1; other <= 4; ++other)
            if (other != c.writtenRow) {
                EXPECT_EQ(cell(rows, other, c.adresField), QString()) << other;
            }
        t->Close();
    }
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(DimPercent, ThePositionSetsThePercentageAndTheTypedLevelTheAnalogueValue)
{
    // Position 0 writes 0 for both families; the level box does not enter a percentage.
    TTable* t = ownerWithRows(7);
    t->setRecNo(2);
    d->bindRequest(7, 0, t, nullptr);
    runDialog(0, QStringLiteral("40"));
    EXPECT_EQ(cell(fileRows(t->filePath()), 1, "adres"), QStringLiteral("0"));
    // The scale alone: position 16 writes level 51 for an analogue code.
    t->setRecNo(4);
    d->bindRequest(1, 0, t, nullptr);
    runDialog(16);
    EXPECT_EQ(cell(fileRows(t->filePath()), 3, "adres"), QStringLiteral("51"));
}

TEST_F(DimPercent, TheDialogKeepsItsValuesBetweenRequests)
{
    TTable* t = ownerWithRows(1);
    t->setRecNo(2);
    d->bindRequest(1, 0, t, nullptr);
    runDialog(5);
    EXPECT_EQ(d->percent->value(), 5);
    EXPECT_EQ(d->dimwaarde->text(), QStringLiteral("16"));
    sui.onModal = [this](QWidget*) {
        EXPECT_EQ(d->percent->value(), 5);
        EXPECT_EQ(d->dimwaarde->text(), QStringLiteral("16"));
        d->ok->click();
        return 0;
    };
    t->setRecNo(4);
    d->bindRequest(1, 0, t, nullptr);
    d->ShowModal();
    EXPECT_EQ(cell(fileRows(t->filePath()), 3, "adres"), QStringLiteral("16"));
}

TEST_F(DimPercent, ABadLevelIsRefusedBeforeAnythingIsWrittenAndTheDialogStaysOpen)
{
    struct Bad {
        int code;
        const char* typed;
        const char* message;
    };
    const Bad bad[] = {
        {1, "x", "'x' is geen geldig geheel getal."},
        {7, "", "'' is geen geldig geheel getal."},
        {1, "80", "Het niveau moet tussen 0 en 63 liggen!"},
        {16, "-1", "Het niveau moet tussen 0 en 63 liggen!"},
        {10, "64", "Het niveau moet tussen 0 en 63 liggen!"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.typed);
        TTable* t = ownerWithRows(b.code);
        t->setRecNo(3);
        const QByteArray before = testutil::readFile(t->filePath());
        sui.messages.clear();
        d->bindRequest(b.code, 0, t, nullptr);
        d->Show();
        d->dimwaarde->setText(QString::fromLatin1(b.typed));
        d->ok->click();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(sui.messages.size(), 1);
        EXPECT_EQ(sui.messages[0].text, QString::fromLatin1(b.message));
        EXPECT_EQ(testutil::readFile(t->filePath()), before);
        // The scale's panel runs the same number check and nothing else.
        sui.messages.clear();
        d->Panel1Click();
        EXPECT_EQ(sui.messages.size(), QString::fromLatin1(b.typed).toInt() != 0 ? 0 : 1);
        d->Close();
        t->Close();
    }
    // A HOL5T code takes the scale's percentage: a level of 80 in the box is no matter there.
    TTable* t = ownerWithRows(7);
    t->setRecNo(3);
    d->bindRequest(7, 0, t, nullptr);
    runDialog(10, QStringLiteral("80"));
    EXPECT_EQ(cell(fileRows(t->filePath()), 2, "adres"), QStringLiteral("50"));
}

TEST_F(DimPercent, TheTableRowIsTheOneOfTheRequestWhereverTheCursorWentSince)
{
    TTable* t = ownerWithRows(1);
    t->setRecNo(3);
    d->bindRequest(1, 0, t, nullptr);
    sui.onModal = [this, t](QWidget*) {
        t->setRecNo(4);   // another line selected while the dialog was up
        d->percent->setValue(20);
        d->ok->click();
        return 0;
    };
    d->ShowModal();
    const QJsonArray rows = fileRows(t->filePath());
    EXPECT_EQ(cell(rows, 2, "adres"), QStringLiteral("63"));
    EXPECT_EQ(cell(rows, 3, "adres"), QString());
}

TEST_F(DimPercent, AGoneTargetIsReportedAndNothingIsWritten)
{
    // The row was deleted.
    TTable* t = ownerWithRows(1);
    t->setRecNo(3);
    d->bindRequest(1, 0, t, nullptr);
    sui.onModal = [this, t](QWidget*) {
        t->setRecNo(2);
        t->Delete();
        d->ok->click();
        return 0;
    };
    d->ShowModal();
    ASSERT_EQ(sui.messages.size(), 1);
    EXPECT_EQ(sui.messages[0].text, QStringLiteral("De dimmerregel van deze keuze bestaat niet meer; er is niets ingevuld."));
    EXPECT_FALSE(d->isVisible());
    // The request stood on the first row: there is no row before it.
    sui.messages.clear();
    t->First();
    const QByteArray before = testutil::readFile(t->filePath());
    d->bindRequest(1, 0, t, nullptr);
    runDialog(3);
    EXPECT_EQ(sui.messages.size(), 1);
    EXPECT_EQ(testutil::readFile(t->filePath()), before);
    // A code without a branch writes nothing and closes.
    sui.messages.clear();
    t->setRecNo(4);
    d->bindRequest(3, 0, t, nullptr);
    runDialog(3);
    EXPECT_TRUE(sui.messages.isEmpty());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(testutil::readFile(t->filePath()), before);
}

TEST_F(DimPercent, WithoutABindingTheActivationTakesTheOwnerTableAsItStands)
{
    TTable* t = ownerWithRows(8);
    t->setRecNo(2);
    d->dimcode = 8;
    runDialog(4);
    EXPECT_EQ(cell(fileRows(t->filePath()), 2, "actadres"), QStringLiteral("20"));
    EXPECT_EQ(cell(fileRows(t->filePath()), 2, "actGroep"), QStringLiteral("3"));
}

// A window with the named line boxes of a dialog family.
class LineWindow : public QWidget {
public:
    LineWindow(dimlevels::Owner owner, const QStringList& suffixes)
    {
        for (const QString& s : suffixes) {
            const dimlevels::LineBoxes b = dimlevels::lineBoxes(owner, s);
            for (const QString& n : {b.address, b.group, b.name}) {
                auto* e = new QLineEdit(this);
                e->setObjectName(n);
            }
            auto* f = new QComboBox(this);
            f->addItems({QStringLiteral("Basis"), QStringLiteral("Data"), QStringLiteral("Sturing")});
            f->setObjectName(b.function);
            auto* a = new QCheckBox(this);
            a->setObjectName(b.active);
        }
    }
    QString text(const QString& name) const
    {
        if (auto* e = findChild<QLineEdit*>(name))
            return e->text();
        if (auto* c = findChild<QComboBox*>(name))
            return c->currentText();
        return {};
    }
    bool ticked(const QString& name) const { return findChild<QCheckBox*>(name)->isChecked(); }
};

struct WindowCase {
    int code;
    int pickerCode;
    const char* suffix;   // "" when nothing is written
};

TEST_F(DimPercent, WindowCodesFillTheLineOfThePickerCode)
{
    const WindowCase cases[] = {
        {5, 102, "st1"}, {5, 105, "st4"}, {11, 106, "sp1"}, {11, 109, "sp4"}, {5, 110, ""}, {11, 101, ""},
        {14, 183, "1"},  {15, 185, "3"},  {14, 186, "5"},   {15, 188, "7"},   {14, 189, ""},
        {18, 272, "1"},  {19, 277, "7"},  {20, 314, "1"},   {21, 319, "7"},   {22, 290, "1"},
        {23, 295, "7"},  {24, 320, "1"},  {25, 325, "7"},   {25, 314, ""},
    };
    const QStringList confbmLines{"st1", "st2", "st3", "st4", "sp1", "sp2", "sp3", "sp4"};
    const QStringList moduleLines{"1", "2", "3", "4", "5", "6", "7", "8"};
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.pickerCode);
        const dimlevels::DimCode* dc = dimlevels::dimCode(c.code);
        const bool confbm = dc->owner == dimlevels::Owner::Confbm;
        LineWindow w(dc->owner, confbm ? confbmLines : moduleLines);
        d->bindRequest(c.code, c.pickerCode, nullptr, &w);
        runDialog(16, QStringLiteral("40"));
        EXPECT_FALSE(d->isVisible());
        const bool hol5t = dc->family == dimlevels::Family::Hol5t;
        for (const QString& s : confbm ? confbmLines : moduleLines) {
            const dimlevels::LineBoxes b = dimlevels::lineBoxes(dc->owner, s);
            const bool target = s == QLatin1String(c.suffix);
            EXPECT_EQ(w.text(b.address), target ? (hol5t ? "80" : "40") : "") << s.toStdString();
            EXPECT_EQ(w.text(b.group), target && hol5t ? "0" : "") << s.toStdString();
            EXPECT_EQ(w.text(b.function), target && hol5t ? "Data" : "Basis") << s.toStdString();
            EXPECT_EQ(w.text(b.name), target && hol5t ? "Directe sturing" : "") << s.toStdString();
            EXPECT_EQ(w.ticked(b.active), target && hol5t && confbm) << s.toStdString();
        }
    }
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(DimPercent, AWindowLineStaysBoundWhenThePickerCodeChangesAndAGoneWindowIsReported)
{
    // A detector whose picker code moved on (a click in it while the picker was open) still gets
    // the level on the line of the request.
    LineWindow w(dimlevels::Owner::Confbm, {"st2", "sp3"});
    forms().kiesuitgang->kiescode = 103;
    d->dimcode = 5;
    d->bindRequest(5, 103, nullptr, &w);
    forms().kiesuitgang->kiescode = 108;
    runDialog(16, QStringLiteral("33"));
    EXPECT_EQ(w.text(QStringLiteral("adst2")), QStringLiteral("33"));
    EXPECT_EQ(w.text(QStringLiteral("adsp3")), QString());

    auto* gone = new LineWindow(dimlevels::Owner::Fev, {"1"});
    d->bindRequest(14, 183, nullptr, gone);
    sui.onModal = [this, gone](QWidget*) {
        delete gone;
        d->ok->click();
        return 0;
    };
    d->ShowModal();
    ASSERT_EQ(sui.messages.size(), 1);
    EXPECT_EQ(sui.messages[0].text, QStringLiteral("Het venster van deze keuze is er niet meer; er is niets ingevuld."));
}

} // namespace
