// The relay pair dialog as the installer meets it: "Rolluik" chosen in the creation window's type
// list, the numbers typed and the buttons pressed by hand. The arrows of "Adres eerste module"
// step that field, the one place that shows the address.
#include "creation_fixture.h"
#include "modules/aanm_rol.h"
#include "platform/updown.h"
#include "userinput.h"

#include <QAbstractSpinBox>
#include <QToolButton>

namespace creationtest {
namespace {

class PairByHand : public CreationFixture {
protected:
    // Opens the dialog as the installer does, by "Rolluik" in the type list, and runs fn while it
    // is shown modally.
    void withDialog(const std::function<void()>& fn)
    {
        d = forms().aanm_rol;
        bool shown = false;
        ui->onModal = [&](QWidget* dialog) {
            shown = dialog == d;
            if (!shown)
                return 0;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Aanmaken Relaismodule voor rolluiksturing"));
            if (const auto ok = hand::activate(d); !ok)
                ADD_FAILURE() << ok.message();
            else
                fn();
            return 0;
        };
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(hand::pick(w->selectmodule, QStringLiteral("Rolluik")));
        ui->onModal = nullptr;
        EXPECT_TRUE(shown) << "the type list opened no relay pair dialog";
    }

    Taanm_rol* d = nullptr;
};

// The arrows beside "Adres eerste module" step that field by 2 (the second address follows as the
// first + 1), from a typed number too, and stop at 1 and 219; no second number shows anywhere.
TEST_F(PairByHand, TheAddressArrowsStepTheFieldByTwo)
{
    withDialog([this] {
        EXPECT_TRUE(d->findChildren<QAbstractSpinBox*>().isEmpty()) << "a number of the arrows' own";
        // Beside the field, named after it.
        const QRect field(d->ad1->mapTo(d, QPoint()), d->ad1->size());
        const QRect arrows(d->UpDown1->mapTo(d, QPoint()), d->UpDown1->size());
        EXPECT_GE(arrows.left(), field.right());
        EXPECT_LE(arrows.left() - field.right(), 12);
        EXPECT_TRUE(arrows.top() < field.bottom() && field.top() < arrows.bottom());
        EXPECT_EQ(d->UpDown1->upButton->accessibleName(), QStringLiteral("Adres eerste module hoger"));
        EXPECT_EQ(d->UpDown1->downButton->accessibleName(), QStringLiteral("Adres eerste module lager"));

        struct Step {
            bool up;
            const char* ad1;
            const char* ad2;
        };
        struct Case {
            const char* typed;
            std::vector<Step> steps;
        };
        const Case cases[] = {
            {"1", {{true, "3", "4"}, {true, "5", "6"}, {false, "3", "4"}, {false, "1", "2"}, {false, "1", "2"}}},
            {"215", {{true, "217", "218"}, {true, "219", "220"}, {true, "219", "220"}}},
            {"10", {{true, "12", "13"}, {false, "10", "11"}}},
            {"256", {{false, "219", "220"}}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            ASSERT_TRUE(hand::retype(d->ad1, QString::fromLatin1(c.typed)));
            for (const Step& s : c.steps) {
                ASSERT_TRUE(hand::click(s.up ? d->UpDown1->upButton : d->UpDown1->downButton));
                EXPECT_EQ(d->ad1->text(), QString::fromLatin1(s.ad1));
                EXPECT_EQ(d->ad2->text(), QString::fromLatin1(s.ad2));
            }
        }
        // The Up key of the field steps as its arrows do.
        ASSERT_TRUE(hand::retype(d->ad1, QStringLiteral("7")));
        ASSERT_TRUE(hand::key(Qt::Key_Up));
        EXPECT_EQ(d->ad1->text(), QStringLiteral("9"));
    });
}

} // namespace
} // namespace creationtest
