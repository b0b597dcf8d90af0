// The number boxes of the input windows under the installer's keys: letters never stay, and the
// Up and Down keys step from the value the box shows.
#include "proinp_fixture.h"

#include "inputs/confbm.h"
#include "inputs/inp_fct.h"
#include "inputs/klavier.h"
#include "inputs/kort_lang.h"
#include "inputs/output4_scr.h"
#include "inputs/uitgang_volg.h"

#include <QLineEdit>
#include <QTimer>
#include <QTabWidget>

#include "userinput.h"

namespace inputstest {
namespace {

// Each window is shown and activated before its box is clicked, so the keys go to that box; the
// name labels any failure.
class NumberFieldsHand : public ProinpFixture {};

TEST_F(NumberFieldsHand, LettersAreRefusedAndTheArrowsStepFromTheTypedValue)
{
    Forms& f = forms();
    const struct {
        VtlForm* window;
        QLineEdit* box;
        const char* name;
    } boxes[] = {
        {f.confbm, f.confbm->grstart, "groep van het startadres"},
        {f.confbm, f.confbm->adst[2], "adres van een lijn bij start"},
        {f.confbm, f.confbm->tijd, "tijd van de bewegingsmelder"},
        {f.kort_lang, f.kort_lang->tijd, "druktijd"},
        {f.output4_scr, f.output4_scr->d1gr, "groep van adres 1"},
        {f.uitgang_volg, f.uitgang_volg->ad[0], "adres van de gevolgde uitgang"},
        {f.uitgang_volg, f.uitgang_volg->tijd, "volgtijd"},
        {f.inp_fct, f.inp_fct->gl[1], "groep van een reactielijn"},
        {f.Klavier, f.Klavier->ra[1][4], "adres van een klavierlijn"},
    };
    // Stopped so its timeout cannot fire while keys are pressed in the Klavier window.
    f.Klavier->Timer1->stop();
    f.Klavier->TabbedNotebook1->setCurrentIndex(1);   // the page of the output lines
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        b.window->Show();
        ASSERT_TRUE(hand::activate(b.window));
        ASSERT_TRUE(hand::click(b.box));
        // End and then one Backspace per character empties the box by hand, whatever it held
        // before.
        ASSERT_TRUE(hand::key(Qt::Key_End));
        for (qsizetype i = b.box->text().size(); i > 0; --i)
            ASSERT_TRUE(hand::key(Qt::Key_Backspace));
        // Of "1a2b" the letters are dropped as they are typed, so "12" remains.
        ASSERT_TRUE(hand::type(b.box, QStringLiteral("1a2b")));
        EXPECT_EQ(b.box->text(), QStringLiteral("12"));
        // Up steps from the typed 12 to 13; two Downs then go from 13 to 11.
        ASSERT_TRUE(hand::key(Qt::Key_Up));
        EXPECT_EQ(b.box->text(), QStringLiteral("13"));
        ASSERT_TRUE(hand::key(Qt::Key_Down));
        ASSERT_TRUE(hand::key(Qt::Key_Down));
        EXPECT_EQ(b.box->text(), QStringLiteral("11"));
        // Hidden so only the next entry's window is shown when its box is clicked.
        b.window->hide();
    }
}

} // namespace
} // namespace inputstest
