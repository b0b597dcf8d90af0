// The dim percentage pattern through the real picker and the real level dialog, down to the
// telegrams of the switch.
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/allforms.h"
#include "inputs/dim_percent.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace inputstest {
namespace {

// Fixture with one board and two output rows for the picker to list; sui answers each modal dialog
// through its onModal handler, so the tests run without a person.
class DimPicker : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        // The scripted backend is installed after the fixture's own setup and removed in TearDown
        // before the fixture's teardown, so sui is never left installed after this fixture is
        // gone.
        ui::setBackend(&sui);
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addOutputsRow(16, 3, QStringLiteral("Kanaal 3"), QStringLiteral("Ulo_hulp"));
        addOutputsRow(60, 4, QStringLiteral("Bureau"), QStringLiteral("HOL5T_12"));
    }
    void TearDown() override
    {
        ui::setBackend(nullptr);
        ProinpFixture::TearDown();
    }
    // The level dialog, when it comes: the scale to `position`, `typed` into the level box, "ok".
    void answerDialog(int position, const QString& typed = {})
    {
        // This must be set before choose(), because choosing the output is what opens the level
        // dialog; any other window is passed over and gets 0.
        sui.onModal = [position, typed](QWidget* win) {
            auto* d = qobject_cast<Tdim_percent*>(win);
            if (!d)
                return 0;
            d->percent->setValue(position);
            // The default is a null QString, which leaves the level box as the scale left it; an
            // empty but non-null string would still be typed in.
            if (!typed.isNull())
                d->dimwaarde->setText(typed);
            d->ok->click();
            return 0;
        };
    }
    bool choose(int group, int address, const char* name, const char* version)
    {
        // Loading all outputs first fills the list that choose() searches; the entry joins group,
        // address, name and version with a comma and two spaces, e.g. "3,  16,  Kanaal 3,
        // Ulo_hulp".
        Tkiesuitgang* p = forms().kiesuitgang;
        p->alleuitgangenladenClick();
        return p->choose(QStringLiteral("%1,  %2,  %3,  %4").arg(group).arg(address).arg(QLatin1String(name), QLatin1String(version)));
    }
    QString row(int recno)
    {
        // The format is name, group/address, function, e.g. "Kanaal 3 2/51 Data".
        return QStringLiteral("%1 %2/%3 %4").arg(text(recno, "uitgang")).arg(field(recno, "Groep")).arg(field(recno, "adres"))
            .arg(text(recno, "Functie"));
    }

    ui::ScriptedUi sui;
};

TEST_F(DimPicker, AnAnalogueDimmerGetsItsLevelAndTheSwitchProgramsIt)
{
    go(rec(0, 3, 1));
    w->vpdimpercentClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 67);
    answerDialog(16);
    ASSERT_TRUE(choose(3, 16, "Kanaal 3", "Ulo_hulp"));
    EXPECT_EQ(row(rec(0, 3, 1)), QStringLiteral("Kanaal 3 2/51 Data"));
    EXPECT_EQ(row(rec(0, 3, 2)), QStringLiteral("Niveau dimmer 3/28 Analoog"));
    // After the picker the cursor is back on the first line, which is the line Prog_schakClick
    // programs.
    EXPECT_EQ(t->RecNo(), rec(0, 3, 1));
    // Clearing the link first means sent() holds only the programming telegrams.
    link.writes.clear();
    w->Prog_schakClick();
    EXPECT_EQ(sent(), hex("0A F2 33 E2 82 00 0A F2 1C 83 82 01 0A F2 00 00 80 02 0A F2 00 00 80 03 0A F2 00 00 80 04"));
}

TEST_F(DimPicker, AHol5tDimmerGetsThePercentageOfTheScale)
{
    go(rec(0, 4, 1));
    w->vpdimpercentClick();
    answerDialog(16, QStringLiteral("40"));   // the level box is no matter for a percentage
    ASSERT_TRUE(choose(4, 60, "Bureau", "HOL5T_12"));
    EXPECT_EQ(row(rec(0, 4, 1)), QStringLiteral("Directe Sturing 0/80 Data"));
    EXPECT_EQ(row(rec(0, 4, 2)), QStringLiteral("Bureau 4/60 Sturing"));
    link.writes.clear();
    // Programming starts from the current line, so the cursor is put back on the first line.
    go(rec(0, 4, 1));
    w->Prog_schakClick();
    EXPECT_EQ(sent().left(12), hex("0A F3 50 E0 82 00 0A F3 3C 64 82 01"));
}

TEST_F(DimPicker, ATypedLevelGoesInAsTypedAndOneOutOfRangeIsRefused)
{
    go(rec(0, 3, 1));
    w->vpdimpercentClick();
    answerDialog(16, QStringLiteral("40"));
    ASSERT_TRUE(choose(3, 16, "Kanaal 3", "Ulo_hulp"));
    // The typed "40", not the scale position 16, becomes the address of the first line.
    EXPECT_EQ(field(rec(0, 3, 1), "adres"), 40);

    go(rec(0, 5, 1));
    w->vpdimpercentClick();
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("inputs.dbf")));
    bool refused = false;
    sui.onModal = [this, &refused](QWidget* win) {
        auto* d = qobject_cast<Tdim_percent*>(win);
        if (!d)
            return 0;
        d->dimwaarde->setText(QStringLiteral("80"));
        d->ok->click();
        // The refusal is checked inside the handler while the dialog is still open: after the
        // click it must stay visible with the range message last; Close then ends the modal wait.
        refused = d->isVisible() && !sui.messages.isEmpty()
                  && sui.messages.last().text == QStringLiteral("Het niveau moet tussen 0 en 63 liggen!");
        d->Close();
        return 0;
    };
    ASSERT_TRUE(choose(3, 16, "Kanaal 3", "Ulo_hulp"));
    EXPECT_TRUE(refused);
    // The picker wrote its pair; the level was not written.
    EXPECT_EQ(field(rec(0, 5, 1), "adres"), 0);
    (void)before;
}

} // namespace
} // namespace inputstest
