// The scrolling module windows on a laptop screen (1280x800 less a task bar) and on a 1280x1024
// desktop, opened from the start menu and with a module picked from the list: the window fits
// the work area, its content scrolls up and down only (a view as wide as the content), and the
// store buttons are clicked where they are drawn.
#include "md_fixture.h"

#include "app/menu1.h"
#include "moduledialogs/gux.h"
#include "moduledialogs/haz.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"
#include "userinput.h"
#include "windowfit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <iostream>

using namespace vtl;
using namespace vtl::moduledialogs;

namespace {

class DlgFitHand : public mdtest::ModuleDialogFixture {
protected:
    // The window opened, a module picked: it fits, scrolls up and down only, and its store
    // button is reached by a click where it is drawn.
    void checkOpenedWindow(QWidget* w, QComboBox* zoekprint, const QString& module, QPushButton* store)
    {
        ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
        EXPECT_TRUE(windowfit::frameFits(w));
        EXPECT_TRUE(windowfit::noSidewaysBar(w));
        ASSERT_TRUE(hand::pick(zoekprint, module));
        EXPECT_TRUE(windowfit::frameFits(w));
        EXPECT_TRUE(windowfit::noSidewaysBar(w));
        ASSERT_TRUE(hand::click(store));
        EXPECT_FALSE(sent().isEmpty());
        EXPECT_TRUE(windowfit::noSidewaysBar(w));
        windowfit::report(w, QStringLiteral("module gekozen"));
    }

    void motionDetector()
    {
        outputsRow(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX_31"));
        block(QStringLiteral("Gang"), 2, 17, QStringLiteral("GUX"), QStringLiteral("GUX_31"), {{2, {60, 0}}});
        ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label16));
        checkOpenedWindow(forms().GUX, forms().GUX->zoekprint, QStringLiteral("Gang"), forms().GUX->bewaaralginst);
    }
    void voltageReader()
    {
        outputsRow(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ_191"));
        block(QStringLiteral("Poort"), 1, 8, QStringLiteral("HAZ"), QStringLiteral("HAZ_191"), {{2, {60, 0}}});
        ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label17));
        checkOpenedWindow(forms().HAZ, forms().HAZ->zoekprint, QStringLiteral("Poort"), forms().HAZ->bewaaralginst);
    }
    void windSensor()
    {
        outputsRow(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ_11"));
        block(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ"), QStringLiteral("JOQ_11"), {{2, {48, 3}}, {3, {10, 2}}});
        ASSERT_TRUE(openFromStartMenu(m->Label3, m->Label18));
        checkOpenedWindow(forms().Windsens, forms().Windsens->zoekprint, QStringLiteral("Wind dak"),
                          forms().Windsens->bewaaralginst);
    }
    void temperatureSensor()
    {
        outputsRow(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD_1"), {{"opstart", 1}, {"invers", 1}});
        block(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD"), QStringLiteral("QYD_1"),
              {{2, {41, 15}}, {3, {0, 3}}, {4, {2, 5}}, {5, {10, 61}}});
        ASSERT_TRUE(hand::activate(m));
        ui->messages.clear();
        ASSERT_TRUE(hand::click(m->Button18));   // "Vantrel QYD"
        checkOpenedWindow(forms().QYD, forms().QYD->zoekprint, QStringLiteral("Temp bureau"), forms().QYD->bewaaralginst);
    }
    void allFour()
    {
        for (void (DlgFitHand::*open)() : {&DlgFitHand::motionDetector, &DlgFitHand::voltageReader,
                                           &DlgFitHand::windSensor, &DlgFitHand::temperatureSensor}) {
            (this->*open)();
            if (HasFatalFailure())
                return;
        }
    }
};

TEST_F(DlgFitHand, ScrollingModuleWindowsScrollUpAndDownOnlyOnALaptopScreen)
{
    allFour();
}

TEST_F(DlgFitHand, ScrollingModuleWindowsScrollUpAndDownOnlyOnALargeScreen)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
        return;
    }
    allFour();
}

} // namespace
