/*
 * Edits one keypad stored in the push-button table: ten codes, each sent to output 1 or 2, a
 * master code, and two outputs of five lines each. Choosing a keypad loads its rows through
 * klavier::load into the widgets. Saving reads the widgets back with data(), checks them, writes
 * them with klavier::save and then programs the rows through the push-button window. Reading codes
 * back sends a module command and waits: basisAnswer collects the keypad's answers, and
 * Timer1Timer gives up after three ticks or, when reading every code, asks for the next one.
 * loadedKey_, loadedAddress_ and loadedGroup_ tie every save, command and answer to the keypad
 * last loaded, not to the text in the chooser.
 */
#include "inputs/klavier.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "dbf/table.h"
#include "inputs/proinp.h"
#include "logic/programming_run.h"
#include "logic/tijden.h"
#include "platform/a11y.h"
#include "platform/shell.h"
#include "platform/numfield.h"
#include "platform/screenfit.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

QList<QByteArray> split(const QByteArray& bytes)
{
    QList<QByteArray> out;
    // Cuts the bytes into two-byte telegrams; a trailing odd byte is dropped, so [A B C] gives
    // only [A B].
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        out << bytes.mid(i, 2);
    return out;
}

QString field(TTable& t, int recno, const char* name)
{
    bool found = false;
    const TField f = t.FindField(QLatin1String(name), &found);
    // A field the table lacks reads as empty text.
    return found ? t.valueAtRecNo(recno, f.index()).trimmed() : QString();
}

// An answer's key value as its digit; "?" for a value that is no key value.
QString digitText(const QString& answer)
{
    bool ok = false;
    const int v = answer.trimmed().toInt(&ok);
    return ok ? klavier::digitOf(v) : QStringLiteral("?");
}

} // namespace

TKlavier::TKlavier(QWidget* parent) : VtlForm(QStringLiteral("Klavier"), parent)
{
    auto* lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    lay->setMenuBar(MainMenu1);
    Bestand = MainMenu1->addMenu(QStringLiteral("Bestand"));
    Allecodesuitlezen1 = Bestand->addAction(QStringLiteral("Alle codes uitlezen"));
    Bestand->addSeparator();
    Afsluiten1 = Bestand->addAction(QStringLiteral("Afsluiten"));
    Helpmenu = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = Helpmenu->addAction(QStringLiteral("Help"));
    connect(Allecodesuitlezen1, &QAction::triggered, this, [this] { ui::guarded([this] { Allecodesuitlezen1Click(); }); });
    connect(Afsluiten1, &QAction::triggered, this, [this] { ui::guarded([this] { Afsluiten1Click(); }); });
    connect(Help2, &QAction::triggered, this, [this] { ui::guarded([this] { Help2Click(); }); });

    auto named = [](QWidget* w, const QString& name) { w->setObjectName(name); return w; };
    // Takes a pointer to a member function, so each tool button calls its own handler on this
    // window through (this->*fn)().
    auto tool = [this, &named](const QString& caption, const char* name, auto fn, const QString& hint = {}) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        named(b, QLatin1String(name));
        if (!hint.isEmpty())
            b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
        return b;
    };
    auto button = [this, &named](const QString& caption, const QString& name, std::function<void()> fn) {
        auto* b = new QPushButton(caption, this);
        named(b, name);
        connect(b, &QPushButton::clicked, this, [fn] { ui::guarded(fn); });
        return b;
    };

    auto* top = new QGridLayout;
    ver = tool(QStringLiteral("Versie"), "ver", &TKlavier::verClick);
    kreset = tool(QStringLiteral("Reboot module"), "kreset", &TKlavier::kresetClick);
    SpeedButton1 = tool(QStringLiteral("Programmeren"), "SpeedButton1", &TKlavier::SpeedButton1Click,
                        QStringLiteral("Gegevens worden naar de database gestuurd"));
    top->addWidget(ver, 0, 0);
    top->addWidget(kreset, 0, 1);
    top->addWidget(SpeedButton1, 0, 2);
    groep = new QLabel(QStringLiteral("0"), this);
    adres = new QLabel(QStringLiteral("0"), this);
    naammodule = new QLabel(QStringLiteral("."), this);
    for (auto [l, n] : {std::pair{groep, "groep"}, std::pair{adres, "adres"}, std::pair{naammodule, "naammodule"}}) {
        named(l, QLatin1String(n));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    top->addWidget(groep, 0, 3);
    top->addWidget(adres, 0, 4);
    top->addWidget(naammodule, 0, 5);
    zoekprint = new QComboBox(this);
    named(zoekprint, QStringLiteral("zoekprint"));
    makeEditable(zoekprint);
    a11y::name(zoekprint, QStringLiteral("Klavier kiezen"));
    connect(zoekprint, &QComboBox::textActivated, this, [this] { ui::guarded([this] { zoekprintChange(); }); });
    top->addWidget(zoekprint, 1, 0, 1, 3);
    versie = new QLineEdit(this);
    named(versie, QStringLiteral("versie"));
    a11y::name(versie, QStringLiteral("Versie van het klavier"));
    top->addWidget(versie, 1, 3);
    progcode = new QCheckBox(QStringLiteral("Gewijzigde codes doorsturen?"), this);
    named(progcode, QStringLiteral("progcode"));
    progcode->setChecked(true);
    progcode->setToolTip(QStringLiteral("Aan: Codes worden aangepast. Manuele aanpasingen gaan verloren"));
    top->addWidget(progcode, 1, 4, 1, 2);
    auto* params = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* pl = new QHBoxLayout(params);
    p1 = new QCheckBox(QStringLiteral("Codedata op de bus"), params);
    named(p1, QStringLiteral("p1"));
    p1->setToolTip(QStringLiteral("Aan: Codedata wordt door klavier op de bus gezet."));
    p2 = new QCheckBox(QStringLiteral("p2"), params);
    named(p2, QStringLiteral("p2"));
    p2->setVisible(false);
    pp = button(QStringLiteral("p_p"), QStringLiteral("pp"), [this] { ppClick(); });
    Button1 = button(QStringLiteral("?"), QStringLiteral("Button1"), [this] { Button1Click(); });
    a11y::name(Button1, QStringLiteral("Parameter opvragen"));
    pl->addWidget(p1);
    pl->addWidget(p2);
    pl->addWidget(pp);
    pl->addWidget(Button1);
    top->addWidget(params, 2, 0, 1, 6);
    lay->addLayout(top);

    TabbedNotebook1 = new QTabWidget(this);
    named(TabbedNotebook1, QStringLiteral("TabbedNotebook1"));
    auto* codes = new QWidget;
    auto* cl = new QGridLayout(codes);
    cl->addWidget(new QLabel(QStringLiteral("Code")), 0, 2);
    cl->addWidget(new QLabel(QStringLiteral("Omschrijving")), 0, 3);
    cl->addWidget(new QLabel(QStringLiteral("I/O")), 0, 5, 1, 2);
    for (int k = 1; k <= 10; ++k) {
        const size_t i = size_t(k - 1);
        auto* label = new QLabel(QStringLiteral("%1.").arg(k), codes);
        cb[i] = new QCheckBox(codes);
        named(cb[i], QStringLiteral("cb%1").arg(k));
        cg[i] = new QLineEdit(codes);
        named(cg[i], QStringLiteral("cg%1").arg(k));
        cg[i]->setMaxLength(4);
        cn[i] = new QLineEdit(codes);
        named(cn[i], QStringLiteral("cn%1").arg(k));
        cn[i]->setMaxLength(klavier::kNameWidth);
        // Rows 4, 6, 7 and 10 get an object name starting with a capital L and the others a
        // lowercase l, so anything that finds these buttons by name must use that case.
        leescode[i] = button(QStringLiteral("?"), k == 4 || k == 6 || k == 7 || k == 10 ? QStringLiteral("Leescode%1").arg(k)
                                                                                       : QStringLiteral("leescode%1").arg(k),
                             [this, k] { leescodeClick(k); });
        leescode[i]->setParent(codes);
        R1[i] = new QCheckBox(codes);
        named(R1[i], QStringLiteral("R1%1").arg(k));
        R2[i] = new QCheckBox(codes);
        named(R2[i], QStringLiteral("R2%1").arg(k));
        // Every code starts on output 1; rClick keeps R1 and R2 opposite from then on.
        R1[i]->setChecked(true);
        a11y::name(cb[i], QStringLiteral("Code %1 in gebruik").arg(k));
        a11y::buddy(label, cg[i]);
        a11y::name(cg[i], QStringLiteral("Code %1").arg(k));
        a11y::name(cn[i], QStringLiteral("Omschrijving van code %1").arg(k));
        a11y::name(leescode[i], QStringLiteral("Code %1 uitlezen").arg(k));
        a11y::name(R1[i], QStringLiteral("Code %1 op uitgang 1").arg(k));
        a11y::name(R2[i], QStringLiteral("Code %1 op uitgang 2").arg(k));
        cl->addWidget(label, k, 0);
        cl->addWidget(cb[i], k, 1);
        cl->addWidget(cg[i], k, 2);
        cl->addWidget(cn[i], k, 3);
        cl->addWidget(leescode[i], k, 4);
        cl->addWidget(R1[i], k, 5);
        cl->addWidget(R2[i], k, 6);
        connect(R1[i], &QCheckBox::clicked, this, [this, k] { ui::guarded([this, k] { rClick(k, 1); }); });
        connect(R2[i], &QCheckBox::clicked, this, [this, k] { ui::guarded([this, k] { rClick(k, 2); }); });
        connect(cb[i], &QCheckBox::clicked, this, [this, k] { ui::guarded([this, k] { cbClick(k); }); });
        connect(cg[i], &QLineEdit::textChanged, this, [this, k] { ui::guarded([this, k] { cgChange(k); }); });
    }
    auto* masterBox = new QGroupBox(QStringLiteral("Mastercode"), codes);
    auto* ml = new QHBoxLayout(masterBox);
    cgmas = new QLineEdit(masterBox);
    named(cgmas, QStringLiteral("cgmas"));
    cgmas->setMaxLength(4);
    a11y::name(cgmas, QStringLiteral("Mastercode"));
    leescodemas = button(QStringLiteral("?"), QStringLiteral("leescodemas"), [this] { leescodemasClick(); });
    leescodemas->setParent(masterBox);
    a11y::name(leescodemas, QStringLiteral("Mastercode uitlezen"));
    ml->addWidget(cgmas);
    ml->addWidget(leescodemas);
    cl->addWidget(masterBox, 11, 0, 1, 7);
    TabbedNotebook1->addTab(codes, QStringLiteral("Codes"));

    auto* outputs = new QWidget;
    auto* ol = new QGridLayout(outputs);
    for (int o = 0; o < 2; ++o) {
        ol->addWidget(new QLabel(QStringLiteral("Uitgang %1").arg(o + 1), outputs), 0, o * 5, 1, 5);
        ol->addWidget(new QLabel(QStringLiteral("I/O"), outputs), 1, o * 5 + 2);
        ol->addWidget(new QLabel(QStringLiteral("Functie"), outputs), 1, o * 5 + 4);
        for (int i = 0; i < 5; ++i) {
            // Only %1 is filled here, so two placeholders remain for the field letter and the
            // line: output 1 gives "r1%2%3", which becomes "r1c1" for the first line's check box.
            const QString s = QStringLiteral("r%1%2%3").arg(o + 1);
            const int lijn = 2 + o * 5 + i;
            auto*& c = rc[size_t(o)][size_t(i)];
            c = new QCheckBox(outputs);
            named(c, s.arg(QLatin1Char('c')).arg(i + 1));
            rg[size_t(o)][size_t(i)] = new QLineEdit(QStringLiteral("0"), outputs);
            named(rg[size_t(o)][size_t(i)], s.arg(QLatin1Char('g')).arg(i + 1));
            ra[size_t(o)][size_t(i)] = new QLineEdit(QStringLiteral("0"), outputs);
            named(ra[size_t(o)][size_t(i)], s.arg(QLatin1Char('a')).arg(i + 1));
            rt[size_t(o)][size_t(i)] = new QLineEdit(outputs);
            named(rt[size_t(o)][size_t(i)], s.arg(QLatin1Char('t')).arg(i + 1));
            rt[size_t(o)][size_t(i)]->setMaxLength(klavier::kNameWidth);
            rf[size_t(o)][size_t(i)] = new QComboBox(outputs);
            named(rf[size_t(o)][size_t(i)], s.arg(QLatin1Char('f')).arg(i + 1));
            makeEditable(rf[size_t(o)][size_t(i)]);
            rf[size_t(o)][size_t(i)]->setEditText(QStringLiteral("Basis"));
            const QString what = QStringLiteral("uitgang %1 lijn %2").arg(o + 1).arg(i + 1);
            a11y::name(c, QStringLiteral("In gebruik, ") + what);
            a11y::name(rg[size_t(o)][size_t(i)], QStringLiteral("Groep, ") + what);
            a11y::name(ra[size_t(o)][size_t(i)], QStringLiteral("Adres, ") + what);
            numfield::digits(rg[size_t(o)][size_t(i)], 0, 15);
            numfield::digits(ra[size_t(o)][size_t(i)], 0, 255);
            a11y::name(rt[size_t(o)][size_t(i)], QStringLiteral("Naam (dubbelklik om te kiezen), ") + what);
            a11y::name(rf[size_t(o)][size_t(i)], QStringLiteral("Functie, ") + what);
            for (QWidget* w : {static_cast<QWidget*>(rg[size_t(o)][size_t(i)]), static_cast<QWidget*>(ra[size_t(o)][size_t(i)]),
                               static_cast<QWidget*>(rt[size_t(o)][size_t(i)]), static_cast<QWidget*>(rf[size_t(o)][size_t(i)])}) {
                // The stored line number lets eventFilter tell which line a click or focus belongs
                // to, without a separate handler per widget.
                w->setProperty("lijnkeuze", lijn);
                w->installEventFilter(this);
            }
            ol->addWidget(c, i + 2, o * 5);
            ol->addWidget(rg[size_t(o)][size_t(i)], i + 2, o * 5 + 1);
            ol->addWidget(ra[size_t(o)][size_t(i)], i + 2, o * 5 + 2);
            ol->addWidget(rt[size_t(o)][size_t(i)], i + 2, o * 5 + 3);
            ol->addWidget(rf[size_t(o)][size_t(i)], i + 2, o * 5 + 4);
            connect(c, &QCheckBox::clicked, this, [this, o, i] { ui::guarded([this, o, i] { rcClick(o + 1, i + 1); }); });
        }
    }
    auto* voorprog = new QGroupBox(QStringLiteral("Voorprog"), outputs);
    auto* vl = new QHBoxLayout(voorprog);
    vptoggle = tool(QStringLiteral("Toggle"), "vptoggle", &TKlavier::vptoggleClick);
    vpset = tool(QStringLiteral("Set"), "vpset", &TKlavier::vpsetClick);
    vpreset = tool(QStringLiteral("Reset"), "vpreset", &TKlavier::vpresetClick);
    vptimer = tool(QStringLiteral("Timer"), "vptimer", &TKlavier::vptimerClick);
    for (QToolButton* b : {vptoggle, vpset, vpreset, vptimer}) {
        b->setParent(voorprog);
        vl->addWidget(b);
    }
    ol->addWidget(voorprog, 7, 0, 1, 10);
    testsch1 = button(QStringLiteral("Testen"), QStringLiteral("testsch1"), [this] { testsch1Click(); });
    testsch2 = button(QStringLiteral("Testen"), QStringLiteral("testsch2"), [this] { testsch2Click(); });
    testsch1->setParent(outputs);
    testsch2->setParent(outputs);
    a11y::name(testsch1, QStringLiteral("Uitgang 1 testen"));
    a11y::name(testsch2, QStringLiteral("Uitgang 2 testen"));
    ol->addWidget(testsch1, 8, 0, 1, 5);
    ol->addWidget(testsch2, 8, 5, 1, 5);
    TabbedNotebook1->addTab(outputs, QStringLiteral("Uitgangen"));
    lay->addWidget(TabbedNotebook1, 1);

    leesalcode = new QCheckBox(this);
    named(leesalcode, QStringLiteral("leesalcode"));
    leesalcode->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        klavierlees[size_t(i)] = new QLineEdit(this);
        named(klavierlees[size_t(i)], QStringLiteral("klavierlees%1").arg(i + 1));
        klavierlees[size_t(i)]->setVisible(false);
    }
    bezig = new QProgressBar(this);
    named(bezig, QStringLiteral("bezig"));
    // The range matches the steps of SpeedButton1Click: 0 before saving, 32 after, 33..42 while
    // sending ten rows one by one, and 65 at the end.
    bezig->setRange(0, 65);
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Voortgang"));
    // Its place is kept from the start: programming neither grows the window nor moves the pages.
    screenfit::keepRoom(bezig);
    lay->addWidget(bezig);
    // Mouse moves are delivered without a pressed button, so FormMouseMove can keep the Timer
    // button's state in step with the selected line.
    setMouseTracking(true);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
    // Started with the program's other timers, once every window exists.
}

bool TKlavier::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant lijn = watched->property("lijnkeuze");
    if (lijn.isValid()) {
        // Clicking into or focusing any field of an output line makes it the selected line that
        // the preset buttons act on.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
            selectLine(lijn.toInt());
        if (event->type() == QEvent::MouseButtonDblClick) {
            const int l = lijn.toInt() - 2;
            for (int o = 0; o < 2; ++o)
                if (watched == rt[size_t(o)][size_t(l % 5)] && l / 5 == o)
                    ui::guarded([this, o, l] { rtDblClick(o + 1, l % 5 + 1); });
        }
    }
    // The event is always passed on, so the widgets still handle it themselves.
    return VtlForm::eventFilter(watched, event);
}

void TKlavier::mouseMoveEvent(QMouseEvent* e)
{
    FormMouseMove();
    VtlForm::mouseMoveEvent(e);
}

// ---- keypad -------------------------------------------------------------------------------------

void TKlavier::FormActivate()
{
    Shared* m = &shared();
    // Without the output window or its table the chooser is simply left empty.
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    const QString keep = zoekprint->currentText();
    {
        // Blocks the chooser's signals while it is cleared and refilled, and then puts back the
        // text that was there before.
        const QSignalBlocker block(zoekprint);
        zoekprint->clear();
        if (out && !out->Active() && m)
            m->tabelopenen(out);
        if (out && out->Active() && m) {
            QStringList versions;
            // Only modules whose version appears in versienamen rows 190..197 are offered, each as
            // "adres,Naammodule".
            for (int row = 190; row <= 197; ++row)
                if (!m->versienamen[size_t(row)].isEmpty())
                    versions << m->versienamen[size_t(row)];
            for (int r = 1; r <= out->PhysicalCount(); ++r)
                if (!out->isDeletedRecNo(r) && versions.contains(field(*out, r, "versie")))
                    zoekprint->addItem(field(*out, r, "adres") + QLatin1Char(',') + field(*out, r, "Naammodule"));
        }
        zoekprint->setEditText(keep);
    }
    laadadressenClick();
}

void TKlavier::laadadressenClick()
{
    for (auto& output : rf)
        for (QComboBox* c : output) {
            // The typed function is kept even when it is not one of the three listed, such as
            // "Basis" or "Data".
            const QString keep = c->currentText();
            const QSignalBlocker block(c);
            c->clear();
            c->addItems({QStringLiteral("Reset"), QStringLiteral("Toggle"), QStringLiteral("Set")});
            c->setEditText(keep);
        }
}

void TKlavier::zoekprintChange()
{
    const QString key = zoekprint->currentText().trimmed();
    if (key.isEmpty())
        return;
    TProinp* p = forms().Proinp;
    // The table is opened only when the main window exists; if it is still closed afterwards,
    // nothing is loaded.
    if (!p->Table1->Active() && forms().mainform)
        shared().tabelopenen(p->Table1);
    if (!p->Table1->Active()) {
        ui::warning(QStringLiteral("De drukknoppendatabase (inputs.dbf) is niet geopend."), ui::Ok);
        return;
    }
    // 0 means the table holds no line of this keypad.
    const int first = klavier::findKeypad(*p->Table1, key);
    if (first == 0) {
        ui::warning(QStringLiteral("Het klavier \"%1\" heeft geen lijnen in de drukknoppendatabase.").arg(key), ui::Ok);
        return;
    }
    if (auto m = klavier::checkLines(*p->Table1, first)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    p->Table1->setRecNo(first);
    loadAt(first);
    // The version and the parameter check boxes come from the output table, matched on the address
    // and group just shown.
    zoekversieClick();
}

void TKlavier::loadAt(int first)
{
    TTable& t = *forms().Proinp->Table1;
    const QString key = field(t, first, "Printnumme") + QLatin1Char(',') + field(t, first, "Naammodule");
    // A pending read-back for another keypad is dropped silently, so its late answers cannot end
    // up in this keypad's fields.
    if (key != loadedKey_ && waiting())
        stopWaiting(QString());   // answers for another keypad are not this one's
    // The window's current data are passed to klavier::load together with the table and the
    // keypad's first row.
    showData(klavier::load(t, first, data()));
    // toInt normalises the text, so "07" is shown as 7, and text that is not a number as 0.
    groep->setText(QString::number(field(t, first, "Printgroep").toInt()));
    adres->setText(QString::number(field(t, first, "Printnumme").toInt()));
    naammodule->setText(field(t, first, "Naammodule"));
    loadedAddress_ = adres->text().toInt();
    loadedGroup_ = groep->text().toInt();
    loadedKey_ = key;
}

void TKlavier::zoekversieClick()
{
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    if (!out || !out->Active())
        return;
    for (int r = 1; r <= out->PhysicalCount(); ++r) {
        // Matches the labels' text exactly and does not stop at the first hit, so the last
        // matching row sets the version and the check boxes.
        if (out->isDeletedRecNo(r) || field(*out, r, "adres") != adres->text() || field(*out, r, "groep") != groep->text())
            continue;
        versie->setText(field(*out, r, "versie"));
        p1->setChecked(field(*out, r, "opstart") == QLatin1String("1"));
        p2->setChecked(field(*out, r, "master") == QLatin1String("1"));
    }
}

void TKlavier::laadgegevensClick()
{
    TTable& t = *forms().Proinp->Table1;
    if (!t.Active() || t.IsEmpty())
        return;
    // Walks back at most 40 rows to the keypad's switch row, then at most 5 more to its first
    // register row; the record reached there is taken as the keypad's first line.
    for (int i = 0; i < 40 && t.FieldByName(QStringLiteral("Schakelaar")).AsInteger() != 1; ++i)
        t.Prior();
    for (int i = 0; i < 5 && t.FieldByName(QStringLiteral("Register")).AsInteger() != 1; ++i)
        t.Prior();
    if (auto m = klavier::checkLines(t, t.RecNo())) {
        ui::warning(*m, ui::Ok);
        return;
    }
    loadAt(t.RecNo());
}

klavier::Data TKlavier::data() const
{
    klavier::Data d;
    for (size_t o = 0; o < 2; ++o)
        for (size_t i = 0; i < 5; ++i) {
            klavier::OutputLine& l = d.lines[o * 5 + i];
            l.used = rc[o][i]->isChecked();
            l.group = rg[o][i]->text();
            l.address = ra[o][i]->text();
            l.name = rt[o][i]->text();
            l.functie = rf[o][i]->currentText();
        }
    d.master = cgmas->text();
    for (size_t k = 0; k < 10; ++k) {
        klavier::Code& c = d.codes[k];
        c.used = cb[k]->isChecked();
        c.code = cg[k]->text();
        c.name = cn[k]->text();
        // Only R2 checked without R1 means output 2; both checked or both clear count as output 1.
        c.output = R2[k]->isChecked() && !R1[k]->isChecked() ? 2 : 1;
    }
    return d;
}

void TKlavier::showData(const klavier::Data& d)
{
    for (size_t o = 0; o < 2; ++o)
        for (size_t i = 0; i < 5; ++i) {
            const klavier::OutputLine& l = d.lines[o * 5 + i];
            rc[o][i]->setChecked(l.used);
            rg[o][i]->setText(l.group);
            ra[o][i]->setText(l.address);
            rt[o][i]->setText(l.name);
            rf[o][i]->setEditText(l.functie);
        }
    cgmas->setText(d.master);
    for (size_t k = 0; k < 10; ++k) {
        const klavier::Code& c = d.codes[k];
        cg[k]->setText(c.code);
        cn[k]->setText(c.name);
        // Set after the code text, because changing the code runs cgChange, which would set this
        // box from the text alone.
        cb[k]->setChecked(c.used);
        R1[k]->setChecked(c.output != 2);
        R2[k]->setChecked(c.output == 2);
    }
}

void TKlavier::SpeedButton1Click()
{
    // The data shown belong to the keypad last loaded: they are saved there, never into a keypad
    // whose name was typed in the chooser but not loaded.
    const QString key = loadedKey_;
    // Empty until a keypad has been loaded through the chooser or laadgegevensClick.
    if (key.isEmpty()) {
        ui::warning(QStringLiteral("Kies eerst een klavier."), ui::Ok);
        return;
    }
    TProinp* p = forms().Proinp;
    TTable& t = *p->Table1;
    if (!t.Active() && forms().mainform)
        shared().tabelopenen(&t);
    if (!t.Active()) {
        ui::warning(QStringLiteral("De drukknoppendatabase (inputs.dbf) is niet geopend. Er is niets gewijzigd."), ui::Ok);
        return;
    }
    // The first row is looked up again by key instead of trusting the current record, which may
    // have moved since loading.
    const int first = klavier::findKeypad(t, key);
    const klavier::Data d = data();
    if (first == 0) {
        ui::warning(QStringLiteral("Het klavier \"%1\" heeft geen lijnen in de drukknoppendatabase. Er is niets "
                                   "gewijzigd.").arg(key), ui::Ok);
        return;
    }
    if (auto m = klavier::check(t, first, d)) {
        // The warning's button depends on whether the master code is empty.
        ui::warning(*m, d.master.trimmed().isEmpty() ? ui::Yes : ui::Ok);
        return;
    }
    bezig->setValue(0);
    bezig->setVisible(true);
    // The grid is hidden while writing and programming, and its earlier visibility is restored
    // afterwards.
    const bool gridShown = p->dbgrid1->isVisible();
    p->dbgrid1->setVisible(false);
    klavier::save(t, first, d);
    bezig->setValue(32);
    shared().MonleegClick();
    t.setRecNo(first);
    // Checked: one pmdClick from the first row. Unchecked: prdClick on each of the ten rows
    // first..first + 9.
    if (progcode->isChecked()) {
        p->pmdClick();
    } else {
        for (int n = 0; n < 10; ++n) {
            t.setRecNo(first + n);
            p->prdClick();
            bezig->setValue(33 + n);
        }
    }
    bezig->setValue(65);
    p->dbgrid1->setVisible(gridShown);
    bezig->setVisible(false);
    // The programming ends on the next board: the window shows the keypad it saved.
    const int again = klavier::findKeypad(t, key);
    if (again) {
        t.setRecNo(again);
        loadAt(again);
    }
}

// ---- lines --------------------------------------------------------------------------------------

void TKlavier::selectLine(int lijn)
{
    // Values outside 2..11 are ignored, so a stray number keeps the previous selection.
    if (lijn >= 2 && lijn <= 11)
        lijnkeuze = lijn;
}

void TKlavier::rtDblClick(int output, int line)
{
    if (output < 1 || output > 2 || line < 1 || line > 5)
        return;
    const int n = (output - 1) * 5 + (line - 1);
    selectLine(2 + n);
    if (rf[size_t(output - 1)][size_t(line - 1)]->currentText() == QLatin1String("Data")) {
        forms().Tijden->timercode = 36 + n;
        forms().Tijden->ShowModal();
    } else {
        forms().kiesuitgang->request(124 + n, QStringLiteral("REL"));
    }
}

void TKlavier::preset(const QString& functie)
{
    if (lijnkeuze < 2 || lijnkeuze > 11)
        return;
    // Nothing happens until a line has been selected, since lijnkeuze must be 2..11.
    const int n = lijnkeuze - 2;
    rf[size_t(n / 5)][size_t(n % 5)]->setEditText(functie);
    forms().kiesuitgang->request(124 + n, QStringLiteral("REL"));
}

void TKlavier::vptimerClick()
{
    if (!((lijnkeuze >= 2 && lijnkeuze <= 5) || (lijnkeuze >= 7 && lijnkeuze <= 10)))
        return;
    const int next = lijnkeuze - 2 + 1;
    rf[size_t(next / 5)][size_t(next % 5)]->setEditText(QStringLiteral("Sturing"));
    forms().kiesuitgang->request(132 + lijnkeuze, QStringLiteral("REL"));
}

void TKlavier::FormMouseMove()
{
    vptimer->setEnabled((lijnkeuze >= 2 && lijnkeuze <= 5) || (lijnkeuze >= 7 && lijnkeuze <= 10));
}

void TKlavier::rClick(int code, int output)
{
    if (code < 1 || code > 10)
        return;
    const size_t k = size_t(code - 1);
    // Keeps the two output boxes opposite: clicking one sets the other to its inverse, so a code
    // always has exactly one output ticked.
    if (output == 1)
        R2[k]->setChecked(!R1[k]->isChecked());
    else
        R1[k]->setChecked(!R2[k]->isChecked());
}

void TKlavier::cbClick(int code)
{
    if (code < 1 || code > 10)
        return;
    const size_t k = size_t(code - 1);
    // Only clearing the box acts: it empties the code and name and puts the code back on output 1.
    if (cb[k]->isChecked())
        return;
    cg[k]->clear();
    cn[k]->clear();
    R1[k]->setChecked(true);
    R2[k]->setChecked(false);
}

void TKlavier::cgChange(int code)
{
    if (code < 1 || code > 10)
        return;
    const size_t k = size_t(code - 1);
    // Any code text, even one space, marks the code as used; empty text clears it.
    cb[k]->setChecked(!cg[k]->text().isEmpty());
}

void TKlavier::rcClick(int output, int line)
{
    if (output < 1 || output > 2 || line < 1 || line > 5)
        return;
    const size_t o = size_t(output - 1), i = size_t(line - 1);
    // Only clearing the box acts: the line returns to group 0, address 0, no name and no function.
    if (rc[o][i]->isChecked())
        return;
    rg[o][i]->setText(QStringLiteral("0"));
    ra[o][i]->setText(QStringLiteral("0"));
    rt[o][i]->clear();
    rf[o][i]->setEditText(QString());
}

void TKlavier::Help2Click()
{
    shell::open(shared().handleidingmap + QStringLiteral("/hoofdstuk16/16.1_Algemeen.htm"));
}

// ---- commands and read-back -----------------------------------------------------------------------

bool TKlavier::keypadChosen()
{
    // loadedKey_ is the guard for every command and read-back, not the chooser's text.
    if (loadedKey_.isEmpty()) {
        ui::warning(QStringLiteral("Kies eerst een klavier."), ui::Ok);
        return false;
    }
    return true;
}

bool TKlavier::command(int code)
{
    if (!keypadChosen())
        return false;
    // Sent to the address and group last loaded; the bytes are cut into two-byte telegrams.
    return logic::ProgrammingRun::sendTelegrams(split(bus::ModuleCommand(code, loadedAddress_, loadedGroup_)), true);
}

void TKlavier::codeQuery(int k)
{
    // k 1..10 are the codes and 11 is the master code.
    if (k < 1 || k > 11)
        return;
    // Asking for the master code is the last step of reading every code, so the sequence ends
    // here.
    if (k == 11)
        leesalcode->setChecked(false);
    // Codes 1..10 use commands 2..11 and the master code command 1; when sending fails, no wait
    // starts.
    if (!command(k == 11 ? 0x01 : k + 1))
        return;
    pending_ = Pending::Code;
    // Remembers the keypad asked, so basisAnswer can drop answers that arrive after another keypad
    // was loaded.
    pendingKey_ = loadedKey_;
    answers_.clear();
    ticks_ = 0;
    gevraagdecode = k;
    // Five answers are expected; basisAnswer counts this down to 0.
    shared().klavierteller = 5;
}

void TKlavier::Button1Click()
{
    leesalcode->setChecked(false);
    if (!command(0x00))
        return;
    pending_ = Pending::Parameter;
    pendingKey_ = loadedKey_;
    answers_.clear();
    ticks_ = 0;
    // A parameter query waits for a single answer.
    shared().klavierteller = 0;
}

void TKlavier::stopWaiting(const QString& message)
{
    pending_ = Pending::None;
    answers_.clear();
    ticks_ = 0;
    // The shared counter goes to 255 whenever nothing is awaited.
    shared().klavierteller = 255;
    if (!message.isEmpty()) {
        // Only a failure stops reading every code; a normal end leaves the sequence running.
        leesalcode->setChecked(false);
        ui::warning(message, ui::Ok);
    }
}

void TKlavier::basisAnswer(int value)
{
    if (pending_ == Pending::None)
        return;
    if (pendingKey_ != loadedKey_) {
        stopWaiting(QString());
        return;
    }
    if (pending_ == Pending::Parameter) {
        // Any non-zero answer sets the first parameter.
        p1->setChecked(value != 0);
        stopWaiting(QString());
        return;
    }
    answers_ << value;
    // Answers 1..5 go into klavierlees5 .. klavierlees1.
    klavierlees[size_t(5 - answers_.size())]->setText(QString::number(value));
    // Counts down as answers arrive: after the second answer 3 are still awaited.
    shared().klavierteller = 5 - int(answers_.size());
    if (answers_.size() == 5) {
        leescodesClick();
        stopWaiting(QString());
    }
}

void TKlavier::leescodesClick()
{
    // Answers 1..4 become the code's four digits in order of arrival; a value digitOf cannot read
    // shows as "?".
    const QString code = digitText(klavierlees[4]->text()) + digitText(klavierlees[3]->text())
                         + digitText(klavierlees[2]->text()) + digitText(klavierlees[1]->text());
    if (gevraagdecode >= 1 && gevraagdecode <= 10) {
        const size_t k = size_t(gevraagdecode - 1);
        cg[k]->setText(code);
        // The fifth answer tells the output: 192 means output 2 and any other value output 1.
        const bool second = klavierlees[0]->text().trimmed() == QLatin1String("192");
        R1[k]->setChecked(!second);
        R2[k]->setChecked(second);
    } else if (gevraagdecode == 11) {
        cgmas->setText(code);
    }
}

void TKlavier::leesalcodesClick()
{
    if (!keypadChosen())
        return;
    leesalcode->setChecked(true);
    // Timer1Timer then asks for codes 1..11, one per tick, starting at the next tick.
    leesstap = 0;
}

void TKlavier::Timer1Timer()
{
    if (pending_ != Pending::None) {
        // Example: with a one-second interval the third tick without a complete answer, about
        // three seconds after the query, ends the wait.
        if (++ticks_ < 3)
            return;
        // A timeout stops the wait with a message, and that also ends a running read of every
        // code.
        if (pending_ == Pending::Parameter)
            stopWaiting(QStringLiteral("Geen antwoord van het klavier."));
        else
            stopWaiting(QStringLiteral("Geen volledig antwoord van het klavier: %1 van 5 waarden ontvangen.")
                            .arg(answers_.size()));
        // While an answer is awaited, the read-all sequence does not move on, so each query waits
        // for the one before it to finish.
        return;
    }
    if (!leesalcode->isChecked())
        return;
    ++leesstap;
    if (leesstap >= 1 && leesstap <= 11)
        codeQuery(leesstap);
    // Step 11 is the master code, after which the sequence ends.
    if (leesstap >= 11)
        leesalcode->setChecked(false);
}

void TKlavier::ppClick()
{
    if (!keypadChosen())
        return;
    TTable* out = forms().conf_lamp ? forms().conf_lamp->Table1 : nullptr;
    bool found = false;
    // The keypad must also exist in the output table, matched on the loaded address and group with
    // a non-empty address.
    if (out && out->Active())
        for (int r = 1; r <= out->PhysicalCount() && !found; ++r)
            found = !out->isDeletedRecNo(r) && field(*out, r, "adres").toInt() == loadedAddress_
                    && field(*out, r, "groep").toInt() == loadedGroup_ && !field(*out, r, "adres").isEmpty();
    if (!found) {
        ui::warning(QStringLiteral("Opgepast! Er zit een fout in de naam, adres of MIN"), ui::Yes);
        return;
    }
    // The first parameter is bit 0 and the second bit 1, so both checked give 3.
    const int bits = (p1->isChecked() ? 1 : 0) + (p2->isChecked() ? 2 : 0);
    logic::ProgrammingRun::sendTelegrams(split(bus::ParameterWrite(loadedAddress_, loadedGroup_, bits, 0)), true);
}

} // namespace vtl
