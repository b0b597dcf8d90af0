// The motion detector window as the installer uses it: the detector picked from its list, the
// lines filled through the address picker and the presets, the time typed, "Programmeren"
// pressed; the bytes are read at a loopback gateway and the lines from the tables.
#include "bm_fixture.h"

#include "addresses/kiesuitgang.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "userinput.h"

namespace inputstest {
namespace {

// Two memory words of one board line of the detector at 2/30 (cell c and c + 1).
QByteArray bmHandWord(int cell, const char* target, const char* flags)
{
    return QByteArray::fromHex(QByteArray("1EF2") + target + QByteArray::number(cell, 16).rightJustified(2, '0') + "00"
                               + "1EF2" + flags + QByteArray::number(cell + 1, 16).rightJustified(2, '0') + "00");
}
QByteArray bmHandZeros(int fromCell, int toCell)
{
    QByteArray out;
    for (int c = fromCell; c <= toCell; c += 2)
        out += bmHandWord(c, "0000", "0000");
    return out;
}

class ConfbmHand : public BmFixture {
protected:
    // The picker is open: the installer clicks the row of the target and the picker closes.
    ::testing::AssertionResult pickTarget(const QString& start)
    {
        Tkiesuitgang* p = forms().kiesuitgang;
        if (!hand::waitFor([p] { return p->isVisible(); }))
            return ::testing::AssertionFailure() << "the address picker did not open";
        for (int i = 0; i < p->uitgangenlijst->count(); ++i)
            if (p->uitgangenlijst->item(i)->text().startsWith(start)) {
                if (auto r = hand::clickCell(p->uitgangenlijst, i); !r)
                    return r;
                if (!hand::waitFor([p] { return !p->isVisible(); }))
                    return ::testing::AssertionFailure() << "the picker stayed open";
                return hand::activate(bm);
            }
        QStringList rows;
        for (int i = 0; i < p->uitgangenlijst->count(); ++i)
            rows << p->uitgangenlijst->item(i)->text();
        return ::testing::AssertionFailure() << start.toStdString() << " not in the picker: "
                                             << rows.join(QLatin1Char('|')).toStdString();
    }
    static ::testing::AssertionResult replace(QLineEdit* e, const QString& text) { return hand::retype(e, text); }
};

TEST_F(ConfbmHand, PickedDetectorFilledByThePickerIsStoredAndProgrammed)
{
    useGateway();
    bm->Show();
    ASSERT_TRUE(hand::activate(bm));
    ASSERT_TRUE(hand::pick(bm->zoekprint, QStringLiteral("30,ux_1")));
    EXPECT_EQ(bm->naammodule->text(), QStringLiteral("ux_1"));
    // A screen reader hears the detector's group, address and name, not only what they are.
    EXPECT_TRUE(bm->groep->accessibleName().contains(QLatin1String("2"))) << bm->groep->accessibleName().toStdString();
    EXPECT_TRUE(bm->adres->accessibleName().contains(QLatin1String("30")));
    EXPECT_TRUE(bm->naammodule->accessibleName().contains(QLatin1String("ux_1")));

    // The start line: a double-click on its name asks the picker.
    ASSERT_TRUE(hand::doubleClick(bm->nmstart));
    ASSERT_TRUE(pickTarget(QStringLiteral("1,  7,  Relais 7")));
    EXPECT_EQ(bm->nmstart->text(), QStringLiteral("Relais 7"));
    if (!bm->stact->isChecked()) {
        ASSERT_TRUE(hand::click(bm->stact));
    }
    // The first line at the start of the timer: the "Set" preset on the clicked line.
    ASSERT_TRUE(hand::click(bm->nmst[0]));
    ASSERT_TRUE(hand::click(bm->vpset));
    ASSERT_TRUE(pickTarget(QStringLiteral("1,  7,  Relais 7")));
    EXPECT_EQ(bm->fcst[0]->currentText(), QStringLiteral("Set"));
    EXPECT_TRUE(bm->stAct[0]->isChecked());
    ASSERT_TRUE(replace(bm->tijd, QStringLiteral("30")));

    ASSERT_TRUE(hand::click(bm->progr));
    ASSERT_TRUE(hand::waitFor([&] { return !bm->bezig->isVisible(); }));
    EXPECT_TRUE(sui.messages.isEmpty()) << sui.texts().join(QLatin1Char('|')).toStdString();
    QByteArray want = bmHandWord(2, "0701", "C000") + bmHandZeros(4, 10) + bmHandWord(12, "0731", "8200") +
                      bmHandZeros(14, 30) + QByteArray::fromHex("1EF2001E0000");
    EXPECT_EQ(atGateway().toHex(' '), want.toHex(' '));
    EXPECT_EQ(row(1), QStringLiteral("Relais 7 1/7 ------ 1"));
    EXPECT_EQ(row(6), QStringLiteral("Relais 7 1/7 Set 1"));
}

} // namespace
} // namespace inputstest
