// The coupled relay pair dialog writes two rows that name each other.
#include "modules_fixture.h"
#include "core/adrescache.h"
#include "core/shared.h"
#include "modules/aanm_rol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace modtest {
namespace {

class PairTest : public ModulesFixture {
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        // A failed base set-up ends here, so no step below runs on forms that were never made.
        if (HasFatalFailure())
            return;
        d = forms().aanm_rol;
        // The form is activated before its fields are filled: Groep index 3 gives group 3, open
        // gives the first module the name "op", and address 7 makes the second 8.
        d->FormActivate();
        d->open->setText(QStringLiteral("op"));
        d->dicht->setText(QStringLiteral("neer"));
        d->Groep->setCurrentIndex(3);
        d->loc_naam->setText(QStringLiteral("Keuken"));
        d->open->click();
        d->ad1->setText(QStringLiteral("7"));
    }
    Taanm_rol* d = nullptr;
};

TEST_F(PairTest, CreatesBothModulesPointingAtEachOther)
{
    EXPECT_EQ(d->naam1->text(), QStringLiteral("Keuken op"));
    EXPECT_EQ(d->ad2->text(), QStringLiteral("8"));
    EXPECT_EQ(d->gr2->text(), QStringLiteral("3"));
    d->okClick();
    ASSERT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(get(t, 1, "Naammodule"), QStringLiteral("Keuken op"));
    EXPECT_EQ(get(t, 1, "Groep") + QLatin1Char('/') + get(t, 1, "Adres"), QStringLiteral("3/7"));
    // rubriek9 and rubriek10 hold the partner's address and group, so each row names the other:
    // 8/3 on the first, 7/3 on the second.
    EXPECT_EQ(get(t, 1, "rubriek9") + QLatin1Char('/') + get(t, 1, "rubriek10"), QStringLiteral("8/3"));
    EXPECT_EQ(get(t, 2, "Naammodule"), QStringLiteral("Keuken neer"));
    EXPECT_EQ(get(t, 2, "Groep") + QLatin1Char('/') + get(t, 2, "Adres"), QStringLiteral("3/8"));
    EXPECT_EQ(get(t, 2, "rubriek9") + QLatin1Char('/') + get(t, 2, "rubriek10"), QStringLiteral("7/3"));
    EXPECT_EQ(get(t, 1, "Versie"), QStringLiteral("Y_1.133"));
    EXPECT_EQ(get(t, 1, "rubriek8"), QStringLiteral("rolluik.bmp"));
    EXPECT_EQ(get(t, 1, "opstart") + get(t, 1, "invers") + get(t, 1, "res2") + get(t, 1, "master"), QStringLiteral("1110"));
    EXPECT_FALSE(d->open->isChecked());
    // The bus monitor names both at once.
    EXPECT_EQ(adresNaam(shared(), 3, 7), QStringLiteral("Keuken op"));
    EXPECT_EQ(adresNaam(shared(), 3, 8), QStringLiteral("Keuken neer"));
    // Each module gets its register lines.
    auto lines = [&](const QString& naam) {
        // Counts the outlogic records carrying the module's name, over all physical records.
        int n = 0;
        for (int rec = 1; rec <= tables.outlogic->PhysicalCount(); ++rec)
            if (get(tables.outlogic, rec, "Naammodule") == naam)
                ++n;
        return n;
    };
    EXPECT_EQ(lines(QStringLiteral("Keuken op")), 52);
    EXPECT_EQ(lines(QStringLiteral("Keuken neer")), 52);
}

TEST_F(PairTest, DichtSwapsTheNames)
{
    d->dicht->click();
    EXPECT_FALSE(d->open->isChecked());
    EXPECT_EQ(d->naam1->text(), QStringLiteral("Keuken neer"));
    EXPECT_EQ(d->naam2->text(), QStringLiteral("Keuken op"));
}

TEST_F(PairTest, AddressTooLargeWritesNothing)
{
    // 255 is refused as well as 256, and so are a negative and a non-number, all under the address
    // note.
    for (const char* a : {"255", "256", "-1", "x"}) {
        SCOPED_TRACE(a);
        d->ad1->setText(QLatin1String(a));
        const auto before = projectBytes();
        d->okClick();
        EXPECT_TRUE(d->pnum_tegroot->isVisibleTo(d));
        EXPECT_EQ(d->pnum_tegroot->text(), QStringLiteral("Adres te groot"));
        // Comparing the project's bytes before and after shows that the refusal wrote nothing.
        EXPECT_EQ(projectBytes(), before);
    }
}

TEST_F(PairTest, TakenFirstAddressWritesOnlyThePartner)
{
    // With 3/7 taken, the first module is refused with a message, but its partner at 8 is still
    // written and names 7; the two records are the old row and the partner.
    outputsRow(QStringLiteral("Bestaat"), 3, 7, QStringLiteral("Y_1.133"));
    d->okClick();
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Adres is reeds in gebruik."));
    ASSERT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(get(t, 2, "Adres"), QStringLiteral("8"));
    EXPECT_EQ(get(t, 2, "rubriek9"), QStringLiteral("7"));
}

TEST_F(PairTest, NonRelayVersionIsNamed)
{
    d->vb1->setCurrentText(QStringLiteral("zu_1.5"));
    d->okClick();
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Er is een foutieve versie geselecteerd"));
    EXPECT_EQ(t->RecordCount(), 0);
    d->vb1->setCurrentText(QStringLiteral("Y_1.133"));
    d->vb2->setCurrentText(QStringLiteral("zu_1.5"));
    // A wrong first version writes nothing, while a wrong second version still lets the first
    // module be written, leaving one record.
    d->okClick();
    EXPECT_EQ(t->RecordCount(), 1);
}

} // namespace
} // namespace modtest
