// The comment window of the logic functions and the old-dimmer dialog.
#include "addresses/aanm_ana.h"
#include "addresses/logic_commentaar.h"
#include "modules/uitgang_soort.h"
#include "proout_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace {

using namespace vtl;
using namespace proouttest;

class CommentTest : public ProoutFixture {
protected:
    // The logic-comment window. It is a shared form that comentClick opens.
    Tlogic_commentaar* w() { return forms().logic_commentaar; }
};

TEST_F(CommentTest, OrCommentIsShownAndStoredInTheRequestedRowAfterTheGridMoved)
{
    // The first row ticks only function 10 and carries "en", "oud of" and "cyclus" in its last
    // three fields. The file checks below read these back as RUBRIEK2, RUBRIEK3 and RUBRIEK4.
    fill({{"Relais", "1", "5", "", {10}, "en", "oud of", "cyclus"},
          {"Ander", "1", "6", "", {}, "x", "y", "z"}});
    select(1);
    p->comentClick();
    ASSERT_TRUE(w()->isVisible());
    EXPECT_FALSE(w()->or_comment->isHidden());
    EXPECT_TRUE(w()->and_comment->isHidden());
    EXPECT_TRUE(w()->cyclus_comment->isHidden());
    // Only the OR field is enabled when the OR comment is the one shown.
    EXPECT_TRUE(w()->or_veld->isEnabled());
    EXPECT_FALSE(w()->and_veld->isEnabled());
    EXPECT_EQ(w()->or_comment->text(), QStringLiteral("oud of"));

    // Edits the OR text, then selects row 2 before saving. The expectations show the save still
    // goes to row 1, the row the window was opened for.
    w()->or_comment->setText(QStringLiteral("trap en gang"));
    select(2);   // the installer clicked another row meanwhile
    w()->bewarenClick();
    // File rows 1 and 2 as fileRows returns them. Row 1 gets the new text in both RUBRIEK3 and
    // NAAMKONTAK, its other two fields are kept, and row 2 is unchanged.
    const QJsonObject r1 = fileRows().at(0).toObject(), r2 = fileRows().at(1).toObject();
    EXPECT_EQ(r1.value(QStringLiteral("RUBRIEK3")).toString(), QStringLiteral("trap en gang"));
    EXPECT_EQ(r1.value(QStringLiteral("NAAMKONTAK")).toString(), QStringLiteral("trap en gang"));
    EXPECT_EQ(r1.value(QStringLiteral("RUBRIEK2")).toString(), QStringLiteral("en"));
    EXPECT_EQ(r1.value(QStringLiteral("RUBRIEK4")).toString(), QStringLiteral("cyclus"));
    EXPECT_EQ(r2.value(QStringLiteral("RUBRIEK3")).toString(), QStringLiteral("y"));
    EXPECT_EQ(r2.value(QStringLiteral("NAAMKONTAK")).toString(), QString());
    EXPECT_FALSE(w()->isVisible());
    // After saving, the table is put back on the record that terugrecord remembers.
    EXPECT_EQ(t->RecNo(), p->terugrecord);
    EXPECT_FALSE(p->DBGrid1->isHidden());
}

// A row with no function ticked opens no window. A row ticking 9, 10 and 12 shows only the cycle
// comment, not the OR one.
TEST_F(CommentTest, NoFunctionTickedShowsNothingAndCycleWinsOverOr)
{
    fill({{"Relais", "1", "5", "", {}, "", "", ""}, {"Beide", "1", "7", "", {9, 10, 12}, "", "", "c"}});
    select(1);
    p->comentClick();
    EXPECT_FALSE(w()->isVisible());
    select(2);
    p->comentClick();
    EXPECT_FALSE(w()->cyclus_comment->isHidden());
    EXPECT_TRUE(w()->or_comment->isHidden());
    EXPECT_EQ(w()->cyclus_comment->text(), QStringLiteral("c"));
}

// The window opens for a row that ticks function 9. The row is then re-addressed to 9 and posted
// while the window is open, so the save no longer finds its module.
TEST_F(CommentTest, ModuleGoneBeforeSavingWritesNothing)
{
    fill({{"Relais", "1", "5", "", {9}, "", "", ""}});
    select(1);
    p->comentClick();
    // The module was re-addressed while the window stood open.
    t->FieldByName(QStringLiteral("Adres")).setAsInteger(9);
    t->Post();
    const QByteArray before = testutil::readFile(outputsPath());
    w()->and_comment->setText(QStringLiteral("nieuw"));
    w()->bewarenClick();
    // This message must be the only one shown, and the file bytes must stay as they were.
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("De module van dit commentaar bestaat niet meer.")});
    EXPECT_EQ(testutil::readFile(outputsPath()), before);
}

class OldDimmerTest : public ProoutFixture {
protected:
    // The old-dimmer dialog. It has its own versiebox, separate from the one in the creation
    // window returned by u().
    Taanm_ana* d() { return forms().aanm_ana; }
    Tuitgang_soort* u() { return forms().uitgang_soort; }
};

// Showing the dialog fills 16 versions from ulo_150 to ulo_165 and selects ulo_163. It must not
// change the creation window's selection. With ulo_163, k6 is disabled and k5 enabled.
TEST_F(OldDimmerTest, VersionsFillWithoutTouchingTheCreationWindowAndChannelsFollowTheVersion)
{
    const QString before = u()->versiebox->currentText();
    d()->Show();
    ASSERT_EQ(d()->versiebox->count(), 16);
    EXPECT_EQ(d()->versiebox->itemText(0), QStringLiteral("ulo_150"));
    EXPECT_EQ(d()->versiebox->itemText(15), QStringLiteral("ulo_165"));
    EXPECT_EQ(d()->versiebox->currentText(), QStringLiteral("ulo_163"));
    EXPECT_EQ(u()->versiebox->currentText(), before);
    EXPECT_FALSE(d()->k6->isEnabled());
    EXPECT_TRUE(d()->k5->isEnabled());

    struct Case {
        const char* version;
        bool eight;
    };
    // After each version change, k6, k8 and kanaal[7] are expected enabled only for the versions
    // marked eight (ulo_164 and ulo_165, not ulo_150). k1 stays enabled for all three.
    for (const Case& c : {Case{"ulo_164", true}, Case{"ulo_150", false}, Case{"ulo_165", true}}) {
        SCOPED_TRACE(c.version);
        d()->versiebox->setCurrentText(QLatin1String(c.version));
        // The change handler is called directly after the text is set, not left to a signal.
        d()->versieboxChange();
        for (QWidget* wgt : {static_cast<QWidget*>(d()->k6), static_cast<QWidget*>(d()->k8),
                             static_cast<QWidget*>(d()->kanaal[7])})
            EXPECT_EQ(wgt->isEnabled(), c.eight);
        EXPECT_TRUE(d()->k1->isEnabled());
    }
    // Choosing group index 7 in the dialog writes "7" into the creation window's group field.
    d()->groep->setCurrentIndex(7);
    d()->groepChange();
    EXPECT_EQ(u()->groep_veld->text(), QStringLiteral("7"));
}

// OK copies the name typed in mo into the creation window's naammodule, then hides both windows.
TEST_F(OldDimmerTest, AanmakenPassesTheNameAndClosesBothWindows)
{
    u()->Show();
    d()->Show();
    d()->mo->setText(QStringLiteral("Dimmer living"));
    d()->okClick();
    EXPECT_EQ(u()->naammodule->text(), QStringLiteral("Dimmer living"));
    EXPECT_FALSE(d()->isVisible());
    EXPECT_FALSE(u()->isVisible());
}

} // namespace
