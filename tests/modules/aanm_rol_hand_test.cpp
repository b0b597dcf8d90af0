// The relay pair dialog as the installer meets it: "Rolluik" chosen in the creation window's type
// list, the numbers typed and "Aanmaken" pressed by hand. A refused number turns the whole dialog
// red, shows its note and colours its field yellow, and writes nothing; the next "Aanmaken" that
// passes gives the dialog its plain colours back. The arrows of "Adres eerste module" step that
// field, the one place that shows the address.
#include "creation_fixture.h"
#include "modules/aanm_rol.h"
#include "platform/updown.h"
#include "userinput.h"

#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include <cmath>
#include <optional>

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

    // The colour the dialog is drawn with where its own background shows: a point of the window
    // and a point of the group box "Algemene info", each with nothing else drawn over it.
    std::vector<QColor> backgroundColours() const
    {
        const QImage picture = d->grab().toImage();
        std::vector<QColor> out;
        auto bare = [&](QWidget* area, int margin) -> std::optional<QPoint> {
            for (int y = margin; y < area->height() - margin; y += 2)
                for (int x = margin; x < area->width() - margin; x += 2) {
                    bool alone = true;
                    for (int dy = -3; dy <= 3 && alone; ++dy)
                        for (int dx = -3; dx <= 3 && alone; ++dx) {
                            const QPoint at = area->mapTo(d, QPoint(x + dx, y + dy));
                            QWidget* top = d->childAt(at);
                            alone = area == d ? top == nullptr : top == area;
                        }
                    if (alone)
                        return area->mapTo(d, QPoint(x, y));
                }
            return std::nullopt;
        };
        auto* box = d->findChild<QGroupBox*>();
        for (QWidget* area : {static_cast<QWidget*>(d), static_cast<QWidget*>(box)}) {
            // Away from the box's frame and title.
            const auto at = bare(area, area == d ? 1 : area->fontMetrics().height() + 6);
            EXPECT_TRUE(at.has_value()) << "no bare background in " << hand::describe(area).toStdString();
            if (at)
                out.push_back(picture.pixelColor(*at * picture.devicePixelRatio()));
        }
        return out;
    }

    // The colour the edit's inside is drawn with, beside its text.
    static QColor insideOf(QLineEdit* e)
    {
        const QImage picture = e->grab().toImage();
        return picture.pixelColor(QPoint(e->width() - 6, e->height() / 2) * picture.devicePixelRatio());
    }

    // Red as drawn: the style shades a group box's inside a little.
    static bool isRed(const QColor& c) { return c.red() >= 230 && c.green() <= 25 && c.blue() <= 25; }

    static double luminance(const QColor& c)
    {
        auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    }
    static double contrast(const QColor& a, const QColor& b)
    {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    Taanm_rol* d = nullptr;
};

// Each refused number, typed by hand where the dialog takes it: the red dialog, the note and
// the yellow field, and not a byte written. Then a valid pair: the plain colours, no note, two
// rows.
TEST_F(PairByHand, ARefusedNumberTurnsTheDialogRedUntilAPairPasses)
{
    withDialog([this] {
        const std::vector<QColor> plain = backgroundColours();
        ASSERT_EQ(plain.size(), 2u);
        const QColor plainBase = insideOf(d->ad2);
        for (const QColor& colour : plain)
            EXPECT_FALSE(isRed(colour)) << colour.name().toStdString();
        EXPECT_FALSE(d->pnum_tegroot->isVisible() || d->pgroep_tegroot->isVisible());

        struct Case {
            const char* what;
            const char* ad1;       // typed into "Adres eerste module"
            const char* ad2;       // typed into "Adres tweede module" (nullptr: ad1 + 1 as filled)
            const char* groep;     // put into the group of the first module, which no key reaches
            QLineEdit* Taanm_rol::*field;
            QLineEdit* Taanm_rol::*note;
        };
        const Case cases[] = {
            {"address 300", "300", nullptr, nullptr, &Taanm_rol::ad1, &Taanm_rol::pnum_tegroot},
            {"address 256", "256", nullptr, nullptr, &Taanm_rol::ad1, &Taanm_rol::pnum_tegroot},
            {"second address 256", "7", "256", nullptr, &Taanm_rol::ad2, &Taanm_rol::pnum_tegroot},
            {"group -1", "7", "8", "-1", &Taanm_rol::gr1, &Taanm_rol::pgroep_tegroot},
            {"group 16", "7", "8", "16", &Taanm_rol::gr1, &Taanm_rol::pgroep_tegroot},
        };
        const auto before = snapshot();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(hand::retype(d->ad1, QString::fromLatin1(c.ad1)));
            EXPECT_EQ(d->ad1->text(), QString::fromLatin1(c.ad1)) << "a typed address stays as typed";
            if (c.ad2) {
                ASSERT_TRUE(hand::retype(d->ad2, QString::fromLatin1(c.ad2)));
            }
            if (c.groep)
                d->gr1->setText(QString::fromLatin1(c.groep));
            ASSERT_TRUE(hand::click(d->ok));

            // The whole dialog red, as drawn and as the palette it paints its background with.
            EXPECT_EQ(d->palette().color(d->backgroundRole()), QColor(Qt::red));
            EXPECT_TRUE(d->autoFillBackground());
            for (const QColor& colour : backgroundColours())
                EXPECT_TRUE(isRed(colour)) << colour.name().toStdString();
            // Its note shown, the other hidden; the refused field yellow, the others plain.
            QLineEdit* note = d->*c.note;
            EXPECT_TRUE(note->isVisible());
            EXPECT_FALSE((note == d->pnum_tegroot ? d->pgroep_tegroot : d->pnum_tegroot)->isVisible());
            EXPECT_EQ(note->text(), note == d->pnum_tegroot ? QStringLiteral("Adres te groot") : QStringLiteral("Groep te groot"));
            for (QLineEdit* e : {d->ad1, d->gr1, d->ad2, d->gr2}) {
                const bool refused = e == d->*c.field;
                EXPECT_EQ(e->palette().color(QPalette::Base) == QColor(Qt::yellow), refused) << hand::describe(e).toStdString();
                if (refused && e->isEnabled()) {
                    EXPECT_EQ(insideOf(e), QColor(Qt::yellow));
                }
            }
            // Readable on the red: edits keep their base, the labels' text stands out.
            EXPECT_EQ(insideOf(c.field == &Taanm_rol::ad2 ? d->ad1 : d->ad2), plainBase);
            for (QLabel* l : d->findChildren<QLabel*>()) {
                if (l->isVisible()) {
                    EXPECT_GE(contrast(l->palette().color(l->foregroundRole()), Qt::red), 4.5) << l->text().toStdString();
                }
            }
            EXPECT_EQ(snapshot(), before) << "nothing is written";
            EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
        }

        // A valid pair: the group from its list, the address by hand.
        ASSERT_TRUE(hand::pick(d->Groep, QStringLiteral("3")));
        ASSERT_EQ(d->gr1->text(), QStringLiteral("3"));
        ASSERT_TRUE(hand::retype(d->ad1, QStringLiteral("7")));
        ASSERT_EQ(d->ad2->text(), QStringLiteral("8"));
        ASSERT_TRUE(hand::click(d->ok));
        EXPECT_EQ(backgroundColours(), plain);
        EXPECT_NE(d->palette().color(d->backgroundRole()), QColor(Qt::red));
        EXPECT_FALSE(d->pnum_tegroot->isVisible());
        EXPECT_FALSE(d->pgroep_tegroot->isVisible());
        for (QLineEdit* e : {d->ad1, d->gr1, d->ad2, d->gr2})
            EXPECT_NE(e->palette().color(QPalette::Base), QColor(Qt::yellow)) << hand::describe(e).toStdString();
        EXPECT_EQ(insideOf(d->ad1), plainBase);
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    });
    const QJsonArray rows = read(QStringLiteral("outputs.dbf"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["ADRES"].toVariant().toInt(), 7);
    EXPECT_EQ(rows[1]["ADRES"].toVariant().toInt(), 8);
    EXPECT_EQ(rows[0]["GROEP"].toVariant().toInt(), 3);
}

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
