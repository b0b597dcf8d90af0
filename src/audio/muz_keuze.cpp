#include "audio/muz_keuze.h"

#include "app/forms.h"
#include "moduledialogs/qor.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

Tmuz_keuze::Tmuz_keuze(QWidget* parent) : VtlForm(QStringLiteral("Display keuze"), parent)
{
    auto* lay = new QVBoxLayout(this);
    auto add = [this, lay](const QString& caption, void (Tmuz_keuze::*h)()) {
        auto* b = new QPushButton(caption, this);
        lay->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        return b;
    };
    kan1 = add(QStringLiteral("Kanaal 1"), &Tmuz_keuze::kan1Click);
    kan2 = add(QStringLiteral("Kanaal 2"), &Tmuz_keuze::kan2Click);
    kan3 = add(QStringLiteral("Kanaal 3"), &Tmuz_keuze::kan3Click);
    kan4 = add(QStringLiteral("Kanaal 4"), &Tmuz_keuze::kan4Click);
    uitschak = add(QStringLiteral("Uitschakelen"), &Tmuz_keuze::uitschakClick);
    volop = add(QStringLiteral("Volume op"), &Tmuz_keuze::volopClick);
    volaf = add(QStringLiteral("Volume af"), &Tmuz_keuze::volafClick);
    annuleer = add(QStringLiteral("Annuleer"), &Tmuz_keuze::annuleerClick);
    Muziekdisplay = new QCheckBox(QStringLiteral("Muziekdisplay"), this);
    Thermostaatdisplay = new QCheckBox(QStringLiteral("Thermostaatdisplay"), this);
    lay->addWidget(Muziekdisplay);
    lay->addWidget(Thermostaatdisplay);
}

void Tmuz_keuze::FormActivate()
{
    // The small layout: the left column only; a thermostat display has no volume.
    Muziekdisplay->setVisible(false);
    Thermostaatdisplay->setVisible(false);
    volop->setVisible(muzcode != 13);
    volaf->setVisible(muzcode != 13);
    resize(157, 343);
}

void Tmuz_keuze::command(int button)
{
    if (muzcode >= 13 && muzcode <= 15 && forms().QOR) {
        if (muzcode == 13 && button >= 5)
            return;   // no volume on a thermostat display
        forms().QOR->musicChoice(muzcode, button);
    }
    Close();
}

} // namespace vtl
