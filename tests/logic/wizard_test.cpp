// The free-place wizard: which modules it offers, the use flags it writes, "Annuleren",
// sending the parameter word, and a module text that names no row.
#include "logic_fixture.h"

#include "addresses/logic_commentaar.h"
#include "addresses/proout.h"
#include "logic/legedomo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

#include "userinput.h"

namespace logictest {
namespace {

// WizardTest drives the free-place wizard together with the address window, whose outputs table
// and parameter boxes the wizard writes to.
class WizardTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        w = forms().legedomo;
        p = forms().proout;
    }
    // Sets the combo text and calls the change handler directly, as a typed or picked entry would;
    // the text need not be one of the offered items.
    void choose(const QString& text)
    {
        w->zoeklege->setEditText(text);
        w->zoeklegeChange();
    }
    QString out(int recno, const char* f)
    {
        bool ok = false;
        return o->valueAtRecNo(recno, o->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }
    // Returns the offered entries in combo order, each formatted as "name   group,address".
    QStringList items() const
    {
        QStringList l;
        for (int i = 0; i < w->zoeklege->count(); ++i)
            l << w->zoeklege->itemText(i);
        return l;
    }
    Tlegedomo* w = nullptr;
    Tproout* p = nullptr;
};

TEST_F(WizardTest, OffersTheFreePlacesOfLogicModulesOnly)
{
    w->Show();
    // With no outputs rows nothing is offered and the count shows 0.
    EXPECT_EQ(w->aantal->text(), QStringLiteral("0"));
    EXPECT_TRUE(items().isEmpty());
    w->Close();
    // Of the five rows only Vrij and Klok are offered: Of already has its or flag, Cyclus its
    // cyclus flag, and Ander version v5; a klok flag alone does not exclude a row.
    outputsRow(QStringLiteral("Vrij"), 2, 30, QStringLiteral("v20"));
    outputsRow(QStringLiteral("Of"), 2, 31, QStringLiteral("v20"), {{"or", 1}});
    outputsRow(QStringLiteral("Ander"), 2, 32, QStringLiteral("v5"));
    outputsRow(QStringLiteral("Klok"), 2, 33, QStringLiteral("v48"), {{"klok", 1}, {"and", 0}});
    outputsRow(QStringLiteral("Cyclus"), 2, 34, QStringLiteral("v9"), {{"cyclus", 1}});
    w->Show();
    EXPECT_EQ(items(), (QStringList{QStringLiteral("Vrij   2,30"), QStringLiteral("Klok   2,33")}));
    EXPECT_EQ(w->aantal->text(), QStringLiteral("2"));
    // Until a module is chosen the use group stays hidden and the input option disabled.
    EXPECT_TRUE(w->GroupBox2->isHidden());
    EXPECT_FALSE(w->cinp->isEnabled());
}

TEST_F(WizardTest, AndAfterOrLeavesOnlyTheAndFlag)
{
    // Andere is row 1, so Vrij is row 2 and terugrecord must point at it.
    outputsRow(QStringLiteral("Andere"), 1, 1, QStringLiteral("v20"));
    outputsRow(QStringLiteral("Vrij"), 2, 30, QStringLiteral("v20"), {{"klok", 1}});
    w->Show();
    choose(QStringLiteral("Vrij   2,30"));
    EXPECT_FALSE(w->GroupBox2->isHidden());
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Vrij"));
    EXPECT_EQ(p->terugrecord, 2);
    // Each checkbox writes straight to the outputs row: or becomes 1 at once.
    w->cor->setChecked(true);
    EXPECT_EQ(out(2, "or"), QStringLiteral("1"));
    // Checking and unchecks or and leaves only and set; klok, set on the row beforehand, is
    // cleared too, while row 1 stays untouched.
    w->cand->setChecked(true);
    EXPECT_FALSE(w->cor->isChecked());
    EXPECT_EQ(out(2, "and"), QStringLiteral("1"));
    EXPECT_EQ(out(2, "or"), QStringLiteral("0"));
    EXPECT_EQ(out(2, "klok"), QStringLiteral("0"));
    EXPECT_NE(out(1, "and"), QStringLiteral("1"));
    // The address window's parameter boxes follow: parameter9 on, parameters 10 to 13 off.
    EXPECT_TRUE(p->parameter9->isChecked());
    for (QCheckBox* b : {p->parameter10, p->parameter11, p->parameter12, p->parameter13})
        EXPECT_FALSE(b->isChecked());
    // The comment button is offered, while sending waits until a comment has been saved.
    EXPECT_FALSE(w->commentaarlijn->isHidden());
    EXPECT_TRUE(w->zenden->isHidden());
}

TEST_F(WizardTest, AnnulerenAfterCycClearsTheUseAndTheNamesButKeepsKlok)
{
    outputsRow(QStringLiteral("Vrij"), 2, 30, QStringLiteral("v20"),
               {{"naamkontak", "Trap"}, {"rubriek1", "a"}, {"rubriek4", "c"}});
    w->Show();
    choose(QStringLiteral("Vrij   2,30"));
    // cyclus is written to row 1 at once; klok is then set directly in the table to show that
    // Annuleren leaves it alone.
    w->ccyc->setChecked(true);
    EXPECT_EQ(out(1, "cyclus"), QStringLiteral("1"));
    o->setRecNo(1);
    o->Edit();
    o->FieldByName(QStringLiteral("klok")).setAsInteger(1);
    o->Post();
    // Annuleren undoes the use flag, empties naamkontak and the rubrieks, and returns the wizard
    // to its first step.
    w->annulerenClick();
    EXPECT_EQ(out(1, "cyclus"), QStringLiteral("0"));
    EXPECT_EQ(out(1, "klok"), QStringLiteral("1"));
    EXPECT_EQ(out(1, "naamkontak"), QString());
    EXPECT_EQ(out(1, "rubriek1"), QString());
    EXPECT_EQ(out(1, "rubriek4"), QString());
    EXPECT_FALSE(w->ccyc->isChecked());
    EXPECT_TRUE(w->GroupBox2->isHidden());
    EXPECT_TRUE(w->zoeklege->currentText().isEmpty());
}

TEST_F(WizardTest, DoorzendenSendsTheStoredFlagsOfItsModuleWhereverTheGridStands)
{
    outputsRow(QStringLiteral("Vrij"), 2, 30, QStringLiteral("v20"), {{"opstart", 1}, {"invers", 1}, {"res2", 1}});
    outputsRow(QStringLiteral("Ander"), 3, 40, QStringLiteral("v20"), {{"master", 1}});
    w->Show();
    choose(QStringLiteral("Vrij   2,30"));
    w->cand->setChecked(true);
    // The comment window writes and_comment into rubriek2 of the chosen row and then reveals the
    // send step.
    w->commentaarlijnClick();
    EXPECT_TRUE(forms().logic_commentaar->isVisible());
    forms().logic_commentaar->and_comment->setText(QStringLiteral("Trap"));
    forms().logic_commentaar->bewarenClick();
    EXPECT_FALSE(w->zenden->isHidden());
    EXPECT_FALSE(w->stap4->isHidden());
    EXPECT_EQ(out(1, "rubriek2"), QStringLiteral("Trap"));
    // The installer clicked another module in the address grid meanwhile.
    o->setRecNo(2);
    p->helplijnladenClick();
    // Clearing the log leaves only the send itself in sent().
    link.writes.clear();
    w->zendenClick();
    // The word carries 0x1E = 30 and 0xF0 + 2, row 1's address and group, not row 2's 40 and 3.
    EXPECT_EQ(sent(), hex("1E F2 09 41 00 00 1E 12"));
    EXPECT_FALSE(w->stap5->isHidden());
    EXPECT_TRUE(w->zenden->isHidden());
}

TEST_F(WizardTest, TextThatNamesNoModuleIsRefusedAndNothingIsWritten)
{
    outputsRow(QStringLiteral("Vrij"), 2, 30, QStringLiteral("v20"));
    w->Show();
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("outputs.dbf")));
    // 9,9 matches no outputs row, so one message appears and the wizard stays at its first step.
    choose(QStringLiteral("Niets   9,9"));
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(w->GroupBox2->isHidden());
    // With no module chosen, checking and does not stick and zenden sends nothing, so outputs.dbf
    // keeps its bytes.
    w->cand->setChecked(true);
    EXPECT_FALSE(w->cand->isChecked());
    w->zendenClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("outputs.dbf"))), before);
}

TEST_F(WizardTest, LogicWindowOpensTheWizardModallyTheAddressWindowWithoutWaiting)
{
    // The logic window opens the wizard through the modal path recorded in ui->modalShown; the
    // address window shows it without adding a record.
    d->Button2Click();
    ASSERT_EQ(ui->modalShown.size(), 1);
    EXPECT_EQ(ui->modalShown[0], w);
    p->legelogicaClick();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui->modalShown.size(), 1);
}

// The wizard runs modally (its caller waits for it); the comment window it opens must take the
// installer's typing, not be blocked by the wizard.
TEST_F(WizardTest, TheCommentWindowOpenedFromTheModalWizardTakesTheInstallersTyping)
{
    outputsRow(QStringLiteral("Vrij"), 2, 30, QStringLiteral("v20"));
    // Removing the scripted backend lets ShowModal run a real event loop; setBackend returns the
    // previous backend so it can be restored afterwards.
    ui::Backend* scripted = ui::setBackend(nullptr);   // the wizard's own event loop
    bool ran = false;
    // The single-shot timer fires inside ShowModal's loop and plays the installer's steps there.
    QTimer::singleShot(0, w, [&] {
        ran = true;
        // The guard closes both windows even when an ASSERT leaves the lambda early, so ShowModal
        // returns and the test cannot hang.
        auto end = qScopeGuard([&] {
            forms().logic_commentaar->Close();
            w->Close();
        });
        ASSERT_TRUE(hand::pick(w->zoeklege, QStringLiteral("Vrij   2,30")));
        ASSERT_TRUE(hand::click(w->cand));
        ASSERT_TRUE(hand::click(w->commentaarlijn));
        Tlogic_commentaar* c = forms().logic_commentaar;
        ASSERT_TRUE(c->isVisible());
        ASSERT_TRUE(hand::type(c->and_comment, QStringLiteral("Trap")));
        ASSERT_TRUE(hand::click(c->bewaren));
        EXPECT_EQ(out(1, "rubriek2"), QStringLiteral("Trap"));
        // Back in the wizard, which takes clicks again.
        EXPECT_TRUE(hand::onTop(w->zenden));
    });
    w->ShowModal();
    // Restores the scripted backend before the checks so that the remaining tests use it again.
    ui::setBackend(scripted);
    EXPECT_TRUE(ran);
    // The comment window must end closed and non-modal.
    EXPECT_FALSE(forms().logic_commentaar->isVisible());
    EXPECT_EQ(forms().logic_commentaar->windowModality(), Qt::NonModal);
}

} // namespace
} // namespace logictest
