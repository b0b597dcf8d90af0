// Every window is usable at the size it opens with on a laptop (1280x800 less a 40 px task bar),
// with the desktop's usual font: it fits the screen, nothing is cut off or covered, grids show
// their first columns, and every control says to a screen reader what it is. The check walks
// all windows of the registry with a small project loaded; a failing window is printed with
// the control and the reason, one line each.
//
// VTL_LAYOUT_SHOTS=<folder> also saves a picture of every window as it opened.
#include "app_fixture.h"
#include "core/vtlform.h"
#include "userinput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <iostream>
#include <map>

namespace apptest::layoutcheck {
namespace {

// The work area of a 1280x800 screen with a 40 px task bar, and the frame a window manager
// draws around a window (title bar and borders) where the platform reports none.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800 - 40;
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;

bool isOperable(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Parts of a composite control (the edit of a spin box, a grid's header and scroll bars, the
// buttons of a tab bar or menu bar): the composite is checked instead.
bool isPart(const QWidget* w, const QWidget* window)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QMenuBar*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return qobject_cast<const QScrollBar*>(w) != nullptr || qobject_cast<const QMenuBar*>(w) != nullptr;
}

// The scroll area whose content holds w (its viewport clips w), or null.
const QScrollArea* scrolledBy(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* a = qobject_cast<const QScrollArea*>(p); a && !qobject_cast<const QAbstractItemView*>(p))
            return a;
    return nullptr;
}

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

QString withoutMnemonic(QString s)
{
    return s.remove(QLatin1Char('&')).trimmed();
}

QString nameOf(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QStringLiteral("(%1)").arg(QString::fromLatin1(w->metaObject()->className()));
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        n += QStringLiteral(" \"%1\"").arg(withoutMnemonic(b->text()));
    else if (auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty())
        n += QStringLiteral(" \"%1\"").arg(l->text().left(40));
    return n;
}

// The text of the label whose buddy the control is (what a screen reader says a drop-down box
// is), or an empty text.
QString labelOf(const QWidget* control, const QWidget* window)
{
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() == control)
            return withoutMnemonic(l->text());
    return {};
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

class LayoutCheck {
public:
    explicit LayoutCheck(QWidget* window) : window_(window) {}

    QStringList run()
    {
        frame();
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (isPart(w, window_))
                continue;
            if (w->isVisible()) {
                placement(w);
                text(w);
                if (auto* view = qobject_cast<QAbstractItemView*>(w))
                    grid(view);
                if (isOperable(w) && w->isEnabled())
                    covered(w);
            }
            if (showsWithItsWindow(w, window_) && w->isEnabledTo(window_))
                speech(w);
        }
        for (const auto& [name, controls] : names_)
            if (controls.size() > 1)
                fail(controls.front(), QStringLiteral("de naam \"%1\" hebben %2 bedieningselementen")
                                           .arg(name).arg(controls.size()));
        return failures_;
    }

private:
    void fail(const QWidget* w, const QString& why)
    {
        failures_ << QStringLiteral("  %1: %2").arg(w ? nameOf(w) : QStringLiteral("venster"), why);
    }

    void frame()
    {
        QSize margins = window_->frameGeometry().size() - window_->geometry().size();
        // A maximized window has the frame the window manager gives it; a frameless one none.
        if (!window_->isMaximized() && !(window_->windowFlags() & Qt::FramelessWindowHint))
            margins = margins.expandedTo(QSize(kFrameWidth, kFrameHeight));
        const QSize outer = window_->size() + margins;
        if (outer.width() > kScreenWidth || outer.height() > kScreenHeight)
            fail(nullptr, QStringLiteral("met rand %1x%2, groter dan het scherm (%3x%4)")
                              .arg(outer.width()).arg(outer.height()).arg(kScreenWidth).arg(kScreenHeight));
    }

    // Wholly inside its parent, and inside the window unless a scroll area holds it.
    void placement(QWidget* w)
    {
        QWidget* parent = w->parentWidget();
        // The content of a scroll area is larger than the area's viewport: it scrolls.
        const bool content = parent && parent->objectName() == QLatin1String("qt_scrollarea_viewport");
        if (parent && parent != window_ && !content && !parent->rect().contains(w->geometry()) &&
            !qobject_cast<QStackedWidget*>(parent))
            fail(w, QStringLiteral("valt buiten %1 (%2 in %3x%4)")
                        .arg(nameOf(parent))
                        .arg(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()))
                        .arg(parent->width()).arg(parent->height()));
        if (scrolledBy(w, window_))
            return;
        const QRect inWindow(w->mapTo(window_, QPoint(0, 0)), w->size());
        if (!window_->rect().contains(inWindow))
            fail(w, QStringLiteral("valt buiten het venster"));
    }

    // A caption or value narrower than its text.
    void text(QWidget* w)
    {
        const QFontMetrics fm = w->fontMetrics();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A push button's caption with a little room; a check box or radio button with its mark.
            const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
            const int need = marked ? b->minimumSizeHint().width() - 1
                                    : fm.horizontalAdvance(withoutMnemonic(b->text())) + 8;
            if (!b->text().isEmpty() && (b->width() < need || b->height() < fm.height()))
                fail(w, QStringLiteral("opschrift afgesneden (%1x%2 px, %3 px breed nodig)")
                            .arg(b->width()).arg(b->height()).arg(need));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty() && !l->wordWrap() && l->textFormat() != Qt::RichText &&
                !Qt::mightBeRichText(l->text()) && l->width() < fm.horizontalAdvance(l->text()) - 2)
                fail(w, QStringLiteral("tekst afgesneden (%1 px breed, %2 nodig)")
                            .arg(l->width()).arg(fm.horizontalAdvance(l->text())));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = e->text();
            if (!t.isEmpty() && t.size() <= 24 && e->echoMode() == QLineEdit::Normal &&
                e->width() < fm.horizontalAdvance(t) + 8)
                fail(w, QStringLiteral("waarde \"%1\" afgesneden (%2 px breed)").arg(t).arg(e->width()));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            const QString t = c->currentText();
            if (!t.isEmpty() && c->width() < fm.horizontalAdvance(t) + 28)
                fail(w, QStringLiteral("keuze \"%1\" afgesneden (%2 px breed)").arg(t).arg(c->width()));
        }
    }

    // A grid shows its first columns side by side, each as wide as its contents, and more than
    // a line of its rows.
    void grid(QAbstractItemView* view)
    {
        const int line = view->fontMetrics().height() + 4;
        QAbstractItemModel* model = view->model();
        const int rows = model ? model->rowCount(view->rootIndex()) : 0;
        if (auto* table = qobject_cast<QTableView*>(view)) {
            QHeaderView* h = table->horizontalHeader();
            const int rowHeight = table->verticalHeader()->defaultSectionSize();
            const int wantRows = std::clamp(rows, 2, 3);
            if (table->viewport()->height() < wantRows * rowHeight)
                fail(view, QStringLiteral("toont minder dan %1 regels (%2 px hoog)")
                               .arg(wantRows).arg(table->viewport()->height()));
            int shown = 0;
            int right = 0;
            for (int v = 0; v < h->count() && shown < 4; ++v) {
                const int c = h->logicalIndex(v);
                if (h->isSectionHidden(c))
                    continue;
                ++shown;
                right = h->sectionViewportPosition(c) + h->sectionSize(c);
                const int need = std::max(h->sectionSizeHint(c), rows ? view->sizeHintForColumn(c) : 0);
                if (h->sectionSize(c) + 2 < need)
                    fail(view, QStringLiteral("kolom \"%1\" %2 px breed, de inhoud vraagt %3")
                                   .arg(model->headerData(c, Qt::Horizontal).toString())
                                   .arg(h->sectionSize(c)).arg(need));
            }
            if (right > table->viewport()->width() || h->offset() > 0)
                fail(view, QStringLiteral("de eerste %1 kolommen (%2 px) passen niet in %3 px")
                               .arg(shown).arg(right).arg(table->viewport()->width()));
        } else if (view->viewport()->height() < 2 * line) {
            fail(view, QStringLiteral("toont minder dan twee regels (%1 px hoog)").arg(view->viewport()->height()));
        }
    }

    void covered(QWidget* w)
    {
        if (w->visibleRegion().isEmpty() && scrolledBy(w, window_))
            return;   // scrolled out of view: the user scrolls to it
        if (::testing::AssertionResult top = hand::onTop(w); !top)
            fail(w, QStringLiteral("bedekt: %1").arg(QString::fromStdString(top.message())));
    }

    void speech(QWidget* w)
    {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label with a name of its own is spoken by that name only.
            const QString name = l->accessibleName().trimmed();
            const QString shown = withoutMnemonic(l->text());
            if (!name.isEmpty() && !shown.isEmpty() && l->pixmap().isNull() && !name.contains(shown))
                fail(w, QStringLiteral("een schermlezer hoort \"%1\", niet de getoonde \"%2\"").arg(name, shown));
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            for (QWidget* p = g->parentWidget(); p && p != window_; p = p->parentWidget())
                if (qobject_cast<QGroupBox*>(p) && g->accessibleName().isEmpty()) {
                    fail(w, QStringLiteral("groep in een groep zonder eigen naam (krijgt \"%1\")")
                                .arg(static_cast<QGroupBox*>(p)->title()));
                    break;
                }
            return;
        }
        if (!isOperable(w))
            return;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QCheckBox*>(w) &&
            !qobject_cast<QRadioButton*>(w) && b->text().trimmed().isEmpty() && b->icon().isNull()) {
            auto* tool = qobject_cast<QToolButton*>(w);
            if (!tool || tool->arrowType() == Qt::NoArrow)
                fail(w, QStringLiteral("knop zonder opschrift of beeld"));
        }
        // Qt's bridge on Linux names a drop-down box by its current text; its label says what it is.
        const bool box = qobject_cast<QComboBox*>(w) != nullptr;
        const QString name = box ? labelOf(w, window_) : accessibleName(w);
        if (box && name.isEmpty()) {
            fail(w, QStringLiteral("keuzelijst zonder label (een schermlezer noemt alleen de keuze)"));
            return;
        }
        if (name.isEmpty()) {
            fail(w, QStringLiteral("geen naam voor een schermlezer"));
            return;
        }
        bool says = false;
        for (QChar ch : name)
            says = says || ch.isLetter();
        if (!says)
            fail(w, QStringLiteral("naam \"%1\" zegt niet wat het is").arg(name));
        names_[name].push_back(w);
    }

    QWidget* window_;
    QStringList failures_;
    std::map<QString, std::vector<QWidget*>> names_;
};

class LayoutCheckTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        font_ = QApplication::font();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(9);
        QApplication::setFont(f);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        QApplication::setFont(font_);
    }

    // A project with a few modules, opened as the program does at its start.
    void openSmallProject()
    {
        makeProject(QStringLiteral("Huis"));
        namesProject(QStringLiteral("Huis"));
        Tmainform* m = start();
        ui->answers << ui::No;   // picture migration
        m->FormActivate();
        ASSERT_EQ(m->projectnaam, QStringLiteral("Huis"));
        TTable* t = forms().conf_lamp->Table1;
        const struct { const char* naam; int groep, adres; const char* versie; } modules[] = {
            {"Verlichting keuken en eetplaats", 2, 17, "Y_1.133"},
            {"Rolluiken living zuidgevel", 3, 121, "Y_1.133"},
            {"Drukknoppen inkomhal", 1, 4, "Y_1.133"},
            {"Thermostaat badkamer", 4, 200, "Y_1.133"},
        };
        for (const auto& r : modules) {
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(QString::fromLatin1(r.naam));
            t->FieldByName(QStringLiteral("Groep")).setAsInteger(r.groep);
            t->FieldByName(QStringLiteral("Adres")).setAsInteger(r.adres);
            t->FieldByName(QStringLiteral("Versie")).setAsString(QString::fromLatin1(r.versie));
            t->Post();
        }
    }

    QFont font_;
};

QString titleOf(const QWidget* w)
{
    return QStringLiteral("%1 [%2] %3x%4")
        .arg(w->windowTitle(), QString::fromLatin1(w->metaObject()->className()))
        .arg(w->width())
        .arg(w->height());
}

TEST_F(LayoutCheckTest, EveryWindowIsUsableAtItsFirstSizeOnALaptopScreen)
{
    openSmallProject();
    const QString shots = qEnvironmentVariable("VTL_LAYOUT_SHOTS");
    if (!shots.isEmpty())
        QDir().mkpath(shots);
    const QList<QWidget*> windows = forms().windows;
    ASSERT_GE(windows.size(), 73);
    QStringList report;
    for (QWidget* window : windows) {
        const QString cls = QString::fromLatin1(window->metaObject()->className()).section(QLatin1String("::"), -1);
        if (auto* form = qobject_cast<VtlForm*>(window))
            form->Show();
        else
            window->show();
        ASSERT_TRUE(hand::activate(window)) << cls.toStdString();
        if (!shots.isEmpty()) {
            window->grab().save(shots + QLatin1Char('/') + cls + QStringLiteral(".png"));
            std::cout << titleOf(window).toStdString() << "\n";
        }
        const QStringList faults = LayoutCheck(window).run();
        if (!faults.isEmpty())
            report << titleOf(window) << faults;
        window->hide();
    }
    EXPECT_TRUE(report.isEmpty()) << report.join(QLatin1Char('\n')).toStdString();
}

// The check itself: it sees a cut-off caption, a narrow grid, a blank button, a label that hides
// its value, an unlabelled drop-down box and a duplicate name, and nothing in a sound window.
TEST_F(LayoutCheckTest, TheCheckSeesEachKindOfFault)
{
    QWidget window;
    window.resize(300, 200);
    auto* b = new QPushButton(QStringLiteral("Zend door naar Regime 1"), &window);
    b->setGeometry(0, 0, 40, 30);
    auto* blank = new QPushButton(&window);
    blank->setGeometry(50, 0, 40, 30);
    auto* value = new QLabel(QStringLiteral("12"), &window);
    value->setAccessibleName(QStringLiteral("groep"));
    value->setGeometry(100, 0, 40, 20);
    auto* combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("Y_1.133"));
    combo->setGeometry(150, 0, 140, 30);
    auto* e1 = new QLineEdit(&window);
    e1->setAccessibleName(QStringLiteral("Adres"));
    e1->setGeometry(0, 40, 100, 25);
    auto* e2 = new QLineEdit(&window);
    e2->setAccessibleName(QStringLiteral("Adres"));
    e2->setGeometry(0, 70, 100, 25);
    auto* outside = new QLineEdit(&window);
    outside->setAccessibleName(QStringLiteral("Versie"));
    outside->setGeometry(250, 150, 100, 25);
    window.show();
    ASSERT_TRUE(hand::activate(&window));
    const QString faults = LayoutCheck(&window).run().join(QLatin1Char('\n'));
    for (const char* expected : {"opschrift afgesneden", "knop zonder opschrift of beeld",
                                 "hoort \"groep\", niet de getoonde \"12\"", "keuzelijst zonder label",
                                 "de naam \"Adres\" hebben 2", "valt buiten het venster"})
        EXPECT_TRUE(faults.contains(QLatin1String(expected))) << expected << " not in:\n" << faults.toStdString();

    QWidget sound;
    sound.resize(300, 100);
    auto* ok = new QPushButton(QStringLiteral("OK"), &sound);
    ok->setGeometry(10, 10, ok->sizeHint().width(), ok->sizeHint().height());
    sound.show();
    ASSERT_TRUE(hand::activate(&sound));
    EXPECT_EQ(LayoutCheck(&sound).run(), QStringList());
}

} // namespace
} // namespace apptest::layoutcheck
