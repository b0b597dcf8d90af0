// Captions of the owner windows and names of their grids as their Parts give them, and the names
// by which screen readers and test drivers find controls (issue 7).
#include "app_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QToolButton>

namespace apptest {
namespace {

using CaptionsTest = AppFixture;

// Every window comes from the registry that start() builds, and the titles are compared whole, so
// a changed word, a letter case or a trailing space fails the check.
TEST_F(CaptionsTest, OwnerWindowsCarryTheCaptionsOfTheirParts)
{
    start();
    Forms& f = forms();
    EXPECT_EQ(f.mail->windowTitle(), QStringLiteral("Email"));
    EXPECT_EQ(f.grafoutputs->windowTitle(), QStringLiteral("Vantrel Grafisch overzicht van de installatie"));
    EXPECT_EQ(f.conf_lamp->windowTitle(), QStringLiteral("Configuratie Lampen"));
    EXPECT_EQ(f.zoekadres->windowTitle(), QStringLiteral("Zoek een adres in alle databases"));
    EXPECT_EQ(f.Proinp->windowTitle(), QStringLiteral("Drukknoppendatabase"));
}

// The names are checked per window: two windows that both call their grid "domodata" are expected,
// and only the name each window gives its own grid matters.
TEST_F(CaptionsTest, GridsAreNamedAsTheirPartsNameThem)
{
    start();
    Forms& f = forms();
    EXPECT_EQ(f.Domo_logica->domodata->objectName(), QStringLiteral("domodata"));
    EXPECT_EQ(f.DispTouch->domodata->objectName(), QStringLiteral("domodata"));
    EXPECT_EQ(f.zoekadres->zoekadrgrid->objectName(), QStringLiteral("zoekadrgrid"));
    EXPECT_EQ(f.Proinp->dbgrid1->objectName(), QStringLiteral("dbgrid1"));
}

TEST_F(CaptionsTest, EditsAreFoundByTheirLabels)
{
    start();
    TConfig* c = forms().Config;
    // Maps each label's text to its buddy. QHash::insert replaces an earlier entry, so when two
    // labels share a text only the last one found is kept. value() gives nullptr for a text no
    // label has, which then fails against the edit's pointer.
    QHash<QString, QWidget*> buddies;
    for (QLabel* l : c->findChildren<QLabel*>())
        if (l->buddy())
            buddies.insert(l->text(), l->buddy());
    EXPECT_EQ(buddies.value("IP adres van de module"), c->tcphost);
    EXPECT_EQ(buddies.value("Poort van de module"), c->tcpport);
    EXPECT_EQ(buddies.value("Programma map"), c->programdir);
    EXPECT_EQ(buddies.value("Projecten map"), c->Filesdir);
    EXPECT_EQ(buddies.value("Huidig project"), c->projectdir);
    EXPECT_EQ(buddies.value("Handleiding map"), c->manualdir);
    EXPECT_EQ(buddies.value("Projectgebonden tekeningen"), c->projpics);
    EXPECT_EQ(buddies.value("(u)"), c->monhour);
    EXPECT_EQ(buddies.value("(m)"), c->monmin);
    // Only tool buttons with a non-empty accessible name are collected, so unnamed ones are
    // ignored, but any extra named one makes the list differ. Sorting makes the check independent
    // of the order of the window's children.
    QStringList arrows;
    for (QToolButton* b : c->findChildren<QToolButton*>())
        if (!b->accessibleName().isEmpty())
            arrows << b->accessibleName();
    arrows.sort();
    EXPECT_EQ(arrows, (QStringList{"Minuut hoger", "Minuut lager", "Uur hoger", "Uur lager"}));
    EXPECT_EQ(forms().Testadaptor->asciicodes->accessibleName(), QStringLiteral("Busmonitor"));
}

} // namespace
} // namespace apptest
