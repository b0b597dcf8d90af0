#include "app/pctouch.h"

#include "app/config.h"
#include "core/forms.h"
#include "app/grafoutputs.h"
#include "app/sdimain.h"
#include "platform/screenfit.h"
#include "platform/a11y.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/ui.h"

#include <QAction>
#include <QResizeEvent>
#include <QHash>
#include <QRegion>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

namespace vtl {

namespace {
// The two areas span the whole panel, one over the other: each takes the pointer only where its
// own buttons are, so the area on top does not swallow the clicks meant for the other's buttons.
void fitToButtons(QWidget* area)
{
    QRegion r;
    for (QWidget* w : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        r += w->geometry();
    // From the panel's corner to its farthest button: the panel's content is as large as the
    // buttons reach, so that it scrolls only where they lie beyond the window.
    const QRect reach = r.boundingRect();
    area->setGeometry(0, 0, std::max(0, reach.right() + 1), std::max(0, reach.bottom() + 1));
    area->setVisible(!r.isEmpty());   // nothing to show or to take the pointer
    // An empty mask would mean the whole area: a point outside it keeps the area out of the way.
    area->setMask(r.isEmpty() ? QRegion(-1, -1, 1, 1) : r);
}
} // namespace

TPCTouch::TPCTouch(QWidget* parent) : VtlForm(QStringLiteral("Vantrel PC Touchscreen"), parent)
{
    auto* bar = new QMenuBar(this);
    QMenu* bestand = bar->addMenu(QStringLiteral("Bestand"));
    N1 = bestand->addAction(QStringLiteral("Naar Configuratiescherm"));
    Aflsuiten1 = bestand->addAction(QStringLiteral("Aflsuiten"));
    Instellingen = bar->addMenu(QStringLiteral("Instellingen"));
    Scherminstellingen1 = Instellingen->addAction(QStringLiteral("Scherminstellingen"));
    Scherminstellingen1->setCheckable(true);
    bar->setGeometry(0, 0, 400, 22);

    auto* l = new QLabel(QStringLiteral("Kamer"), this);
    l->setGeometry(10, 30, 60, 22);
    aanpassen = new QLineEdit(this);
    aanpassen->setObjectName(QStringLiteral("aanpassen"));
    aanpassen->setReadOnly(true);
    aanpassen->setGeometry(70, 30, 300, 22);
    a11y::buddy(l, aanpassen);
    auto hidden = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setVisible(false);
        a11y::name(e, QLatin1String(name));
        return e;
    };
    inaam = hidden("inaam");
    iadres = hidden("iadres");
    igroep = hidden("igroep");
    typ = hidden("typ");
    fct = hidden("fct");
    val = hidden("val");
    vals = hidden("vals");

    navigatie = new QWidget(this);
    navigatie->setObjectName(QStringLiteral("navigatie"));
    sturing = new QWidget(this);
    sturing->setObjectName(QStringLiteral("sturing"));
    for (QWidget* c : {navigatie, sturing}) {
        c->setGeometry(0, 0, 0, 0);
        c->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    sturing->lower();
    navigatie->lower();

    Scherminstellingen = new QGroupBox(QStringLiteral("Scherminstellingen"), this);
    Scherminstellingen->setGeometry(400, 100, 320, 200);
    auto spin = [this](const char* name, const QString& label, int x, int y) {
        auto* lb = new QLabel(label, Scherminstellingen);
        lb->setGeometry(x, y, 60, 22);
        auto* s = new QSpinBox(Scherminstellingen);
        s->setObjectName(QLatin1String(name));
        s->setRange(0, 100);
        s->setGeometry(x + 62, y, 60, 22);
        a11y::buddy(lb, s);
        return s;
    };
    auto* n = new QLabel(QStringLiteral("Navigatieknoppen"), Scherminstellingen);
    n->setGeometry(10, 20, 140, 20);
    nw = spin("nw", QStringLiteral("Breedte"), 10, 44);
    nh = spin("nh", QStringLiteral("Hoogte"), 10, 70);
    auto* d = new QLabel(QStringLiteral("Drukknoppen"), Scherminstellingen);
    d->setGeometry(160, 20, 140, 20);
    sw = spin("sw", QStringLiteral("Breedte"), 160, 44);
    sh = spin("sh", QStringLiteral("Hoogte"), 160, 70);
    // Both columns have the labels "Breedte" and "Hoogte": a screen reader hears which buttons.
    nw->setAccessibleName(QStringLiteral("Breedte navigatieknoppen"));
    nh->setAccessibleName(QStringLiteral("Hoogte navigatieknoppen"));
    sw->setAccessibleName(QStringLiteral("Breedte drukknoppen"));
    sh->setAccessibleName(QStringLiteral("Hoogte drukknoppen"));
    bewinst = new QPushButton(QStringLiteral("Bewaar Instellingen"), Scherminstellingen);
    bewinst->setGeometry(10, 110, 150, 26);
    BitBtn1 = new QPushButton(QStringLiteral("Sluiten"), Scherminstellingen);
    BitBtn1->setGeometry(170, 110, 80, 26);
    Scherminstellingen->setVisible(false);
    zetnav = new QPushButton(QStringLiteral("zetnav"), this);
    zetstuur = new QPushButton(QStringLiteral("zetstuur"), this);
    zetnav->setVisible(false);
    zetstuur->setVisible(false);

    auto on = [this](auto* sender, auto signal, void (TPCTouch::*h)()) {
        connect(sender, signal, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(N1, &QAction::triggered, &TPCTouch::N1Click);
    on(Aflsuiten1, &QAction::triggered, &TPCTouch::Aflsuiten1Click);
    connect(Scherminstellingen1, &QAction::triggered, this, [this] {
        Scherminstellingen1->setChecked(!Scherminstellingen1->isChecked());   // the handler toggles it
        ui::guarded([this] { Scherminstellingen1Click(); });
    });
    on(bewinst, &QPushButton::clicked, &TPCTouch::bewinstClick);
    on(BitBtn1, &QPushButton::clicked, &TPCTouch::Scherminstellingen1Click);
    on(zetnav, &QPushButton::clicked, &TPCTouch::zetnavClick);
    on(zetstuur, &QPushButton::clicked, &TPCTouch::zetstuurClick);
    // The panel fills the screen (see FormActivate): it opens at the room of the screen, and where
    // its buttons reach beyond the window it scrolls inside a window that leaves the task bar free.
    // The bar shows only when the buttons of a room reach beyond the window: the panel shows no
    // scroll bar of its own while everything is in view.
    screenfit::scrollable(this, {}, screenfit::Open::AtRoom)->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitToButtons(navigatie);
    fitToButtons(sturing);
    // Moving into the scroll area stacked the controls anew: the two areas go back under the rest.
    sturing->lower();
    navigatie->lower();
}

QString TPCTouch::projSett() const
{
    Tmainform* m = forms().mainform;
    return (m ? m->projectFolder() : QString()) + QStringLiteral("/ProjSett.ini");
}

QList<QPushButton*> TPCTouch::navButtons() const
{
    return navigatie->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<GrafKnop*> TPCTouch::controlButtons() const
{
    return sturing->findChildren<GrafKnop*>(QString(), Qt::FindDirectChildrenOnly);
}


void TPCTouch::clearContainer(QWidget* c)
{
    for (QWidget* w : c->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    fitToButtons(c);
    if (c == sturing)
        shownRecNos_.clear();
}

bool TPCTouch::held() const
{
    for (GrafKnop* b : controlButtons())
        if (b->held)
            return true;
    return false;
}

void TPCTouch::FormActivate()
{
    // Maximised: a window manager may do that later (the buttons then follow the new size,
    // see resizeEvent); until then, and without one, the window takes the room of the screen.
    if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(screenfit::room(this));
    setWindowState(windowState() | Qt::WindowMaximized);
    IniFile ini(projSett());
    const QString s = QStringLiteral("PCTouch");
    // Within the settings boxes' range, whatever the file holds.
    const int lo = nw->minimum(), hi = nw->maximum();
    sizes.navw = ini.readInteger(s, QStringLiteral("navw"), 50, lo, hi);
    sizes.navh = ini.readInteger(s, QStringLiteral("navh"), 50, lo, hi);
    sizes.stuurw = ini.readInteger(s, QStringLiteral("stuurw"), 50, lo, hi);
    sizes.stuurh = ini.readInteger(s, QStringLiteral("stuurh"), 50, lo, hi);
    nw->setValue(sizes.navw);
    nh->setValue(sizes.navh);
    sw->setValue(sizes.stuurw);
    sh->setValue(sizes.stuurh);
    zetnavClick();
    activated_ = true;
    const bool lock = forms().Config && forms().Config->PCTouchsc->isChecked();
    Instellingen->menuAction()->setVisible(!lock);
}

void TPCTouch::zetnavClick()
{
    clearContainer(navigatie);
    clearContainer(sturing);
    TTable* t = forms().grafoutputs->Table2;
    QStringList rooms;
    if (t->Active()) {
        const int v = t->FieldByName(QStringLiteral("Verdiep")).index();
        for (int r = 1; r <= t->PhysicalCount(); ++r)
            if (!t->isDeletedRecNo(r))
                rooms << t->valueAtRecNo(r, v).trimmed();
    }
    laidOutFor_ = size();
    const QList<graf::Place> places = graf::navPlaces(int(rooms.size()), sizes, height(), &controlStart);
    for (int i = 0; i < rooms.size(); ++i) {
        auto* b = new QPushButton(navigatie);
        auto* cap = new QLabel(rooms[i], b);
        cap->setWordWrap(true);
        cap->setAlignment(Qt::AlignCenter);
        cap->setAttribute(Qt::WA_TransparentForMouseEvents);
        cap->setGeometry(0, 0, sizes.navw, sizes.navh);
        b->setObjectName(QStringLiteral("zz%1").arg(i + 1));
        b->setProperty("caption", rooms[i]);
        b->setAccessibleName(rooms[i]);
        b->setGeometry(places[i].left, places[i].top, sizes.navw, sizes.navh);
        b->setToolTip(QStringLiteral("Selecteer een scherm met deze knop."));
        connect(b, &QPushButton::clicked, this, [this, b] { ui::guarded([this, b] { navbutClick(b); }); });
        b->show();
    }
    fitToButtons(navigatie);
}

void TPCTouch::resizeEvent(QResizeEvent* e)
{
    VtlForm::resizeEvent(e);
    // The buttons are placed for the window's size: they move to their places for a new size (a
    // window manager that maximises the window after it was shown). They stay the same buttons,
    // and stay put while one is held or while the settings are open.
    if (!activated_ || size() == laidOutFor_ || held() || Scherminstellingen1->isChecked())
        return;
    laidOutFor_ = size();
    const QList<QPushButton*> nav = navButtons();
    const QList<graf::Place> navAt = graf::navPlaces(int(nav.size()), sizes, height(), &controlStart);
    for (int i = 0; i < nav.size(); ++i)
        nav[i]->move(navAt[i].left, navAt[i].top);
    fitToButtons(navigatie);
    const QList<GrafKnop*> controls = controlButtons();
    const QList<graf::Place> controlAt = graf::controlPlaces(int(controls.size()), sizes, width(), controlStart);
    for (int i = 0; i < controls.size(); ++i)
        controls[i]->move(controlAt[i].left, controlAt[i].top);
    fitToButtons(sturing);
}

void TPCTouch::navbutClick(QPushButton* b)
{
    aanpassen->setText(b->property("caption").toString());
    clearContainer(sturing);
    zetstuurClick();
}

void TPCTouch::zetstuurClick()
{
    followRoom(graf::roomStates(forms().grafoutputs->Table1, aanpassen->text()));
}

void TPCTouch::followRoom(const QList<graf::GrafState>& states)
{
    const QString room = aanpassen->text();
    TTable* table = forms().grafoutputs->Table1;
    QList<int> sig;
    sig.reserve(states.size());
    for (const graf::GrafState& r : states)
        sig << r.recno;
    const QList<GrafKnop*> shown = controlButtons();
    if (room == shownRoom_ && sig == shownRecNos_ && !shown.isEmpty()) {
        // Same buttons: only their states change, in place. Each button is looked up once, so a
        // telegram costs one pass over the room however many buttons it holds.
        QHash<int, GrafKnop*> byRecord;
        byRecord.reserve(shown.size());
        for (GrafKnop* b : shown)
            byRecord.insert(b->recno, b);
        for (const graf::GrafState& r : states)
            if (GrafKnop* b = byRecord.value(r.recno))
                b->setState(r.onoff);
        return;
    }
    if (held())
        return;   // rebuilt at the next refresh once the button is released
    clearContainer(sturing);
    if (Scherminstellingen1->isChecked())
        return;
    const QList<graf::GrafRec> recs = graf::roomRecords(table, room);
    sig.clear();
    for (const graf::GrafRec& r : recs)
        sig << r.recno;
    const QList<graf::Place> places = graf::controlPlaces(int(recs.size()), sizes, width(), controlStart);
    for (int i = 0; i < recs.size(); ++i) {
        const graf::GrafRec& r = recs[i];
        auto* b = new GrafKnop(r.labl, sturing);
        b->setObjectName(r.naam);
        b->recno = r.recno;
        b->setGeometry(places[i].left, places[i].top, sizes.stuurw, sizes.stuurh);
        if (auto* l = b->findChild<QLabel*>(QStringLiteral("caption")))
            l->setGeometry(0, 0, qMax(1, sizes.stuurw), qMax(1, sizes.stuurh));
        b->setToolTip(QStringLiteral("Bedien een lichtpunt met deze knop"));
        b->setState(r.onoff);
        b->onMove = [this](GrafKnop* k) { Button1MouseMove(k); };
        b->onDown = [this](GrafKnop* k) { Button1MouseDown(k); };
        b->onUp = [this](GrafKnop* k) { Button1MouseUp(k); };
        b->show();
    }
    fitToButtons(sturing);
    shownRoom_ = room;
    shownRecNos_ = sig;
}

void TPCTouch::Button1MouseMove(QPushButton* b)
{
    // The record of this name in the chosen room; none clears the fields.
    const graf::GrafRec r = graf::findRecord(forms().grafoutputs->Table1, b->objectName(), aanpassen->text());
    if (!r.recno) {
        for (QLineEdit* e : {inaam, iadres, igroep, typ, fct, val, vals})
            e->clear();
        return;
    }
    inaam->setText(r.naam);
    iadres->setText(r.adresText);
    igroep->setText(r.groepText);
    typ->setText(r.type);
    fct->setText(r.fct);
    val->setText(QString::number(r.val));
    vals->setText(r.vals);
}

void TPCTouch::Button1MouseDown(QPushButton* b)
{
    pressSent_ = false;
    Button1MouseMove(b);
    if (inaam->text().isEmpty())
        return;
    QList<QByteArray> telegrams;
    QString error;
    if (!graf::pressTelegrams({fct->text(), iadres->text(), igroep->text(), val->text(), vals->text()}, &telegrams,
                              &error)) {
        ui::error(error);
        return;
    }
    if (Tmainform* m = forms().mainform)
        m->MonleegClick();
    pressSent_ = true;
    sendButtonTelegrams(telegrams);
}

void TPCTouch::Button1MouseUp(QPushButton*)
{
    if (!pressSent_)
        return;
    pressSent_ = false;
    sendButtonTelegrams(graf::releaseTelegrams(typ->text(), iadres->text(), igroep->text()));
    zetstuurClick();   // a rebuild held back while the button was down
}

void TPCTouch::Scherminstellingen1Click()
{
    Scherminstellingen1->setChecked(!Scherminstellingen1->isChecked());
    if (Scherminstellingen1->isChecked()) {
        Scherminstellingen->setVisible(true);
        Scherminstellingen->raise();
        clearContainer(navigatie);
        clearContainer(sturing);
    } else {
        Scherminstellingen->setVisible(false);
        zetnavClick();
    }
}

void TPCTouch::bewinstClick()
{
    IniFile ini(projSett());
    const QString s = QStringLiteral("PCTouch");
    ini.writeInteger(s, QStringLiteral("navw"), nw->value());
    ini.writeInteger(s, QStringLiteral("navh"), nh->value());
    ini.writeInteger(s, QStringLiteral("stuurw"), sw->value());
    ini.writeInteger(s, QStringLiteral("stuurh"), sh->value());
    sizes = {nw->value(), nh->value(), sw->value(), sh->value()};
}

void TPCTouch::N1Click()
{
    if (TConfig* c = forms().Config) {
        c->PCTouchsc->setChecked(false);
        c->ShowModal();
    }
}

void TPCTouch::Aflsuiten1Click()
{
    Close();
}

void TPCTouch::FormClose()
{
    clearContainer(navigatie);
    clearContainer(sturing);
    shownRoom_.clear();
    TTable* t = forms().grafoutputs->Table1;
    if (t->Active()) {
        t->Close();
        t->Open();
    }
    if (forms().Config && forms().Config->PCTouchsc->isChecked()) {
        ui::warning(QStringLiteral("Het programma wordt afgesloten.\rAlle instellingen worden bewaard."), ui::Yes);
        if (Tmainform* m = forms().mainform)
            m->close();
    }
}

} // namespace vtl
