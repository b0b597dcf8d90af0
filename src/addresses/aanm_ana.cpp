/*
 * Builds the window that gathers an old dimmer module's group, version, general description and
 * eight channel descriptions for the module creation window held in forms().uitgang_soort. The
 * group and version boxes copy each choice the installer makes into that window straight away.
 * verClick enables channels 6 to 8 only for versions ulo_164 and ulo_165; it runs on activation
 * and after every version change. The Aanmaken button copies the description across, lets the
 * creation window create the module, and then closes both windows.
 */
#include "addresses/aanm_ana.h"

#include "core/forms.h"
#include "modules/uitgang_soort.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

Taanm_ana::Taanm_ana(QWidget* parent) : VtlForm(QStringLiteral("Aanmaken oude dimmodule"), parent)
{
    auto* lay = new QVBoxLayout(this);
    Algemeen = new QGroupBox(QStringLiteral("Algemeen"), this);
    auto* al = new QVBoxLayout(Algemeen);
    for (const char* s : {"1. Geef een groep voor de module", "2. Selecteer een versie ",
                          "3. Geef een algemene omschrijving voor de module", "4. Geef een omschrijving per kanaal"})
        al->addWidget(new QLabel(QString::fromUtf8(s), Algemeen));
    lay->addWidget(Algemeen);

    auto* grid = new QGridLayout;
    groep = new QComboBox(this);
    groep->setObjectName(QStringLiteral("groep"));
    // The groups are added in order 0..15, so an item's index equals its group number; groepChange
    // relies on this when it writes the index as the group.
    for (int g = 0; g <= 15; ++g)
        groep->addItem(QString::number(g));
    groep->setToolTip(QStringLiteral("Selecteer een groep voor de module."));
    auto* groepLabel = new QLabel(QStringLiteral("Groep"), this);
    a11y::buddy(groepLabel, groep);
    grid->addWidget(groepLabel, 0, 0);
    grid->addWidget(groep, 0, 1);

    versiebox = new QComboBox(this);
    versiebox->setObjectName(QStringLiteral("versiebox"));
    versiebox->setToolTip(QStringLiteral("Selecteer een versie voor de module"));
    auto* versieLabel = new QLabel(QStringLiteral("Versie"), this);
    a11y::buddy(versieLabel, versiebox);
    grid->addWidget(versieLabel, 1, 0);
    grid->addWidget(versiebox, 1, 1);

    mo = new QLineEdit(this);
    mo->setObjectName(QStringLiteral("mo"));
    // The 35-character limit matches the one the tooltip announces.
    mo->setMaxLength(35);
    mo->setToolTip(QStringLiteral("Geef een algemene omschrijving voor de module ( 35 karakters max)"));
    auto* moLabel = new QLabel(QStringLiteral("Omschrijving"), this);
    a11y::buddy(moLabel, mo);
    grid->addWidget(moLabel, 2, 0);
    grid->addWidget(mo, 2, 1);

    for (int i = 1; i <= 8; ++i) {
        // Each channel field starts filled with its own name, k1 to k8, so a channel left
        // untouched still has a description.
        auto* e = new QLineEdit(QStringLiteral("k%1").arg(i), this);
        e->setObjectName(QStringLiteral("k%1").arg(i));
        e->setToolTip(QStringLiteral("Geef een omschrijving voor het kanaal"));
        auto* l = new QLabel(QStringLiteral("Kanaal %1").arg(i), this);
        l->setObjectName(QStringLiteral("kanaal%1").arg(i));
        a11y::buddy(l, e);
        grid->addWidget(l, 2 + i, 0);
        grid->addWidget(e, 2 + i, 1);
        // Both arrays are filled at indices 1..8 only, and slot 0 stays null. Code that loops over
        // them has to start at 1.
        k[size_t(i)] = e;
        kanaal[size_t(i)] = l;
    }
    // The named members point to the same line edits as the array entries, so the widgets can be
    // reached either way.
    k1 = k[1], k2 = k[2], k3 = k[3], k4 = k[4], k5 = k[5], k6 = k[6], k7 = k[7], k8 = k[8];
    lay->addLayout(grid);

    ok = new QPushButton(QStringLiteral("Aanmaken"), this);
    ok->setToolTip(QStringLiteral("Maak de module aan"));
    lay->addWidget(ok);
    // This button is never shown. Its clicked signal only reruns the channel rule, the same one a
    // version change runs.
    ver = new QPushButton(QStringLiteral("ver"), this);
    ver->setVisible(false);

    // Only the installer's choices pass on to the creation window (activated), not ours.
    connect(versiebox, &QComboBox::activated, this, [this] { ui::guarded([this] { versieboxChange(); }); });
    // ui::guarded wraps each handler, so a failure inside a handler goes through that wrapper and
    // does not escape into the event loop.
    connect(groep, &QComboBox::activated, this, [this] { ui::guarded([this] { groepChange(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
    connect(ver, &QPushButton::clicked, this, [this] { ui::guarded([this] { verClick(); }); });
}

void Taanm_ana::FormActivate()
{
    // The list is cleared before it is refilled, so activating the window again does not add the
    // sixteen versions a second time.
    versiebox->clear();
    for (int v = 150; v <= 165; ++v)
        versiebox->addItem(QStringLiteral("ulo_%1").arg(v));
    // ulo_163 is the default. The verClick that follows therefore disables channels 6 to 8 until
    // an eight-channel version is picked.
    versiebox->setCurrentText(QStringLiteral("ulo_163"));
    verClick();
}

void Taanm_ana::versieboxChange()
{
    // The creation window's version box is set to the same text, so both windows agree on the
    // version before the module is created.
    forms().uitgang_soort->versiebox->setCurrentText(versiebox->currentText());
    verClick();
}

void Taanm_ana::groepChange()
{
    // The index is -1 only when the box has no current item. In that case the creation window's
    // group field is left as it was.
    if (groep->currentIndex() >= 0)
        forms().uitgang_soort->groep_veld->setText(QString::number(groep->currentIndex()));
}

void Taanm_ana::verClick()
{
    const QString v = versiebox->currentText();
    // For example, ulo_164 gives true and enables channels 6 to 8. ulo_163 or any other text gives
    // false and greys out both the fields and their labels.
    const bool eight = v == QLatin1String("ulo_164") || v == QLatin1String("ulo_165");
    for (int i = 6; i <= 8; ++i) {
        k[size_t(i)]->setEnabled(eight);
        kanaal[size_t(i)]->setEnabled(eight);
    }
}

void Taanm_ana::okClick()
{
    Tuitgang_soort* w = forms().uitgang_soort;
    // Only the general description is copied here, and the creation window's aanmakenClick then
    // does the creating.
    w->naammodule->setText(mo->text());
    w->aanmakenClick();
    // The creation window is closed before this one, after it has created the module.
    w->Close();
    Close();
}

} // namespace vtl
