/*
 * Runs the dialog that changes a module's address, group, description or version, and that couples
 * a module with a partner module. FormActivate fills the edits from the module's stored old values
 * and refills the partner and version lists. Each edit's change handler then locks the other kinds
 * of edit and sets alleenreorg, which reprogClick reads to choose a route. Every route goes
 * through carryOut: check validates the fields and that the new place is free, readdress::plan
 * builds and prepares the table patches, the telegrams are sent, and only then is the change
 * committed and the form closed. koppelClick writes the partner link both ways in outputs.dbf as a
 * separate change set.
 */
#include "modules/reprog_output.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/room.h"
#include "core/shared.h"
#include "modules/versie_ref.h"
#include "dbf/tablechange.h"
#include "modules/readdress.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

using readdress::plain;

namespace {

// Reads one field of one record by name. A table without that field gives empty text, so lookups
// on optional columns simply fail to match.
QString field(TTable* t, int rec, const char* name)
{
    bool found = false;
    const TField f = t->FindField(QLatin1String(name), &found);
    return found ? t->valueAtRecNo(rec, f.index()) : QString();
}

TTable* outputs()
{
    // outputs.dbf as held by the conf_lamp form. It is used without a null check, so that form
    // must exist.
    return forms().conf_lamp->Table1;
}

// The first live record of `t` for which `pred` holds; 0 when none.
template <typename Pred>
int findRecord(TTable* t, Pred pred, bool last = false)
{
    // With `last` set, the loop runs to the end and the highest matching record is returned. A
    // missing or closed table gives 0, like no match.
    if (!t || !t->Active())
        return 0;
    int hit = 0;
    const int n = t->PhysicalCount();
    for (int rec = 1; rec <= n; ++rec) {
        if (t->isDeletedRecNo(rec) || !pred(rec))
            continue;
        hit = rec;
        if (!last)
            break;
    }
    return hit;
}

// The room of the module's picture.
constexpr QSize kPicture(160, 120);

} // namespace

// Builds every control up front, including the hidden ones. Later handlers only change visibility,
// enabled state and text.
Treprog_output::Treprog_output(QWidget* parent) : VtlForm(QStringLiteral("Wijzige een module of een adres"), parent)
{
    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    // Each menu action runs its handler inside ui::guarded, like every button below.
    auto item = [this](QMenu* menu, const QString& text, const QKeySequence& key, void (Treprog_output::*h)()) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        return a;
    };
    QMenu* opties = MainMenu1->addMenu(QStringLiteral("Opties"));
    Afsluiten1 = item(opties, QStringLiteral("Afsluiten"), {}, &Treprog_output::Afsluiten1Click);
    QMenu* help = MainMenu1->addMenu(QStringLiteral("Help"));
    help1 = item(help, QStringLiteral("Help"), QKeySequence(Qt::Key_F1), &Treprog_output::help1Click);
    Helpversiekiezen1 = item(help, QStringLiteral("Help versie kiezen"), {}, &Treprog_output::Helpversiekiezen1Click);
    Expertmode = item(help, QStringLiteral("Expertmode aan"), QKeySequence(Qt::Key_F12), &Treprog_output::ExpertmodeClick);
    Expertmode->setCheckable(true);
    // The handler sets the check mark itself.
    disconnect(Expertmode, &QAction::triggered, this, nullptr);
    connect(Expertmode, &QAction::triggered, this, [this] {
        Expertmode->setChecked(!Expertmode->isChecked());   // undo Qt's own toggle
        // Qt has already flipped the check mark, the lambda flips it back, and ExpertmodeClick
        // flips it once more. The net result is one toggle, and ExpertmodeClick sees the new
        // state.
        ui::guarded([this] { ExpertmodeClick(); });
    });

    auto* box = new QGroupBox(QStringLiteral("Adres wijzigen"), this);
    auto* form = new QFormLayout(box);
    auto edit = [&](const QString& label, QLineEdit*& e, const QString& hint = {}) {
        e = new QLineEdit(box);
        if (!hint.isEmpty())
            e->setToolTip(hint);
        auto* l = new QLabel(label, box);
        a11y::buddy(l, e);
        form->addRow(l, e);
    };
    edit(QStringLiteral("Huidig adres"), oud_adres);
    edit(QStringLiteral("Huidige groep"), Oud_groep);
    edit(QStringLiteral("Nieuw adres"), new_adres, QStringLiteral("Geef het nieuwe adres (0-254)"));
    edit(QStringLiteral("Nieuwe groep"), New_groep, QStringLiteral("Geef de nieuwe groep (0-16)"));
    edit(QStringLiteral("Geef een nieuwe omschrijving"), omschrijving);
    // Input is limited to digits in 0..255 for addresses and 0..15 for groups. check() still
    // enforces the tighter telegram limit of 254.
    for (QLineEdit* e : {oud_adres, new_adres})
        numfield::digits(e, 0, 255);
    for (QLineEdit* e : {Oud_groep, New_groep})
        numfield::digits(e, 0, 15);
    versie = new QComboBox(box);
    makeEditable(versie);
    {
        auto* l = new QLabel(QStringLiteral("Geef een nieuwe versie"), box);
        a11y::buddy(l, versie);
        form->addRow(l, versie);
    }
    // versieref holds the programming method (0, 1 or 2) looked up for the chosen version. It is
    // read-only, and versierefChange reacts to its text.
    versieref = new QLineEdit(box);
    versieref->setEnabled(false);
    a11y::name(versieref, QStringLiteral("Programmeermethode"));
    form->addRow(versieref);
    // Edit1 holds the number added to the new group in the telegram ("high"). check() bounds it so
    // that high plus group stays within 255.
    Edit1 = new QLineEdit(box);
    Edit1->setToolTip(QStringLiteral("176 invullen voor de nieuwste modules"));
    a11y::name(Edit1, QStringLiteral("Groepsoptelling"));
    numfield::digits(Edit1, 0, 255);
    form->addRow(Edit1);
    // The address beside the partner coupling and the picture: with every box a version, F12
    // and "Standaardadressen" can show, the window stays within a laptop's screen.
    auto* top = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    top->addWidget(box, 1, Qt::AlignTop);
    top->addLayout(side, 1);
    lay->addLayout(top);

    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const QString& caption, void (Treprog_output::*h)(), const QString& hint = {}) {
        b = new QPushButton(caption, this);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        buttons->addWidget(b);
    };
    // Handlers that return bool are wired the same way as the others. The result is ignored when a
    // button is clicked.
    auto boolButton = [&](QPushButton*& b, const QString& caption, bool (Treprog_output::*h)()) {
        b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        buttons->addWidget(b);
    };
    button(reprog, QStringLiteral("Voer de wijziging uit"), &Treprog_output::reprogClick,
           QStringLiteral("Bevestig de wijzigingen."));
    boolButton(Reorg, QStringLiteral("Reorg dbf"), &Treprog_output::reorgClick);
    boolButton(prog, QStringLiteral("15-program2"), &Treprog_output::progClick);
    boolButton(proginp, QStringLiteral("15-program1"), &Treprog_output::proginpClick);
    boolButton(prog_reorg, QStringLiteral("Pr+reorg 2"), &Treprog_output::prog_reorgClick);
    boolButton(proginp_reorg, QStringLiteral("Pr+reorg 1"), &Treprog_output::proginp_reorgClick);
    button(multiio, QStringLiteral("Multi I/O"), &Treprog_output::multiioClick,
           QStringLiteral("Gebruik deze knop als je meerdere modules in deze installatie tegelijk wil opstarten. "
                          "Lees dit eerst na in de handleiding alvorens te beginnen"));
    // Cold reset has no visible button; reprogClick calls its handler after a successful method-1
    // reprogramming.
    button(kresetoud, QStringLiteral("Koude Reset Oud"), &Treprog_output::kresetoudClick);
    kresetoud->setVisible(false);
    lay->addLayout(buttons);

    koppeling = new QGroupBox(QStringLiteral("Koppeling met andere trivomaxel voor rolluiken en gordijnen"), this);
    auto* kl = new QFormLayout(koppeling);
    dr2 = new QComboBox(koppeling);
    makeEditable(dr2);
    gr = new QLineEdit(koppeling);
    ad = new QLineEdit(koppeling);
    gr->setEnabled(false);
    ad->setEnabled(false);
    numfield::digits(gr, 0, 15);
    numfield::digits(ad, 0, 255);
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"Partnermodule", dr2}, {"Groep partner", gr}, {"Adres partner", ad}}) {
        auto* l = new QLabel(QLatin1String(text), koppeling);
        a11y::buddy(l, w);
        kl->addRow(l, w);
    }
    koppel = new QPushButton(QStringLiteral("Voer de koppeling uit"), koppeling);
    kl->addRow(koppel);
    connect(koppel, &QPushButton::clicked, this, [this] { ui::guarded([this] { koppelClick(); }); });
    // `activated` fires only on a user's choice, not when code sets the index, so FormActivate's
    // reset of the list does not fill gr/ad.
    connect(dr2, qOverload<int>(&QComboBox::activated), this, [this] { ui::guarded([this] { dr2Change(); }); });
    side->addWidget(koppeling);

    Label2 = new QLabel(QStringLiteral("Standaardadressen wijzigen..."), this);
    Label2->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lay->addWidget(Label2);
    auto* label2Button = new QPushButton(QStringLiteral("Standaardadressen"), this);
    label2Button->setFlat(true);
    connect(label2Button, &QPushButton::clicked, this, [this] { ui::guarded([this] { Label2Click(); }); });
    lay->addWidget(label2Button);

    GroupBox1 = new QGroupBox(QStringLiteral("Standaardadressen nieuwe modules"), this);
    GroupBox2 = new QGroupBox(QStringLiteral("Standaardadressen voor oude modules"), this);
    auto* g1 = new QGridLayout(GroupBox1);
    auto* g2 = new QGridLayout(GroupBox2);
    // Buttons fill a four-column grid in order. For example, the fifth button (count 4) lands at
    // row 1, column 0.
    auto fb = [&](QGroupBox* g, QGridLayout* gl, QPushButton*& b, const QString& caption, void (Treprog_output::*h)(),
                  const QString& hint = {}) {
        b = new QPushButton(caption, g);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        gl->addWidget(b, gl->count() / 4, gl->count() % 4);
    };
    fb(GroupBox1, g1, FEV1, QStringLiteral("FEV1"), &Treprog_output::FEV1Click, QStringLiteral("Lichtsensor FEV"));
    fb(GroupBox1, g1, HOL5T1, QStringLiteral("HOL5T1"), &Treprog_output::HOL5T1Click, QStringLiteral("Dimmodule HOL5T"));
    fb(GroupBox1, g1, GUX1, QStringLiteral("GUX"), &Treprog_output::GUX1Click);
    fb(GroupBox1, g1, joq, QStringLiteral("JOQ"), &Treprog_output::joqClick);
    fb(GroupBox1, g1, codeklavier, QStringLiteral("ZIV"), &Treprog_output::codeklavierClick);
    fb(GroupBox1, g1, Oxl, QStringLiteral("OXL"), &Treprog_output::OxlClick);
    fb(GroupBox1, g1, haz, QStringLiteral("HAZ"), &Treprog_output::hazClick);
    fb(GroupBox1, g1, qyd, QStringLiteral("QYD"), &Treprog_output::qydClick);
    fb(GroupBox1, g1, ASND, QStringLiteral("UFR "), &Treprog_output::ASNDClick);
    fb(GroupBox1, g1, qorm, QStringLiteral("QOR"), &Treprog_output::qormClick);
    fb(GroupBox2, g2, trivomaxel, QStringLiteral("Trivomaxel"), &Treprog_output::trivomaxelClick);
    fb(GroupBox2, g2, dk, QStringLiteral("Drukknop"), &Treprog_output::dkClick, QStringLiteral("drukknop print"));
    // These buttons only take their place in the grid; no handler is connected to them.
    for (const char* c : {"Infrarood", "Muziek Disp", "Muziekversterker", "Thermostaat", "Touchscreen", "Klok Disp", "Temp Disp"}) {
        auto* b = new QPushButton(QLatin1String(c), GroupBox2);
        g2->addWidget(b, g2->count() / 4, g2->count() % 4);
    }
    GroupBox1->setVisible(false);
    GroupBox2->setVisible(false);
    // Side by side: with both shown (expert mode) the window stays within a laptop's screen.
    auto* standaard = new QHBoxLayout;
    standaard->addWidget(GroupBox1);
    standaard->addWidget(GroupBox2);
    lay->addLayout(standaard);

    Label1 = new QLabel(this);
    Label1->setVisible(false);
    lay->addWidget(Label1);
    GroupBox3 = new QGroupBox(QStringLiteral("Afbeelding"), this);
    auto* g3 = new QVBoxLayout(GroupBox3);
    Image = new QLabel(GroupBox3);
    a11y::name(Image, QStringLiteral("Afbeelding van de module"));
    standtek = new QCheckBox(QStringLiteral("Gebruik standaard tekening"), GroupBox3);
    // A room of its own for the picture: a module's picture is shrunk into it, it never
    // resizes the window.
    Image->setFixedSize(kPicture);
    Image->setAlignment(Qt::AlignCenter);
    g3->addWidget(Image);
    g3->addWidget(standtek);
    side->addWidget(GroupBox3);
    side->addStretch(1);

    // Setting a text from code runs the change handler as typing does.
    auto onText = [this](QLineEdit* e, void (Treprog_output::*h)()) {
        connect(e, &QLineEdit::textChanged, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    onText(omschrijving, &Treprog_output::omschrijvingChange);
    onText(oud_adres, &Treprog_output::oud_adresChange);
    onText(Oud_groep, &Treprog_output::Oud_groepChange);
    onText(new_adres, &Treprog_output::new_adresChange);
    onText(New_groep, &Treprog_output::New_groepChange);
    onText(versieref, &Treprog_output::versierefChange);
    // currentTextChanged also fires on typed text in the editable combo, so typing a version runs
    // versieChange.
    connect(versie, &QComboBox::currentTextChanged, this, [this] { ui::guarded([this] { versieChange(); }); });

    // These start hidden. Expert mode, the version or the method text decide when they appear.
    for (QWidget* w : std::initializer_list<QWidget*>{Reorg, prog, proginp, prog_reorg, proginp_reorg, multiio, Edit1, versieref})
        w->setVisible(false);
    // The window opens with the room of everything a version, F12 and "Standaardadressen" show:
    // none of them resizes the window or moves a control.
    room::keep({Reorg, prog, proginp, prog_reorg, proginp_reorg, multiio, Edit1, versieref, koppeling, GroupBox1,
                GroupBox2, Label1});
}

bool Treprog_output::expert() const
{
    return Expertmode->isChecked();
}

// The indices are rows of shared().versienamen, checked inclusively in each range. An empty
// version never matches, even when a row in range is empty.
bool Treprog_output::isVersionRow(const QString& v, std::initializer_list<std::pair<int, int>> rows) const
{
    if (v.isEmpty())
        return false;
    const auto& names = shared().versienamen;
    for (auto [from, to] : rows)
        for (int i = from; i <= to; ++i)
            if (names[size_t(i)] == v)
                return true;
    return false;
}

bool Treprog_output::touchscreen() const
{
    // The stored old version or the chosen one decides, so moving to or from a touch screen both
    // count.
    return isVersionRow(oudeversie, {{95, 100}, {180, 189}}) || isVersionRow(versie->currentText(), {{95, 100}, {180, 189}});
}

// Called each time the dialog becomes active. It resets the edits from
// oudadres/oudgroep/oudenaam/oudeversie. Because setText runs the change handlers, the enabled
// state is restored at the end.
void Treprog_output::FormActivate()
{
    Tproout* p = forms().proout;
    TTable* out = outputs();
    p->DBGrid1->setVisible(false);
    // The overview's current record is remembered so that koppelClick can return the grid to it.
    if (out->Active())
        p->terugrecord = out->RecNo();
    alleenreorg = 0;
    oud_adres->setText(oudadres);
    new_adres->setText(oudadres);
    Oud_groep->setText(oudgroep);
    New_groep->setText(oudgroep);
    omschrijving->setText(oudenaam);
    versie->setCurrentText(oudeversie);

    // Partner list.
    dr2->clear();
    // Each entry has the form "group,  address,  name" for rows whose version starts with Y_1.
    // dr2Change rebuilds the same string to find the chosen row.
    QStringList partners;
    if (out->Active()) {
        const int n = out->PhysicalCount();
        for (int rec = 1; rec <= n; ++rec)
            if (!out->isDeletedRecNo(rec) && field(out, rec, "Versie").startsWith(QLatin1String("Y_1")))
                partners << plain(field(out, rec, "Groep")) + QStringLiteral(",  ") + plain(field(out, rec, "Adres")) +
                                QStringLiteral(",  ") + field(out, rec, "Naammodule");
    }
    dr2->addItems(partners);
    gr->clear();
    ad->clear();
    dr2->setCurrentIndex(-1);
    dr2->setEditText(QString());
    // This looks for the row whose rubriek9/rubriek10 point at this module's old address and
    // group, and shows it as the current partner.
    const int partner = findRecord(out, [&](int rec) {
        const QString r9 = field(out, rec, "rubriek9").trimmed(), r10 = field(out, rec, "rubriek10").trimmed();
        return !r9.isEmpty() && !r10.isEmpty() && plain(r9) == plain(oudadres) && plain(r10) == plain(oudgroep);
    });
    if (partner) {
        gr->setText(plain(field(out, partner, "Groep")));
        ad->setText(plain(field(out, partner, "Adres")));
        dr2->setEditText(field(out, partner, "Naammodule"));
    }

    // Version list: the versions that may be chosen for a change.
    QStringList versions;
    TTable* vt = forms().versie_ref->Table1;
    try {
        // The version table is opened from the program folder if needed. Only versions with
        // outlijst 1 or 2 are offered.
        if (!vt->Active()) {
            vt->DatabaseName = shared().programmamap;
            vt->Open();
        }
        const int n = vt->PhysicalCount();
        for (int rec = 1; rec <= n; ++rec) {
            if (vt->isDeletedRecNo(rec))
                continue;
            const QString o = plain(field(vt, rec, "outlijst"));
            if (o == QLatin1String("1") || o == QLatin1String("2"))
                versions << field(vt, rec, "versienaam");
        }
    } catch (const DbfError&) {
        // Without the version table the list stays empty; the version can still be typed.
    }
    {
        // Signals are blocked so that clearing and refilling the list does not run versieChange
        // with a passing empty text.
        const QSignalBlocker block(versie);
        versie->clear();
        versie->addItems(versions);
        versie->setCurrentIndex(-1);
        versie->setEditText(oudeversie);
    }

    oud_adres->setText(oudadres);
    Oud_groep->setText(oudgroep);
    omschrijving->setText(oudenaam);
    // Called directly so that the method, the partner box and the buttons follow the old version.
    // This leaves alleenreorg at 1 until an edit's handler resets it.
    versieChange();
    versierefChange();

    // The last live row at the old place with the old name supplies the picture path in rubriek8.
    const int pic = findRecord(
        out,
        [&](int rec) {
            return plain(field(out, rec, "Adres")) == plain(oud_adres->text()) &&
                   plain(field(out, rec, "Groep")) == plain(Oud_groep->text()) &&
                   field(out, rec, "Naammodule") == omschrijving->text();
        },
        true);
    Image->clear();
    if (pic) {
        const QString file = field(out, pic, "rubriek8");
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            const QPixmap pm(file);
            // Only larger pictures are scaled down, keeping their shape. For example, 320x240
            // becomes 160x120, while 100x80 is shown as it is.
            Image->setPixmap(pm.width() > kPicture.width() || pm.height() > kPicture.height()
                                 ? pm.scaled(kPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 : pm);
        }
    }

    p->DBGrid1->setVisible(true);
    Label1->setText(terugsoort);
    // Re-enables the edits that the change handlers, run by the setText calls above, have locked.
    for (QWidget* w : std::initializer_list<QWidget*>{New_groep, new_adres, omschrijving, versie})
        w->setEnabled(true);
    omschrijving->setFocus();
}

// Changing the description alone means only the tables change. The new place and the version are
// locked, and reprogClick takes the reorganise-only route.
void Treprog_output::omschrijvingChange()
{
    New_groep->setEnabled(false);
    new_adres->setEnabled(false);
    versie->setEnabled(false);
    alleenreorg = 1;
}

// Editing an address or group locks the description and version, and selects a route that
// reprograms the module.
void Treprog_output::addressEdited()
{
    omschrijving->setEnabled(false);
    versie->setEnabled(false);
    alleenreorg = 0;
}

// A version change also locks the other edits and counts as reorganise-only. The method from
// versie_ref's "reprog" field goes into versieref, whose own handler then runs.
void Treprog_output::versieChange()
{
    New_groep->setEnabled(false);
    new_adres->setEnabled(false);
    omschrijving->setEnabled(false);
    alleenreorg = 1;
    const QString v = versie->currentText();
    TTable* vt = forms().versie_ref->Table1;
    if (vt->Active()) {
        const int rec = findRecord(vt, [&](int r) { return field(vt, r, "versienaam") == v; });
        if (rec)
            versieref->setText(field(vt, rec, "reprog").trimmed());
    }
    // The partner box shows only for Y_ versions, and Multi I/O only for QOR versions or version
    // rows 123 to 130.
    koppeling->setVisible(v.startsWith(QLatin1String("Y_")));
    multiio->setVisible(v.startsWith(QLatin1String("QOR")) || isVersionRow(v, {{123, 130}}));
    // FEV and HOL versions always use method 2, overriding the table's value.
    if (v.startsWith(QLatin1String("FEV")) || v.startsWith(QLatin1String("HOL")))
        versieref->setText(QStringLiteral("2"));
}

// Picks the default button and the group offset in Edit1 from the method: "2" gives prog_reorg and
// 176, "1" gives proginp_reorg and 0, "0" gives Reorg alone.
void Treprog_output::versierefChange()
{
    const QString m = versieref->text();
    if (m == QLatin1String("2")) {
        prog_reorg->setVisible(true);
        prog_reorg->setDefault(true);
        Reorg->setDefault(false);
        proginp_reorg->setDefault(false);
        proginp_reorg->setVisible(false);
        Edit1->setText(QStringLiteral("176"));
    }
    if (m == QLatin1String("1")) {
        prog_reorg->setVisible(false);
        prog_reorg->setDefault(false);
        proginp_reorg->setVisible(true);
        proginp_reorg->setDefault(true);
        Reorg->setDefault(false);
        Edit1->setText(QStringLiteral("0"));
    }
    if (m == QLatin1String("0")) {
        for (QPushButton* b : {prog_reorg, proginp_reorg, prog, proginp})
            b->setVisible(false);
        Reorg->setDefault(true);
        prog_reorg->setDefault(false);
        proginp_reorg->setDefault(false);
    }
    // With no version chosen, no button is the default and neither program button shows.
    if (versie->currentText().isEmpty()) {
        for (QPushButton* b : {Reorg, prog_reorg, proginp_reorg})
            b->setDefault(false);
        prog_reorg->setVisible(false);
        proginp_reorg->setVisible(false);
    }
    if (isVersionRow(versie->currentText(), {{9, 34}}))
        Edit1->setText(QStringLiteral("0"));
    // Expert mode has the last word: outside it, these buttons and the new-module box are hidden
    // whatever the method chose above.
    const bool on = expert();
    for (QWidget* w : std::initializer_list<QWidget*>{Reorg, prog_reorg, proginp_reorg, prog, proginp, GroupBox1})
        w->setVisible(on);
}

// Warns about and rejects the first bad value, in this order: addresses, groups, description,
// offset, free place. Only on success are the numbers returned.
std::optional<Treprog_output::Values> Treprog_output::check(bool telegram, std::optional<int> high)
{
    // A telegram carries the address in one byte and the highest value is not used, so sending
    // limits addresses to 254, while a reorganisation alone allows 255.
    const int maxAdres = telegram ? 254 : 255;
    const QString adresMsg = QStringLiteral("Het adres moet tussen 0 en %1 liggen.").arg(maxAdres);
    const QString groepMsg = QStringLiteral("De groep moet tussen 0 en 15 liggen.");
    Values v{};
    for (auto [e, out] : {std::pair<QLineEdit*, int*>{oud_adres, &v.oudAdres}, {new_adres, &v.newAdres}}) {
        const auto n = readdress::wholeNumber(e->text());
        if (!n || *n < 0 || *n > maxAdres) {
            ui::warning(adresMsg, ui::Ok);
            return std::nullopt;
        }
        *out = *n;
    }
    for (auto [e, out] : {std::pair<QLineEdit*, int*>{Oud_groep, &v.oudGroep}, {New_groep, &v.newGroep}}) {
        const auto n = readdress::wholeNumber(e->text());
        if (!n || *n < 0 || *n > 15) {
            ui::warning(groepMsg, ui::Ok);
            return std::nullopt;
        }
        *out = *n;
    }
    // The description must be 1 to 35 characters. This is counted in QString units, before cut()
    // trims it to a field's width.
    const int len = int(omschrijving->text().size());
    if (len < 1 || len > 35) {
        ui::warning(QStringLiteral("Geef een omschrijving van 1 tot 35 karakters."), ui::Ok);
        return std::nullopt;
    }
    v.high = 0;
    // Without an offset, high stays 0. With one, high plus the new group must fit a byte: new
    // group 3 allows 0 to 252. A click passing -1 for an empty Edit1 fails here.
    if (high) {
        v.high = *high;
        if (v.high < 0 || v.high + v.newGroep > 255) {
            ui::warning(QStringLiteral("Het getal bij de groep moet tussen 0 en %1 liggen.").arg(255 - v.newGroep), ui::Ok);
            return std::nullopt;
        }
    }
    const bool moved = v.newAdres != v.oudAdres || v.newGroep != v.oudGroep;
    if (moved) {
        // Own rows are recognised by the stored old name, group and address, not by the edited old
        // fields. An unparsable stored value becomes -1, which matches no row.
        const auto rg = readdress::wholeNumber(oudgroep), ra = readdress::wholeNumber(oudadres);
        if (readdress::placeTaken(outputs(), oudenaam, rg.value_or(-1), ra.value_or(-1), v.newGroep, v.newAdres,
                                  touchscreen())) {
            ui::warning(QStringLiteral("Adres reeds in gebruik"), ui::Ok);
            return std::nullopt;
        }
    }
    return v;
}

// Each telegram is placed in the shared send buffer and sent before the next one, in list order.
void Treprog_output::send(const QList<QByteArray>& telegrams)
{
    Shared* m = &shared();
    for (const QByteArray& t : telegrams) {
        m->zendbuffer = t;
        m->SendrClick();
    }
}

// The order is fixed: validate, plan and prepare the tables, send telegrams, then commit. A table
// error found while planning therefore stops everything before any telegram goes out.
bool Treprog_output::carryOut(bool telegram, std::optional<int> high, bool inputPrint, bool reorganise)
{
    const auto v = check(telegram, high);
    if (!v)
        return false;

    TableChangeSet change;
    if (reorganise) {
        const auto& names = shared().versienamen;
        readdress::Request r;
        r.oudenaam = oudenaam;
        // The request carries the checked numbers in plain decimal, so plan() compares them the
        // same way it compares the table fields.
        r.oudgroep = QString::number(v->oudGroep);
        r.oudadres = QString::number(v->oudAdres);
        r.naam = omschrijving->text();
        r.groep = QString::number(v->newGroep);
        r.adres = QString::number(v->newAdres);
        r.versie = versie->currentText();
        r.touchscreen = touchscreen();
        // Version rows 199 and 200 replace the default display and screen version names when they
        // are filled.
        if (!names[199].isEmpty())
            r.tdispVersie = names[199];
        if (!names[200].isEmpty())
            r.tscreenVersie = names[200];
        // Everything is checked and converted before the first telegram.
        try {
            readdress::plan(ProjectTables::fromForms(), r, change);
            change.check();
            change.prepare();
        } catch (const DbfError& e) {
            ui::error(e.message() + QStringLiteral("\nEr werd niets gewijzigd."));
            return false;
        }
    }
    if (telegram) {
        send(inputPrint ? readdress::readdressInputPrintSeq(v->oudAdres, v->oudGroep, v->newAdres, v->newGroep, v->high)
                        : readdress::readdressSeq(v->oudAdres, v->oudGroep, v->newAdres, v->newGroep, v->high));
    }
    // Programming without reorganising closes the dialog here. No table is touched.
    if (!reorganise) {
        returnStep(true);
        Close();
        return true;
    }
    try {
        change.commit();
    } catch (const DbfError& e) {
        ui::error(e.message() + QStringLiteral("\nDe tabellen werden niet gewijzigd."));
        return false;
    }
    // The bus monitor names the module at its new place, and no longer at its old one.
    forms().proout->adresgeheugenBijwerken();
    returnStep(false);
    Close();
    if (versie->currentText() != oudeversie)
        ui::warning(QStringLiteral("De versie is aangepast. Stuur de nieuwe parameters naar de module indien nodig"), ui::Ok);
    return true;
}

bool Treprog_output::reorgClick()
{
    return carryOut(false, std::nullopt, false, true);
}

bool Treprog_output::prog_reorgClick()
{
    const auto high = readdress::wholeNumber(Edit1->text());
    // An empty or non-numeric Edit1 becomes -1, which check() rejects with its warning.
    return carryOut(true, high.value_or(-1), false, true);
}

bool Treprog_output::proginp_reorgClick()
{
    const auto high = readdress::wholeNumber(Edit1->text());
    return carryOut(true, high.value_or(-1), true, true);
}

bool Treprog_output::progClick()
{
    // Sends with a fixed offset of 0xB0 and leaves the tables unchanged.
    return carryOut(true, 0xB0, false, false);
}

bool Treprog_output::proginpClick()
{
    return carryOut(true, 0xB0, true, false);
}

// The route is chosen in priority order: reorganise-only, method 2, method 1 (followed by a cold
// reset only when it succeeded), then "Hul" versions reorganised only. If none applies, a warning
// is shown. alleenreorg is always reset afterwards.
void Treprog_output::reprogClick()
{
    bool done = false;
    if (alleenreorg == 1) {
        reorgClick();
        done = true;
    } else if (versieref->text() == QLatin1String("2")) {
        prog_reorgClick();
        done = true;
    } else if (versieref->text() == QLatin1String("1")) {
        if (proginp_reorgClick())
            kresetoudClick();
        done = true;
    }
    if (!done && versie->currentText().startsWith(QLatin1String("Hul"))) {
        reorgClick();
        done = true;
    }
    if (!done)
        ui::warning(QStringLiteral("Voor deze versie kan het adres niet via de bus gewijzigd worden."), ui::Ok);
    alleenreorg = 0;
}

void Treprog_output::kresetoudClick()
{
    // The reset is sent only for version rows 79-82, 90-91 and 102-116, and only with a valid old
    // address and group. Otherwise the method returns silently.
    if (!isVersionRow(versie->currentText(), {{79, 82}, {90, 91}, {102, 116}}))
        return;
    const auto a = readdress::wholeNumber(oud_adres->text());
    const auto g = readdress::wholeNumber(Oud_groep->text());
    if (!a || !g || *a < 0 || *a > 254 || *g < 0 || *g > 15)
        return;
    ui::messageDlg(QStringLiteral("Deze module vereist een herstart met de nieuwe gegevens.\n"
                                  "Hiervoor voeren we een Reboot van de module uit."),
                   ui::Kind::Warning, ui::Ok);
    // The reset is addressed with the old address and group from the edits.
    send(readdress::coldResetSeq(*a, *g));
}

void Treprog_output::multiioClick()
{
    const auto a = readdress::wholeNumber(oud_adres->text());
    const auto g = readdress::wholeNumber(Oud_groep->text());
    if (!a || *a < 0 || *a > 254) {
        ui::warning(QStringLiteral("Het adres moet tussen 0 en 254 liggen."), ui::Ok);
        return;
    }
    if (!g || *g < 0 || *g > 15) {
        ui::warning(QStringLiteral("De groep moet tussen 0 en 15 liggen."), ui::Ok);
        return;
    }
    // Versions that multiIoSeq does not know give an empty list, so nothing is sent.
    send(readdress::multiIoSeq(versie->currentText(), *a, *g));
}

void Treprog_output::dr2Change()
{
    TTable* out = outputs();
    const QString chosen = dr2->currentText();
    // The partner row is found by rebuilding the list text of each row and taking the last exact
    // match.
    const int rec = findRecord(
        out,
        [&](int r) {
            return plain(field(out, r, "Groep")) + QStringLiteral(",  ") + plain(field(out, r, "Adres")) +
                       QStringLiteral(",  ") + field(out, r, "Naammodule") ==
                   chosen;
        },
        true);
    if (!rec)
        return;
    ad->setText(plain(field(out, rec, "Adres")));
    gr->setText(plain(field(out, rec, "Groep")));
}

// The partner link is written both ways. Rows at the partner's place get this module's new address
// and group, and rows at the module's new place get the partner's. For example, partner 5/1 and
// new 20/2 give rows at 5/1 the values 20,2 and rows at 20/2 the values 5,1.
void Treprog_output::koppelClick()
{
    TTable* out = outputs();
    const auto pa = readdress::wholeNumber(ad->text()), pg = readdress::wholeNumber(gr->text());
    const auto na = readdress::wholeNumber(new_adres->text()), ng = readdress::wholeNumber(New_groep->text());
    if (!pa || !na || *pa < 0 || *pa > 255 || *na < 0 || *na > 255) {
        ui::warning(QStringLiteral("Het adres moet tussen 0 en 255 liggen."), ui::Ok);
        return;
    }
    if (!pg || !ng || *pg < 0 || *pg > 15 || *ng < 0 || *ng > 15) {
        ui::warning(QStringLiteral("De groep moet tussen 0 en 15 liggen."), ui::Ok);
        return;
    }
    TableChangeSet change;
    const int n = out->PhysicalCount();
    for (int rec = 1; rec <= n; ++rec) {
        if (out->isDeletedRecNo(rec))
            continue;
        // A non-numeric address or group reads as 0 here.
        const int a = plain(field(out, rec, "Adres")).toInt(), g = plain(field(out, rec, "Groep")).toInt();
        if (a == *pa && g == *pg) {
            change.set(out, rec, QStringLiteral("rubriek9"), QString::number(*na));
            change.set(out, rec, QStringLiteral("rubriek10"), QString::number(*ng));
        }
        if (a == *na && g == *ng) {
            change.set(out, rec, QStringLiteral("rubriek9"), QString::number(*pa));
            change.set(out, rec, QStringLiteral("rubriek10"), QString::number(*pg));
        }
    }
    try {
        // All patches go through one apply; if it fails, the message states that nothing was
        // changed.
        change.apply();
    } catch (const DbfError& e) {
        ui::error(e.message() + QStringLiteral("\nEr werd niets gewijzigd."));
        return;
    }
    Tproout* p = forms().proout;
    // The overview is returned to the record remembered in FormActivate, and its help lines are
    // reloaded.
    if (out->Active() && p->terugrecord > 0)
        out->setRecNo(p->terugrecord);
    p->DBGrid1->setVisible(true);
    p->helplijnladenClick();
}

// Fills in the old place as the given address in group 0. The setText calls run the address
// handlers like typing does.
void Treprog_output::factory(int address)
{
    oud_adres->setText(QString::number(address));
    Oud_groep->setText(QStringLiteral("0"));
}

void Treprog_output::Label2Click()
{
    // The label's own text tells whether the boxes are hidden, so each click alternates.
    const bool show = Label2->text() == QLatin1String("Standaardadressen wijzigen...");
    Label2->setText(show ? QStringLiteral("Standaardadressen verbergen.") : QStringLiteral("Standaardadressen wijzigen..."));
    GroupBox1->setVisible(show);
    GroupBox2->setVisible(show);
}

void Treprog_output::ExpertmodeClick()
{
    // Called from the menu lambda after it has undone Qt's toggle, so this flip is the only one.
    Expertmode->setChecked(!Expertmode->isChecked());
    const bool on = Expertmode->isChecked();
    // Turning expert mode off hides the standard-address boxes too, even when they were opened
    // through the label.
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, GroupBox2, Reorg, prog, proginp, prog_reorg,
                                                      proginp_reorg, multiio, Edit1, versieref, Label1})
        w->setVisible(on);
}

void Treprog_output::help1Click()
{
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk3\\3.1.2 wijzigen_adressen.htm"));
}

void Treprog_output::Helpversiekiezen1Click()
{
    shell::open(shared().programmamap + QStringLiteral("versies.htm"), shell::Show::Maximized);
}

} // namespace vtl
