// The thermostat window's saves write several lines, and the push-button display also its row in
// outputs.dbf: each save is one change. A table that cannot be written refuses the save with a
// Dutch message naming it, before any table changes and before a telegram goes; a kill at any file
// write leaves every table wholly before or after.
#include "displays_fixture.h"

#include "addresses/conf_lamp.h"
#include "killtest.h"
#include "userinput.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

using namespace disptest;

class DispOneChangeTest : public DisplaysFixture {
public:
    void SetUp() override
    {
        DisplaysFixture::SetUp();
        create(QStringLiteral("Temp"), 3, 40, 70);     // sensor kept in inputs.dbf
        create(QStringLiteral("Kelder"), 3, 41, 71);   // sensor kept in outlogic.dbf
        create(QStringLiteral("Gang"), 1, 20, 78);     // display gi_1.201: inputs.dbf and its outputs.dbf row
        create(QStringLiteral("Woon"), 1, 21, 82);     // display gi_1.205: outlogic.dbf
    }
    void setOneChangeReadOnly(const QString& file, bool on)
    {
        ASSERT_TRUE(QFile::setPermissions(projectFile(file), on ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                                 : QFile::ReadOwner | QFile::WriteOwner));
    }
};

// Each save, by hand, with one of the tables it writes read-only: one message naming that table,
// every table byte for byte as before, nothing on the wire. Writable again, the same click stores.
TEST_F(DispOneChangeTest, ReadOnlyTableRefusesTheWholeSave)
{
    struct Case {
        const char* what;
        const char* display;   // chosen in the display list, or empty
        const char* sensor;    // chosen in the sensor list, or empty
        bool sensorSave;       // "Bewaren" of the sensor half, else of the display half
        const char* readOnly;
    };
    const Case cases[] = {
        {"display gi_1.201, its lines", "Gang", "Temp", false, "inputs.dbf"},
        {"display gi_1.201, its row", "Gang", "Kelder", false, "outputs.dbf"},
        {"display gi_1.205", "Woon", "", false, "outlogic.dbf"},
        {"sensor in outlogic.dbf", "", "Kelder", true, "outlogic.dbf"},
        {"sensor in inputs.dbf", "", "Temp", true, "inputs.dbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->Show();
        ASSERT_TRUE(hand::activate(d));
        if (*c.display) {
            ASSERT_TRUE(hand::pick(d->zoekprint, QString::fromLatin1(c.display)));
        }
        if (*c.sensor) {
            ASSERT_TRUE(hand::pick(d->zoekthermo, QString::fromLatin1(c.sensor)));
        }
        ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
        wire();
        const auto before = files();
        const QString file = QString::fromLatin1(c.readOnly);
        setOneChangeReadOnly(file, true);
        ASSERT_TRUE(hand::click(c.sensorSave ? d->bewaren : d->dprog));
        setOneChangeReadOnly(file, false);
        ASSERT_EQ(ui->messages.size(), 1) << ui->texts().join('|').toStdString();
        const QString text = ui->messages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("alleen lezen")) && text.contains(file) &&
                    text.endsWith(QStringLiteral("Er werd niets opgeslagen of verzonden.")))
            << text.toStdString();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(wire().toHex(' '), QByteArray());
        EXPECT_FALSE(d->bezig->isVisible());
        // No edit of the refused save is left for a later move to store.
        for (TTable* t : {forms().Proinp->Table1, forms().Domo_logica->Table1, forms().conf_lamp->Table1})
            t->First();
        EXPECT_EQ(files(), before);

        ui->messages.clear();
        ASSERT_TRUE(hand::click(c.sensorSave ? d->bewaren : d->dprog));
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
        EXPECT_NE(files().value(file), before.value(file));
        EXPECT_FALSE(wire().isEmpty());
        d->Close();
    }
}

// The push-button display's save (two lines of inputs.dbf and the display's outputs.dbf row) and
// the sensor's block in outlogic.dbf, stopped at each file write: wholly before or after.
class DispOneChangeKillTest : public DispOneChangeTest {
public:
    killtest::Change oneChangeRun(std::function<void()> run)
    {
        return {[this](const QString& folder) {
                    m->projectenmap = QFileInfo(folder).absolutePath() + QLatin1Char('/');
                    m->projectnaam = QFileInfo(folder).fileName();
                    Forms& f = forms();
                    for (TTable* t : {f.Proinp->Table1, f.Domo_logica->Table1, f.conf_lamp->Table1})
                        m->tabelopenen(t);
                    // The child sends nothing: the gateway belongs to the test.
                    cfg->Com_on->setChecked(false);
                },
                std::move(run)};
    }
    QString work() const { return dir.path() + QStringLiteral("/runs"); }
};

TEST_F(DispOneChangeKillTest, DisplayAndSensorSavesAreWholeAtEveryKill)
{
    selectDisplay(QStringLiteral("Gang"));
    selectSensor(QStringLiteral("Temp"));
    d->zoeklink->setEditText(QStringLiteral("Temp"));
    d->linkgrp->setText(QStringLiteral("3"));
    d->linkadr->setText(QStringLiteral("40"));
    d->afw->setEditText(QStringLiteral("-1,5"));
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    killtest::expectWholeBeforeOrAfter("display gi_1.201",
                                       killtest::stopAtEveryStep(projectFolder(), work() + QStringLiteral("/a"),
                                                                 oneChangeRun([this] { d->dprogClick(); })));

    selectSensor(QStringLiteral("Kelder"));
    d->v_delta->setText(QStringLiteral("2"));
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    killtest::expectWholeBeforeOrAfter("sensor in outlogic.dbf",
                                       killtest::stopAtEveryStep(projectFolder(), work() + QStringLiteral("/b"),
                                                                 oneChangeRun([this] { d->bewarenClick(); })));
}

} // namespace
