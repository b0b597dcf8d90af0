// The button window's gateway button and the preset buttons of "voor_prog_box". What each writes
// is data in touch_presets.cpp; here the window checks the button, takes the undo copy, writes
// and stores the lines one by one, and starts the follow-up request.
#include "touch/touch_screen_knop.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "audio/muz_keuze.h"
#include "dbf/transaction.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "touch/touchkeuze.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

// Builds one button per entry of touch::presets() in a grid inside voor_prog_box, then adds the
// gateway button after them. The i-th preset's button is stored through the i-th pointer of
// `controls`, so the order of that list must follow the order of the preset table.
void Ttouch_screen_knop::buildPresets(QWidget* parent)
{
    auto* row = new QHBoxLayout;

    // Eight to a row: the rows fit beside the window's left column.
    constexpr int kPerRow = 8;
    voor_prog_box = new QGroupBox(parent);
    voor_prog_box->setObjectName(QStringLiteral("voor_prog_box"));
    a11y::name(voor_prog_box, QStringLiteral("Voorinstellingen"));
    {
        auto* g = new QGridLayout(voor_prog_box);
        g->setSpacing(2);
        QPushButton** controls[] = {&vptoggle,     &vpset,        &vpreset,      &SpeedButton21, &vpschakelaar,
                                    &vpdimmer,     &vptimer,      &vprolluik,    &rolgelijkaf,   &rolgelijkop,
                                    &vpdimpercent, &vpdispmuziek, &vpdisptemp,   &vpsfeer,       &vpmuziek,
                                    &vpuitgang,    &SpeedButton1, &vplogic,      &c,             &vpopen,
                                    &vpdicht,      &vpopendicht,  &SpeedButton2};
        const auto& table = touch::presets();
        int n = 0;
        for (size_t i = 0; i < table.size(); ++i) {
            const touch::Preset& p = table[i];
            auto* b = new QPushButton(QString::fromLatin1(p.caption), voor_prog_box);
            b->setObjectName(QString::fromLatin1(p.control));
            b->setToolTip(QString::fromLatin1(p.hint));
            a11y::name(b, QString::fromLatin1(p.caption));
            b->setAutoDefault(false);
            *controls[i] = b;
            // n counts the buttons already placed, giving eight columns per row: n = 9 lands in
            // row 1, column 1.
            g->addWidget(b, n / kPerRow, n % kPerRow);
            ++n;
            // The click handler keeps the table's control-name pointer. preset() looks the entry
            // up again by that name when the button is clicked.
            const char* control = p.control;
            connect(b, &QPushButton::clicked, this, [this, control] { ui::guarded([this, control] { preset(control); }); });
        }
        miscrs = new QPushButton(QStringLiteral("Misc RS232"), voor_prog_box);
        miscrs->setObjectName(QStringLiteral("miscrs"));
        miscrs->setToolTip(QString::fromLatin1(touch::gatewayButton().hint));
        a11y::name(miscrs, QStringLiteral("Misc RS232"));
        // The gateway button continues the same count, so it takes the cell right after the last
        // preset.
        g->addWidget(miscrs, n / kPerRow, n % kPerRow);
        ++n;
        connect(miscrs, &QPushButton::clicked, this, [this] { ui::guarded([this] { miscrsClick(); }); });
    }

    row->addWidget(voor_prog_box, 1);
    // The row joins the parent's layout only when that layout is a QVBoxLayout. Otherwise it is
    // left out.
    if (auto* v = qobject_cast<QVBoxLayout*>(parent->layout()))
        v->addLayout(row);
}

// ---- the button under edit -------------------------------------------------------------------------

std::optional<touch::ButtonLine> Ttouch_screen_knop::editableButton(std::array<int, touch::kButtonLines>* records)
{
    // Returns the current line when it may be edited; on refusal it shows the reason and returns
    // nullopt.
    if (!Table1->Active() || Table1->IsEmpty()) {
        ui::error(QStringLiteral("Er is geen knop gekozen.\nEr werd niets gewijzigd."));
        return std::nullopt;
    }
    // A pending edit is stored first, so the line read below holds the values the grid shows.
    if (Table1->state() != TTable::dsBrowse)
        Table1->Post();
    const auto l = touch::readButtonLine(*Table1, Table1->RecNo());
    const touch::TouchOwner o = owner();
    // The line must belong to the touch screen chosen in the window: its module name, print group
    // and print number must all equal owner().
    if (!l || !chosen() || l->naammodule != o.naam || l->printgroep != o.groep || l->printnumme != o.adres) {
        ui::error(QStringLiteral("De huidige lijn hoort niet bij touchscreen \"%1\".\nEr werd niets gewijzigd.")
                      .arg(o.naam));
        return std::nullopt;
    }
    QString why;
    // buttonRecords fills the record numbers of the button's kButtonLines lines, or sets `why` and
    // returns nothing.
    const auto recs = touch::buttonRecords(*Table1, o, *l, &why);
    if (!recs) {
        ui::error(why + QStringLiteral("\nEr werd niets gewijzigd."));
        return std::nullopt;
    }
    // A null `records` means the caller only wants the line.
    if (records)
        *records = *recs;
    return l;
}

void Ttouch_screen_knop::miscrsClick()
{
    // The gateway button goes through the same checks, undo copy and follow-up as any preset.
    runPreset(touch::gatewayButton());
}

// ---- presets -------------------------------------------------------------------------------------------

void Ttouch_screen_knop::preset(const char* control)
{
    // An unknown control name does nothing.
    if (const touch::Preset* p = touch::presetByControl(QString::fromLatin1(control)))
        runPreset(*p);
}

void Ttouch_screen_knop::runPreset(const touch::Preset& p)
{
    // Everything is checked before the undo copy: a refused preset changes nothing.
    std::array<int, touch::kButtonLines> recs{};
    const auto l = editableButton(&recs);
    if (!l)
        return;
    QString why;
    // planPreset works from the line's register and gives the lines to write, the lines to clear
    // and the line to end on.
    const auto plan = touch::planPreset(p, l->reg, &why);
    if (!plan) {
        ui::error(why + QStringLiteral("\nEr werd niets gewijzigd."));
        return;
    }
    // A failed undo copy stops the preset before anything is written.
    if (p.undoCopy && !copyButton())
        return;
    // The button's lines are one change: all of them are written, or none. A line changed in place
    // is stored with the others.
    const int current = recs[size_t(plan->current - 1)];
    // When asOneChange reports failure, the preset stops here: no edit is kept open and no
    // follow-up starts.
    if (!asOneChange(recs, [&] {
            for (const auto& w : plan->writes) {
                const int rec = recs[size_t(w.reg - 1)];
                if (Table1->RecNo() != rec)
                    Table1->setRecNo(rec);
                touch::applyLineWrite(*Table1, w.write);
                if (p.store)
                    Table1->Post();   // each line is stored before the next one is written
            }
            // Clears run after all the writes. Each one positions on its line before
            // veeglnunsafeClick empties it.
            for (int r : plan->clears) {
                Table1->setRecNo(recs[size_t(r - 1)]);
                veeglnunsafeClick();
            }
            // The table ends on the plan's current line, so the grid shows that line after the
            // change.
            if (Table1->RecNo() != current)
                Table1->setRecNo(current);
        }))
        return;
    // keepOpen leaves the current line in edit state for the follow-up or the user.
    if (p.keepOpen)
        Table1->Edit();

    switch (p.followUp) {
    case touch::PresetFollowUp::Picker:
        forms().kiesuitgang->request(p.code, QString::fromLatin1(p.soort));
        break;
    case touch::PresetFollowUp::Music: {
        // The music window, when it exists, gets this size before the follow-up opens it.
        if (Tmuz_keuze* m = forms().muz_keuze)
            m->resize(157, 343);
        // The follow-up carries Table1 and its owner kind, so the picker writes its choice back
        // into this table.
        PickerFollowUp f;
        f.kind = FollowUpKind::Music;
        f.value = p.code;
        f.table = Table1;
        f.owner = OwnerTable::KnopTouch;
        forms().kiesuitgang->followUp(f);
        break;
    }
    case touch::PresetFollowUp::ModuleButton:
        moduleknopClick();
        break;
    case touch::PresetFollowUp::None:
        break;
    }
}

} // namespace vtl
