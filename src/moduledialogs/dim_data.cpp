/*
 * The dimmer settings window: three groups of option boxes, each with one ticked box at most,
 * whose option numbers are sent to the chosen module as module commands. kOptions ties each option
 * number to its group, caption and standard tick; the constructor builds the boxes from it,
 * CheckBoxClick keeps one tick per group, Button1Click restores the standard ticks and settings()
 * collects one code per group. Picking a module name fills address, group and version from the
 * conf_lamp table, and sending first checks that the shown address and group still match that row.
 */
#include "moduledialogs/dim_data.h"

#include "addresses/conf_lamp.h"
#include "core/forms.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "modules/reprog_output.h"
#include "moduledialogs/moduleblock.h"
#include "platform/screenfit.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

using namespace moduledialogs;

namespace {

// k is both the option number sent to the module and the box's index in CheckBox; group indexes
// the three group boxes in the order the constructor makes them.
struct Option {
    int k;
    int group;
    const char* caption;
    bool standard;
};

// Each group has exactly one standard option (4, 7 and 9), so the standard settings tick one box
// per group.
const Option kOptions[] = {
    {2, 0, "Kort drukken uitschakelen", false},  {3, 0, "Kort drukken inschakelen", false},
    {4, 0, "Toggle dimrichting", true},          {6, 1, "Stop dimmen op min en max", false},
    {7, 1, "Omkeren op min en max", true},       {8, 2, "Kort drukken: ga naar max", false},
    {9, 2, "Kort drukken: toggle hoog en laag", true}, {10, 2, "Kort drukken: gaan naar min", false},
};

int groupOf(int k)
{
    // An unknown number gives -1, which no option's group matches, so CheckBoxClick then changes
    // no box.
    for (const Option& o : kOptions)
        if (o.k == k)
            return o.group;
    return -1;
}

} // namespace

Tdimdata::Tdimdata(QWidget* parent) : ModuleFrame(QStringLiteral("dimdata"), parent)
{
    // The frame's own fields are used under this dialog's names, so text set through either name
    // shows in the same widget.
    adnr = tc_adr;
    adnr->setObjectName(QStringLiteral("adnr"));
    grnr = tc_grp;
    grnr->setObjectName(QStringLiteral("grnr"));
    versie = tc_versie;
    versie->setObjectName(QStringLiteral("versie"));
    versie->setText(QStringLiteral("versie"));
    selectBox->setTitle(QStringLiteral("Module"));
    selectBox->setObjectName(QStringLiteral("GroupBox5"));
    zoekprint->setEditText(QStringLiteral("Zoek Dimmer"));
    Fabrieksprogrammatie1->setVisible(false);
    opvrkoudereset->setText(QStringLiteral("Koude reset"));

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar);
    lay->addWidget(selectBox);
    auto* tests = new QGroupBox(QStringLiteral("Test de module"), this);
    auto* tl = new QHBoxLayout(tests);
    tl->addWidget(opvrversie);
    tl->addWidget(opvrkoudereset);
    lay->addWidget(tests);
    auto* datawaardes = new QGroupBox(QStringLiteral("Instellingen datawaardes"), this);
    auto* dl = new QHBoxLayout(datawaardes);
    QGroupBox* groups[3] = {new QGroupBox(QStringLiteral("Kort drukken"), datawaardes),
                            new QGroupBox(QStringLiteral("Dimmen"), datawaardes),
                            new QGroupBox(QStringLiteral("Dimrichting"), datawaardes)};
    for (QGroupBox* g : groups) {
        // Made with g as parent, the layout becomes g's layout, reached below through layout().
        new QVBoxLayout(g);
        dl->addWidget(g);
    }
    for (const Option& o : kOptions) {
        auto* c = new QCheckBox(QString::fromLatin1(o.caption), groups[o.group]);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(o.k));
        c->setChecked(o.standard);
        groups[o.group]->layout()->addWidget(c);
        // Indexed by option number, not by position in kOptions; k is copied so each lambda keeps
        // its own number.
        CheckBox[size_t(o.k)] = c;
        const int k = o.k;
        connect(c, &QCheckBox::clicked, this, [this, k] { ui::guarded([this, k] { CheckBoxClick(k); }); });
    }
    CheckBox2 = CheckBox[2], CheckBox3 = CheckBox[3], CheckBox4 = CheckBox[4], CheckBox6 = CheckBox[6];
    CheckBox7 = CheckBox[7], CheckBox8 = CheckBox[8], CheckBox9 = CheckBox[9], CheckBox10 = CheckBox[10];
    auto* settingsBox = new QGroupBox(QStringLiteral("Instellingen"), datawaardes);
    auto* sl = new QVBoxLayout(settingsBox);
    Standaard = new QPushButton(QStringLiteral("Standaard instellingen"), settingsBox);
    Standaard->setObjectName(QStringLiteral("Standaard"));
    Button3 = new QPushButton(QStringLiteral("Zend naar de module"), settingsBox);
    Button3->setObjectName(QStringLiteral("Button3"));
    sl->addWidget(Standaard);
    sl->addWidget(Button3);
    dl->addWidget(settingsBox);
    lay->addWidget(datawaardes);
    lay->addWidget(hiddenBox);

    connect(zoekprint, &QComboBox::editTextChanged, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    connect(Standaard, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
    // On a screen smaller than a laptop's the content scrolls, the menu stays.
    screenfit::scrollable(this);
}

void Tdimdata::zoekprintChange()
{
    const int row = moduleRowByName(zoekprint->currentText());
    // A name that matches no row of conf_lamp leaves the three fields as they are.
    if (!row)
        return;
    TTable* t = forms().conf_lamp->Table1;
    auto f = [&](const char* name) {
        bool ok = false;
        return t->valueAtRecNo(row, t->FindField(QString::fromLatin1(name), &ok).index()).trimmed();
    };
    adnr->setText(f("adres"));
    grnr->setText(f("groep"));
    versie->setText(f("versie"));
}

void Tdimdata::CheckBoxClick(int k)
{
    // The clicked box stays ticked, the others of its group are unticked.
    const int g = groupOf(k);
    // QCheckBox toggles before clicked is emitted, so re-ticking k here means clicking a ticked
    // box leaves it ticked and a group never ends up empty by a click.
    for (const Option& o : kOptions)
        if (o.group == g)
            CheckBox[size_t(o.k)]->setChecked(o.k == k);
}

void Tdimdata::Button1Click()
{
    for (const Option& o : kOptions)
        CheckBox[size_t(o.k)]->setChecked(o.standard);
}

QList<int> Tdimdata::settings() const
{
    // One code per group, 0 when none of its boxes is ticked; with the standard ticks this gives
    // {4, 7, 9}.
    QList<int> codes{0, 0, 0};
    for (const Option& o : kOptions)
        if (CheckBox[size_t(o.k)]->isChecked())
            codes[o.group] = o.k;
    return codes;
}

void Tdimdata::Button3Click()
{
    const auto id = moduleOrShow();
    if (!id)
        return;
    // The module shown must be the project's: a name that matches no row sends nothing.
    TTable* t = forms().conf_lamp->Table1;
    bool known = false;
    const int row = moduleRowByName(zoekprint->currentText());
    if (row) {
        bool ok = false;
        // Both address and group must still equal the row's values, so fields edited after picking
        // a name block the send.
        known = t->valueAtRecNo(row, t->FindField(QStringLiteral("adres"), &ok).index()).trimmed() == adnr->text().trimmed() &&
                t->valueAtRecNo(row, t->FindField(QStringLiteral("groep"), &ok).index()).trimmed() == grnr->text().trimmed();
    }
    if (!known) {
        warnNotFound();
        return;
    }
    QList<QByteArray> telegrams;
    // Each code becomes a module command split into two telegrams, in group order, so three codes
    // make six telegrams; a group without a tick still sends code 0.
    for (int code : settings()) {
        const QByteArray b = bus::ModuleCommand(code, id->adres, id->groep);
        telegrams << b.left(2) << b.mid(2, 2);
    }
    sendTelegrams(telegrams);
}

} // namespace vtl
