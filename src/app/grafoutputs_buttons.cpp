// The operating buttons of the overview: building a room, hover, press and release, the change
// modes and the creation of new buttons.
#include "app/grafoutputs.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "app/confgrafoutput.h"
#include "core/forms.h"
#include "app/pctouch.h"
#include "app/sdimain.h"
#include "platform/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace vtl {

namespace {

// Only an explicit Yes counts as consent. Closing the box or answering No returns false, and the
// caller then goes on as if nothing was asked.
bool confirmed(const QString& q)
{
    return ui::warning(q, ui::Yes | ui::No) == ui::Yes;
}

// The room's record numbers in the order roomRecords gives them. refreshClick compares this list
// with the room's current records to decide whether the drawing must be rebuilt. For example,
// shown records 4, 7, 9 against current 4, 9 means a rebuild.
QList<int> signature(const QList<graf::GrafRec>& recs)
{
    QList<int> s;
    for (const graf::GrafRec& r : recs)
        s << r.recno;
    return s;
}

} // namespace

// Each telegram is put in the main window's zendbuffer and sent with SendrClick before the next
// one overwrites the buffer. Without a main window, nothing is sent.
void sendButtonTelegrams(const QList<QByteArray>& telegrams)
{
    Tmainform* m = forms().mainform;
    if (!m)
        return;
    for (const QByteArray& t : telegrams) {
        m->zendbuffer = t;
        m->SendrClick();
    }
}

// Only direct children of the drawing count. Before the drawing exists, the list is empty, so knop
// and held find nothing.
QList<GrafKnop*> Tgrafoutputs::knoppen() const
{
    return maakscherm ? maakscherm->findChildren<GrafKnop*>(QString(), Qt::FindDirectChildrenOnly)
                      : QList<GrafKnop*>();
}

// With two buttons of the same name, the first child found is returned.
GrafKnop* Tgrafoutputs::knop(const QString& naam) const
{
    for (GrafKnop* b : knoppen())
        if (b->objectName() == naam)
            return b;
    return nullptr;
}

// True while a press is under way on any shown button. refreshClick then updates states in place
// instead of deleting the held button by a rebuild.
bool Tgrafoutputs::held() const
{
    for (GrafKnop* b : knoppen())
        if (b->held)
            return true;
    return false;
}

// Rebuilds the shown room from grafout.dbf. Every button and label on the drawing is deleted, one
// GrafKnop is made per record of shownRoom_, and the record signature is kept for refreshClick's
// comparison.
void Tgrafoutputs::zeticonClick()
{
    // maakschermClick is run first when there is no drawing yet, because everything below places
    // widgets on maakscherm.
    if (!maakscherm)
        maakschermClick();
    for (GrafKnop* b : knoppen())
        delete b;
    // Caption labels are siblings of the buttons on the drawing, not their children. Without
    // deleting them too, each rebuild would leave the old labels stacked under the new ones.
    for (QLabel* l : maakscherm->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        delete l;
    const QList<graf::GrafRec> recs = graf::roomRecords(Table1, shownRoom_);
    for (const graf::GrafRec& r : recs) {
        auto* b = new GrafKnop(r.labl, maakscherm);
        b->setObjectName(r.naam);
        b->setGeometry(r.left, r.top, r.width, r.height);   // left + 216 in the window
        // The button's own caption label is sized to its face. qMax keeps it at least 1 x 1 for a
        // record of zero width or height.
        if (auto* l = b->findChild<QLabel*>(QStringLiteral("caption")))
            l->setGeometry(0, 0, qMax(1, r.width), qMax(1, r.height));
        // The state is set before the button is shown, so it never appears with a stale face.
        b->setState(r.onoff);
        b->onMove = [this](GrafKnop* k) { welkeMouseMove(k); };
        b->onDown = [this](GrafKnop* k) { zendMouseDown(k); };
        b->onUp = [this](GrafKnop* k) { zendstopMouseUp(k); };
        b->show();
        if (r.lablz == 1) {
            auto* l = new QLabel(r.labl, maakscherm);
            l->setObjectName(r.naam + QStringLiteral("l"));
            l->setAlignment(Qt::AlignCenter);
            l->setAttribute(Qt::WA_TranslucentBackground);
            // The outside label sits 20 pixels below the button's top. For example, a button at
            // top 100 gets its label at 120.
            l->move(r.left, r.top + 20);
            l->adjustSize();
            // The label carries the caption, so the button's face shows none (the caption shows
            // once, where the label puts it); the pointer passes through the label, so the whole
            // face of the button, its middle included, takes a click.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (auto* face = b->findChild<QLabel*>(QStringLiteral("caption")))
                face->clear();
            b->setCaptionLabel(l);   // the label shows the button's state
            l->raise();
            l->show();
        }
    }
    // Stored after the loop, so the signature matches exactly the buttons just made.
    shownRecNos_ = signature(recs);
}

// The shown room goes first in the list and the panel's room last. That is why states.first() is
// read only when own and states.last() only when the panel exists. With just one of them, the list
// has a single entry.
void Tgrafoutputs::refreshClick()
{
    // One walk of grafout.dbf serves the shown room and the panel's room.
    TPCTouch* p = forms().PCTouch;
    const bool own = maakscherm && !shownRoom_.isEmpty();
    QStringList rooms;
    if (own)
        rooms << shownRoom_;
    if (p)
        rooms << p->aanpassen->text();
    const QList<QList<graf::GrafState>> states = graf::roomStates(Table1, rooms);
    if (own) {
        const QList<graf::GrafState>& mine = states.first();
        QList<int> recnos;
        recnos.reserve(mine.size());
        for (const graf::GrafState& r : mine)
            recnos << r.recno;
        // A changed set or order of records rebuilds the room, but not while a button is held. The
        // held button then keeps living until a later refresh finds no press.
        if (recnos != shownRecNos_ && !held()) {
            zeticonClick();
        } else {
            // One pass over the shown buttons, not one per record: a room of hundreds of
            // buttons keeps up with a busy bus.
            QHash<QString, GrafKnop*> byName;
            // With duplicate names, only the first button found gets the record's state.
            for (GrafKnop* b : knoppen())
                if (!byName.contains(b->objectName()))
                    byName.insert(b->objectName(), b);
            for (const graf::GrafState& r : mine)
                if (GrafKnop* b = byName.value(r.naam))
                    b->setState(r.onoff);
        }
    }
    if (p)
        p->followRoom(states.last());
}

// The press handlers read back the fields filled here. An empty inaam is what stops zendMouseDown
// from sending.
void Tgrafoutputs::welkeMouseMove(QPushButton* b)
{
    const QString naam = b->objectName();
    const graf::GrafRec r = graf::findRecord(Table1, naam, shownRoom_);
    if (!r.recno) {   // the button's record is gone: show nothing that a press could send
        for (QLineEdit* e : {iadres, igroep, inaam, Typ, ikamer})
            e->clear();
        fct->setEditText(QString());
        return;
    }
    inaam->setText(r.naam);
    iadres->setText(r.adresText);
    igroep->setText(r.groepText);
    Typ->setText(r.type);
    fct->setEditText(r.fct);
    val->setEditText(QString::number(r.val));
    vals->setEditText(r.vals);
    ikamer->setText(r.kamer);
}

void Tgrafoutputs::zendMouseDown(QPushButton* b)
{
    QPointer<QPushButton> button(b);
    // Cleared at every press, so a release only sends a stop when this very press sent something.
    pressSent_ = false;
    welkeMouseMove(b);   // a press sends what the pressed button is, not the last hover
    if (inaam->text().isEmpty())
        return;
    const QString naam = inaam->text();
    const QString room = shownRoom_;

    // The three change modes are tried in turn. Only delete never falls through to sending.
    if (change->isChecked() && verwijderknop->isChecked()) {
        if (!confirmed(QStringLiteral("Bent u zeker om te wissen?")))
            return;
        // Found again by name and room: the decoder may have moved the cursor meanwhile.
        const graf::GrafRec r = graf::findRecord(Table1, naam, room);
        if (r.recno) {
            Table1->setRecNo(r.recno);
            Table1->Delete();
        }
        // The tree refresh is deferred until the event loop runs again, after this press handler
        // has returned.
        QTimer::singleShot(0, this, [this] { ui::guarded([this] { TreeView1Click(); }); });
        return;
    }
    if (change->isChecked() && functie->isChecked()) {
        // A declined change falls through to sending, as a normal press would.
        if (!confirmed(QStringLiteral("Wilt u de functie van de knop aanpassen?")))
            goto send;
        fillEditor(naam, room, false);
        forms().confgrafoutput->ShowModal();
        return;
    }
    if (change->isChecked() && positie->isChecked()) {
        if (!confirmed(QStringLiteral("Wilt u de positie van de knop aanpassen?")))
            goto send;
        fillEditor(naam, room, true);
        Wijzigpositie1->setVisible(true);
        Aanmaken1->setVisible(false);
        // Yes to the instruction ends the press without sending. No falls through to the send
        // below.
        if (confirmed(QStringLiteral("Klik met de rechtermuisknop op de nieuwe positie.\rSelecteer dan Wijzig positie.")))
            return;
    }
send:
    QList<QByteArray> telegrams;
    QString error;
    // The telegrams are built from the info fields as welkeMouseMove left them. On failure, the
    // error is shown and pressSent_ stays false, so the release sends nothing either.
    if (!graf::pressTelegrams({fct->currentText(), iadres->text(), igroep->text(), val->currentText(),
                               vals->currentText()},
                              &telegrams, &error)) {
        ui::error(error);
        return;
    }
    pressSent_ = true;
    sendButtonTelegrams(telegrams);
}

void Tgrafoutputs::zendstopMouseUp(QPushButton*)
{
    if (!pressSent_)
        return;
    // Cleared before sending, so a second release for the same press sends nothing.
    pressSent_ = false;
    sendButtonTelegrams(graf::releaseTelegrams(Typ->text(), iadres->text(), igroep->text()));
}

// The button's address, type and function come from the info fields of the last hover or press.
// The caption and its label flag come from the record found by name and room. The name is locked
// so the change stays on this button.
void Tgrafoutputs::fillEditor(const QString& naam, const QString& room, bool position)
{
    Tconfgrafoutput* e = forms().confgrafoutput;
    const graf::GrafRec r = graf::findRecord(Table1, naam, room);
    e->groep->setText(igroep->text());
    e->adres->setText(iadres->text());
    e->naam->setText(naam);
    e->naam->setEnabled(false);
    e->typ->setText(Typ->text());
    // The position offered is the one kept by Aanmaken1Click, where a new button was last asked
    // for.
    e->links->setText(klikx);
    e->boven->setText(kliky);
    e->kamer->setText(position ? ikamer->text() : r.kamer);
    e->fct->setEditText(fct->currentText());
    e->val->setEditText(val->currentText());
    e->vals->setEditText(vals->currentText());
    e->labl->setText(r.labl);
    e->lab->setChecked(r.lablz != 0);
}

// Turning change on or off always starts with no mode chosen. The mode buttons are only visible
// while change is checked.
void Tgrafoutputs::changeClick()
{
    for (QRadioButton* r : {verwijderknop, functie, positie}) {
        r->setChecked(false);
        r->setVisible(change->isChecked());
    }
}

// The three modes exclude each other by hand: checking one unchecks the other two.
void Tgrafoutputs::verwijderknopClick()
{
    if (verwijderknop->isChecked()) {
        functie->setChecked(false);
        positie->setChecked(false);
    }
}

void Tgrafoutputs::functieClick()
{
    if (functie->isChecked()) {
        verwijderknop->setChecked(false);
        positie->setChecked(false);
    }
}

void Tgrafoutputs::positieClick()
{
    if (positie->isChecked()) {
        verwijderknop->setChecked(false);
        functie->setChecked(false);
    }
}

// Value boxes can only be edited for the Timer function and outside supervision.
void Tgrafoutputs::fctChange()
{
    const bool timer = fct->currentText() == QLatin1String("Timer");
    val->setEnabled(timer && !supervision());
    vals->setEnabled(timer && !supervision());
}

// A room or floor must be chosen first. The pointer's position is kept in klikx and kliky for the
// editor the picker leads to.
void Tgrafoutputs::Aanmaken1Click()
{
    if (aanpassen->text().isEmpty()) {
        ui::warning(QStringLiteral("kies een kamer of verdiep"), ui::Yes | ui::No);
        return;
    }
    klikx = xpos->text();
    kliky = ypos->text();
    forms().kiesuitgang->request(278, QStringLiteral("REL"));
}

// The editor gets the pointer's current place on the drawing as the button's new left and top.
void Tgrafoutputs::Wijzigpositie1Click()
{
    Wijzigpositie1->setChecked(true);
    Tconfgrafoutput* e = forms().confgrafoutput;
    e->links->setText(xpos->text());
    e->boven->setText(ypos->text());
    e->ShowModal();
}

void Tgrafoutputs::AanmakenDimmeradressen1Click()
{
    dimbox->setVisible(true);
    dimbox->raise();
}

void Tgrafoutputs::BitBtn4Click()
{
    dimbox->setVisible(false);
}

// Makes one 50 x 50 button per dimmer of the chosen group in the address table. They go in a room
// named "Dimmers " plus the group, for example "Dimmers 3". The room is made through the same path
// as typing its name in the kamer box.
void Tgrafoutputs::Button2Click()
{
    const QString g = dimselgroep->currentText().trimmed();
    bool ok = false;
    const int gn = g.toInt(&ok);
    if (!ok || gn < 0 || gn > 15) {
        ui::warning(QStringLiteral("Groep \"%1\" is ongeldig: geef een groep van 0 tot 15.").arg(g), ui::Ok);
        return;
    }
    TTable* out = forms().conf_lamp->Table1;
    if (!out->Active()) {
        ui::warning(QStringLiteral("De adressendatabase is niet geopend."), ui::Ok);
        return;
    }
    const QString room = QStringLiteral("Dimmers ") + g;
    kamer->setText(room);
    kamerokClick();
    if (!Table1->Active())
        Table1->Open();

    // The other window's grid is hidden while records are appended and shown again only if it was
    // visible before.
    QTableView* grid = forms().proout ? forms().proout->DBGrid1 : nullptr;
    const bool gridShown = grid && grid->isVisible();
    if (grid)
        grid->setVisible(false);
    Tconfgrafoutput* e = forms().confgrafoutput;
    // Field indexes are looked up once, then each physical record is read by number. Deleted
    // records are skipped.
    const int vIx = out->FieldByName(QStringLiteral("versie")).index();
    const int gIx = out->FieldByName(QStringLiteral("GROEP")).index();
    const int aIx = out->FieldByName(QStringLiteral("ADRES")).index();
    const int nIx = out->FieldByName(QStringLiteral("NAAMMODULE")).index();
    int n = 0;
    for (int r = 1; r <= out->PhysicalCount(); ++r) {
        if (out->isDeletedRecNo(r))
            continue;
        const QString versie = out->valueAtRecNo(r, vIx).trimmed();
        const QString groep = out->valueAtRecNo(r, gIx).trimmed();
        const QString adres = out->valueAtRecNo(r, aIx).trimmed();
        if (!graf::isDimmerVersion(versie) || groep != g)
            continue;
        // The name is asked for on every pass, after the previous dimmer's Post, so it is chosen
        // against the room's records as they stand then.
        const QString name = graf::newButtonName(graf::roomRecords(Table1, room), groep, adres);
        inaam->setText(name);
        int x = 0, y = 0;
        // The running count n places the dimmers one after another, the first at count 0.
        graf::dimmerPosition(n++, kDrawWidth, &x, &y);
        Table1->Append();
        auto set = [this](const char* f, const QString& v) { Table1->FieldByName(QLatin1String(f)).setAsString(v); };
        set("groep", groep);
        set("adres", adres);
        set("naam", name);
        set("kamer", room);
        set("width", QStringLiteral("50"));
        set("height", QStringLiteral("50"));
        set("left", QString::number(x));
        set("top", QString::number(y));
        set("type", versie);
        set("glyphon", graf::fitPicture(e->afbeelding->text(), 50));
        set("glyphoff", graf::fitPicture(e->afbeelding1->text(), 50));
        set("onoff", QStringLiteral("0"));
        set("fct", QStringLiteral("Analoog"));
        set("val", QStringLiteral("0"));
        set("vals", e->vals->currentText());
        set("labl", out->valueAtRecNo(r, nIx).trimmed());
        set("lablz", QStringLiteral("0"));
        // Each dimmer is posted on its own before the next Append.
        Table1->Post();
    }
    if (grid)
        grid->setVisible(gridShown);
    dimbox->setVisible(false);
}

} // namespace vtl
