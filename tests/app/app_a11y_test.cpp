// Every control a user operates can be found by a screen reader or a GUI test driver: each
// enabled edit, spin box, combo box and button that shows with its window (on any page of a
// tab or stacked widget) has an accessible name. Windows added later are walked too.
#include "app_fixture.h"
#include "core/vtlform.h"
#include "platform/a11y.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace apptest {
namespace {

using AccessibilityTest = AppFixture;

bool isOperable(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Parts of a composite control (the edit inside a spin box or combo box, the buttons of a tab
// bar, a grid's corner button, a menu bar's overflow button) carry the composite's name.
bool isPartOfAControl(const QWidget* w, const QWidget* window)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QMenuBar*>(p) || qobject_cast<const QLineEdit*>(p))
            return true;
    return false;
}

// Shows with its window: nothing between it and the window is hidden, except the pages of a
// stacked or tab widget, which the user brings forward.
bool showsWithItsWindow(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const bool page = qobject_cast<const QStackedWidget*>(p->parentWidget()) != nullptr;
        if (p->isHidden() && !page)
            return false;
    }
    return true;
}

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

QString describe(const QWidget* window, const QWidget* w)
{
    const QString windowName = QString::fromLatin1(window->metaObject()->className());
    QString name = w->objectName();
    if (name.isEmpty())
        name = QStringLiteral("(%1 zonder naam)").arg(QString::fromLatin1(w->metaObject()->className()));
    return windowName + QStringLiteral(": ") + name;
}

// The unnamed operable controls of one window, as "window: object" lines.
QStringList unnamedControls(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isOperable(w) || isPartOfAControl(w, window) || !w->isEnabledTo(window) ||
            !showsWithItsWindow(w, window))
            continue;
        if (accessibleName(w).isEmpty())
            out << describe(window, w);
    }
    return out;
}

// The program's windows: the main window and every registered window.
QList<QWidget*> programWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Tmainform*>(w) || qobject_cast<VtlForm*>(w))
            out << w;
    return out;
}

TEST_F(AccessibilityTest, EveryOperableControlOfEveryWindowHasAName)
{
    start();
    const QList<QWidget*> windows = programWindows();
    // The walk covers the main window and the windows that other windows reach through the
    // registry (a sample from the start and the end of the creation order).
    ASSERT_TRUE(windows.contains(forms().mainform));
    ASSERT_TRUE(windows.contains(static_cast<QWidget*>(forms().Config)));
    ASSERT_TRUE(windows.contains(static_cast<QWidget*>(forms().Testadaptor)));
    QStringList failures;
    for (QWidget* window : windows)
        failures << unnamedControls(window);
    failures.sort();
    EXPECT_TRUE(failures.isEmpty()) << "controls without an accessible name:\n"
                                    << failures.join(QLatin1Char('\n')).toStdString();
}

// A module window shows the module's version in a field beside the button "Versie" that asks
// the module for it: a screen reader tells the two apart.
TEST_F(AccessibilityTest, TheVersionFieldAndTheVersionButtonHaveNamesOfTheirOwn)
{
    start();
    QStringList twice;
    int windowsWithButton = 0;
    for (QWidget* window : programWindows()) {
        QStringList named;
        bool button = false;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!isOperable(w) || isPartOfAControl(w, window))
                continue;
            if (accessibleName(w) == QLatin1String("Versie"))
                named << describe(window, w);
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == QLatin1String("Versie"))
                button = true;
        }
        windowsWithButton += button ? 1 : 0;
        if (named.size() > 1)
            twice << named.join(QLatin1String(" / "));
    }
    EXPECT_GE(windowsWithButton, 9);
    EXPECT_TRUE(twice.isEmpty()) << "called \"Versie\" twice:\n" << twice.join(QLatin1Char('\n')).toStdString();
}

// The walk itself: it must see an unnamed control where a user would, and not where he would not.
TEST(AccessibilityWalk, FindsUnnamedControlsOnVisiblePagesOnly)
{
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* labelled = new QLineEdit(&window);
    labelled->setObjectName(QStringLiteral("labelled"));
    auto* label = new QLabel(QStringLiteral("&Poort:"), &window);
    label->setBuddy(labelled);           // Qt's own buddy lookup names the edit
    auto* bare = new QLineEdit(&window);
    bare->setObjectName(QStringLiteral("bare"));
    auto* picture = new QToolButton(&window);
    picture->setObjectName(QStringLiteral("picture"));
    auto* captioned = new QPushButton(QStringLiteral("OK"), &window);
    captioned->setObjectName(QStringLiteral("captioned"));
    auto* hidden = new QLineEdit(&window);
    hidden->setObjectName(QStringLiteral("hidden"));
    hidden->hide();
    auto* disabled = new QLineEdit(&window);
    disabled->setObjectName(QStringLiteral("disabled"));
    disabled->setEnabled(false);
    auto* spin = new QSpinBox(&window);  // its inner edit is no control of its own
    spin->setObjectName(QStringLiteral("spin"));
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    vtl::a11y::name(combo, QStringLiteral("Functie"));
    auto* pages = new QStackedWidget(&window);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;          // not the current page: hidden, yet the user reaches it
    auto* onPage2 = new QLineEdit(page2);
    onPage2->setObjectName(QStringLiteral("onPage2"));
    pages->addWidget(page1);
    pages->addWidget(page2);
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(labelled),
                       static_cast<QWidget*>(bare), static_cast<QWidget*>(picture),
                       static_cast<QWidget*>(captioned), static_cast<QWidget*>(spin),
                       static_cast<QWidget*>(combo), static_cast<QWidget*>(pages)})
        lay->addWidget(w);

    QStringList found = unnamedControls(&window);
    found.sort();
    EXPECT_EQ(found, (QStringList{"QWidget: bare", "QWidget: onPage2", "QWidget: picture",
                                  "QWidget: spin"}));

    vtl::a11y::picture(picture, QStringLiteral("Ongedaan maken"));
    vtl::a11y::name(spin, QStringLiteral("Uur"));
    vtl::a11y::name(bare, QStringLiteral("Groep schakelaar 3"));
    vtl::a11y::name(onPage2, QStringLiteral("Adres"));
    EXPECT_TRUE(unnamedControls(&window).isEmpty()) << unnamedControls(&window).join(' ').toStdString();
    EXPECT_EQ(picture->toolTip(), QStringLiteral("Ongedaan maken"));
    EXPECT_EQ(accessibleName(labelled), QStringLiteral("Poort:"));
}

} // namespace
} // namespace apptest
