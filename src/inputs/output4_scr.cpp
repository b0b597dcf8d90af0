/*
 * Builds the window that lets an unused switch send two outputs through one help address. It shows
 * three rows of name, group and address, where each name is read-only and is chosen by
 * double-clicking it. sturenClick checks the names and numbers through proinp::twoOutputLines and
 * finds the switch's first line through proinp::boundSwitch, using the place bindSwitch recorded.
 * It then writes the lines to the Proinp table and closes. aanmaken hands over to the output-kind
 * window so a help address can be made first.
 */
#include "inputs/output4_scr.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/forms.h"
#include "core/shared.h"
#include "inputs/follow_lines.h"
#include "inputs/proinp.h"
#include "modules/uitgang_soort.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vtl {

Toutput4_scr::Toutput4_scr(QWidget* parent) : VtlForm(QStringLiteral("2 Uitgangen samen bedienen"), parent)
{
    auto* lay = new QGridLayout(this);
    int row = 0;
    for (const char* t : {"Met deze functie kan U 2 lichtpunten samen bedienen", "Deze functie wordt niet achter een drukknop geplaatst,",
                          "maar in een lege, niet gebruikte, schakelaar", "De drukknop die de beide adressen samen moet versturen",
                          "moet dan met dit hulpadres geprogrammeerd worden"})
        lay->addWidget(new QLabel(QString::fromUtf8(t), this), row++, 0, 1, 3);
    // Each field gets an object name and its starting text; the name fields start with the
    // placeholders "start", "domo1" and "domo2" and the numbers with 0.
    auto edit = [this](const char* name, const char* text) {
        auto* e = new QLineEdit(QLatin1String(text), this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    start = edit("start", "start");
    stgr = edit("stgr", "0");
    stad = edit("stad", "0");
    domo1 = edit("domo1", "domo1");
    d1gr = edit("d1gr", "0");
    d1ad = edit("d1ad", "0");
    domo2 = edit("domo2", "domo2");
    d2gr = edit("d2gr", "0");
    d2ad = edit("d2ad", "0");
    const std::tuple<const char*, QLineEdit*, QLineEdit*, QLineEdit*, const char*> rows[] = {
        {"Hulpadres voor deze functie", start, stgr, stad, "Hulpadres"},
        {"Adres 1", domo1, d1gr, d1ad, "Adres 1"},
        {"Adres 2", domo2, d2gr, d2ad, "Adres 2"}};
    // Each row puts its label alone across the three columns and the name, group and address
    // fields on the next row. The name field gets the event filter so a double click can open the
    // choice.
    for (const auto& [label, n, g, a, what] : rows) {
        auto* l = new QLabel(QString::fromUtf8(label), this);
        a11y::buddy(l, n);
        a11y::name(g, QStringLiteral("%1 groep").arg(QLatin1String(what)));
        a11y::name(a, QStringLiteral("%1 adres").arg(QLatin1String(what)));
        n->setReadOnly(true);
        numfield::digits(g, 0, 15);
        numfield::digits(a, 0, 255);
        n->installEventFilter(this);
        lay->addWidget(l, row++, 0, 1, 3);
        lay->addWidget(n, row, 0);
        lay->addWidget(g, row, 1);
        lay->addWidget(a, row++, 2);
    }
    lay->addWidget(new QLabel(QStringLiteral("Dubbellik op de balken om Uw keuze te maken"), this), row++, 0, 1, 3);
    aanmaken = new QPushButton(QStringLiteral("Indien U nog geen hulpadres aangemaakt heeft: klik hier"), this);
    sturen = new QPushButton(QStringLiteral("Adressen doorsturen naar de database"), this);
    verlaten = new QPushButton(QStringLiteral("Verlaten"), this);
    lay->addWidget(aanmaken, row++, 0, 1, 3);
    lay->addWidget(sturen, row, 0, 1, 2);
    lay->addWidget(verlaten, row, 2);
    connect(sturen, &QPushButton::clicked, this, [this] { ui::guarded([this] { sturenClick(); }); });
    connect(verlaten, &QPushButton::clicked, this, [this] { ui::guarded([this] { verlatenClick(); }); });
    connect(aanmaken, &QPushButton::clicked, this, [this] { ui::guarded([this] { aanmakenClick(); }); });
}

bool Toutput4_scr::eventFilter(QObject* watched, QEvent* event)
{
    // Only double clicks on the three name fields are handled; every event is still passed on to
    // VtlForm.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == start)
            ui::guarded([this] { startDblClick(); });
        else if (watched == domo1)
            ui::guarded([this] { domo1DblClick(); });
        else if (watched == domo2)
            ui::guarded([this] { domo2DblClick(); });
    }
    return VtlForm::eventFilter(watched, event);
}

void Toutput4_scr::startDblClick() { forms().kiesuitgang->request(44, QStringLiteral("REL")); }
void Toutput4_scr::domo1DblClick() { forms().kiesuitgang->request(45, QStringLiteral("REL")); }
void Toutput4_scr::domo2DblClick() { forms().kiesuitgang->request(46, QStringLiteral("REL")); }

void Toutput4_scr::aanmakenClick()
{
    // terugsoort is set to this window's name before the window is shown and its help-address step
    // is started.
    Tuitgang_soort* s = forms().uitgang_soort;
    s->terugsoort = QStringLiteral("output4_scr");
    s->Show();
    s->hulpadresClick();
}

void Toutput4_scr::bindSwitch()
{
    // place_ is emptied first so that boundSwitch records the switch that is current now; its
    // result and message are not used here.
    place_ = {};
    QString why;
    proinp::boundSwitch(*forms().Proinp->Table1, &place_, shared().projectFolder(), &why);
}

void Toutput4_scr::sturenClick()
{
    QList<proinp::FilledLine> lines;
    // Nothing is written when the check returns a message; the message is shown and the window
    // stays open.
    if (auto m = proinp::twoOutputLines({start->text(), stgr->text(), stad->text()},
                                        {domo1->text(), d1gr->text(), d1ad->text()},
                                        {domo2->text(), d2gr->text(), d2ad->text()}, &lines)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    TProinp* p = forms().Proinp;
    QString why;
    const int first = proinp::boundSwitch(*p->Table1, &place_, shared().projectFolder(), &why);
    // 0 means no switch could be bound, and why carries the reason.
    if (first == 0) {
        ui::warning(why, ui::Ok);
        return;
    }
    proinp::writeLines(*p->Table1, first, lines);
    p->Table1->MoveBy(-3);
    p->syncGrid();
    // place_ is emptied after the write, so a later use without bindSwitch works on the current
    // switch.
    place_ = {};
    Close();
}

} // namespace vtl
