/*
 * Builds and sends up to eight hand-made test telegrams. Each row holds a function name box, a
 * hidden field with the function byte, a group, an address and a send tick. FormCreate fills the
 * rows from the main window's function list and kStart, and picking a name asks the main window's
 * converter for the byte. ZendClick gathers the rows, testTelegrams checks and encodes them, and
 * each two-byte result goes out through the main window's send buffer.
 */
#include "app/testlijnen.h"

#include "core/forms.h"
#include "app/sdimain.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// A whole decimal number in [lo, hi], or nothing.
bool numberIn(const QString& text, int lo, int hi, int* value)
{
    // Parses in base 10 after trimming, so " 12 " passes and "0x0C" does not; on refusal *value
    // keeps its old value.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    *value = v;
    return true;
}

// Start values of one row: the name selected in its box, the byte for its hidden function field,
// the group, the address and the tick.
struct StartLine {
    const char* name;
    int byte;
    int group;
    int address;
    bool send;
};

// The design values; lines 5 and 6 ask module 1 of group 0 its version, 7 and 8 restart it.
constexpr StartLine kStart[8] = {
    {"Toggle", 32, 0, 1, false}, {"Reset", 16, 0, 1, false}, {"Set", 48, 0, 1, false},
    {"Reset", 16, 0, 1, false},  {"Data", 224, 0, 15, true}, {"Select", 208, 0, 1, true},
    {"Data", 224, 0, 16, false}, {"Select", 208, 0, 1, false},
};

} // namespace

QByteArray testTelegrams(const std::array<TestLijn, 8>& lines, QString* error)
{
    QByteArray out;
    for (int i = 0; i < 8; ++i) {
        const TestLijn& t = lines[size_t(i)];
        // Unticked lines are not checked and may hold any text.
        if (!t.send)
            continue;
        int f = 0, g = 0, a = 0;
        QString why;
        // A multiple of 16 leaves the low four bits to the group: function 208 with group 3 gives
        // 211.
        if (!numberIn(t.function, 0, 240, &f) || f % 16 != 0)
            why = QStringLiteral("de functie is onbekend");
        else if (!numberIn(t.group, 0, 15, &g))
            why = QStringLiteral("de groep moet een getal van 0 tot 15 zijn (nu \"%1\")").arg(t.group);
        else if (!numberIn(t.address, 0, 255, &a))
            why = QStringLiteral("het adres moet een getal van 0 tot 255 zijn (nu \"%1\")").arg(t.address);
        // The first refused line ends the call: bytes built for earlier lines are dropped and
        // later lines are not looked at.
        if (!why.isEmpty()) {
            if (error)
                *error = QStringLiteral("Lijn %1: %2.\rEr werd niets verzonden.").arg(i + 1).arg(why);
            return {};
        }
        // The address comes first, then function plus group; the fifth start row (224, group 0,
        // address 15) gives the bytes 15, 224.
        out.append(char(a));
        out.append(char(f + g));
    }
    if (error)
        error->clear();
    return out;
}

Ttestlijnen::Ttestlijnen(QWidget* parent) : VtlForm(QStringLiteral("Testlijnen verzenden"), parent)
{
    auto* bar = new QMenuBar(this);
    QMenu* bestand = bar->addMenu(QStringLiteral("Bestand"));
    QAction* afsluiten = bestand->addAction(QStringLiteral("Afsluiten"));
    connect(afsluiten, &QAction::triggered, this, [this] { ui::guarded([this] { Afsluiten1Click(); }); });
    QMenu* helpMenu = bar->addMenu(QStringLiteral("Help"));
    QAction* helpItem = helpMenu->addAction(QStringLiteral("Help"));
    helpItem->setShortcut(QKeySequence(Qt::Key_F1));   // no action

    auto* box = new QGroupBox(QStringLiteral("Stel een teststring samen "), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Functie"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Groep"), box), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Adres"), box), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Zend"), box), 0, 4);
    // Pointers to the members let the loop build the eight rows by index while each widget stays
    // in its own named member.
    std::array<QComboBox**, 8> ls{&l1, &l2, &l3, &l4, &l5, &l6, &l7, &l8};
    std::array<QLineEdit**, 8> fs{&fct1, &fct2, &fct3, &fct4, &fct5, &fct6, &fct7, &fct8};
    std::array<QLineEdit**, 8> gs{&gr1, &gr2, &gr3, &gr4, &gr5, &gr6, &gr7, &gr8};
    std::array<QLineEdit**, 8> as{&ad1, &ad2, &ad3, &ad4, &ad5, &ad6, &ad7, &ad8};
    std::array<QCheckBox**, 8> zs{&zend1, &zend2, &zend3, &zend4, &zend5, &zend6, &zend7, &zend8};
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        const StartLine& s = kStart[i];
        // Row 0 holds the headings, so test line n sits in grid row n.
        auto* nr = new QLabel(QStringLiteral("%1.").arg(n), box);
        *ls[i] = new QComboBox(box);
        *fs[i] = new QLineEdit(box);
        (*fs[i])->setVisible(false);
        *gs[i] = new QLineEdit(QString::number(s.group), box);
        *as[i] = new QLineEdit(QString::number(s.address), box);
        *zs[i] = new QCheckBox(QStringLiteral("Zend lijn %1").arg(n), box);
        (*zs[i])->setChecked(s.send);
        a11y::name(*ls[i], QStringLiteral("Functie lijn %1").arg(n));
        a11y::name(*gs[i], QStringLiteral("Groep lijn %1").arg(n));
        a11y::name(*as[i], QStringLiteral("Adres lijn %1").arg(n));
        numfield::digits(*gs[i], 0, 15);
        numfield::digits(*as[i], 0, 255);
        grid->addWidget(nr, n, 0);
        grid->addWidget(*ls[i], n, 1);
        grid->addWidget(*gs[i], n, 2);
        grid->addWidget(*as[i], n, 3);
        grid->addWidget(*zs[i], n, 4);
        grid->addWidget(*fs[i], n, 5);
        QComboBox* combo = *ls[i];
        connect(combo, &QComboBox::currentTextChanged, this,
                [this, n] { ui::guarded([this, n] { lChange(n); }); });
    }
    auto* zendKnop = new QPushButton(QStringLiteral("Zend geselecteerde lijnen"), this);
    connect(zendKnop, &QPushButton::clicked, this, [this] { ui::guarded([this] { ZendClick(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(bar);
    lay->addWidget(box);
    lay->addWidget(zendKnop);

    FormCreate();
}

void Ttestlijnen::FormCreate()
{
    creating_ = true;
    Tmainform* m = forms().mainform;
    const QStringList names = m ? m->functielijst : QStringList();
    for (int i = 0; i < 8; ++i) {
        QComboBox* c = l()[size_t(i)];
        // The blocker and creating_ keep lChange from running while a box is refilled.
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(names);
        // findText gives -1 when the start name is missing from the list (which is empty without a
        // main window), leaving the box unselected; the hidden field still gets the start byte.
        c->setCurrentIndex(c->findText(QLatin1String(kStart[i].name)));
        fct()[size_t(i)]->setText(QString::number(kStart[i].byte));
    }
    creating_ = false;
}

void Ttestlijnen::lChange(int n)
{
    if (creating_)
        return;
    Tmainform* m = forms().mainform;
    // The main window's converter: its function box's text, its change handler, its result.
    m->functie->setEditText(l()[size_t(n - 1)]->currentText());
    m->functieChange();
    // The index is n - 1 because n is 1-based; whatever the converter produced is checked only
    // when sending.
    fct()[size_t(n - 1)]->setText(m->functieref->text());
}

void Ttestlijnen::ZendClick()
{
    std::array<TestLijn, 8> lines;
    for (size_t i = 0; i < 8; ++i)
        lines[i] = {zend()[i]->isChecked(), fct()[i]->text(), gr()[i]->text(), ad()[i]->text()};
    QString error;
    const QByteArray telegrams = testTelegrams(lines, &error);
    if (!error.isEmpty()) {
        ui::warning(error, ui::Ok);
        return;
    }
    Tmainform* m = forms().mainform;
    // This is reached only when every ticked line passed, so a refused line sends nothing, and
    // MonleegClick does not run either.
    m->MonleegClick();
    // Each pass sends one two-byte telegram, in line order; the i + 1 bound never sends a lone
    // last byte.
    for (qsizetype i = 0; i + 1 < telegrams.size(); i += 2) {
        m->zendbuffer = telegrams.mid(i, 2);
        m->SendrClick();
    }
}

} // namespace vtl
