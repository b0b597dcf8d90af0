/*
 * Reads out modules over the bus in three steps: a scan listing the modules of one group, a
 * version question to the module in hand, and an eeprom read whose values are translated into
 * parameters and data. Each step sends two telegrams through the main window and sets its own flag
 * (scanloopt, versievraag, eepromlezen); scanAnswer, versionAnswer and eepromValue store nothing
 * unless their flag is 1. Timer1's one-second tick advances the scan, lets the version question
 * lapse and counts the read down before translating it.
 */
#include "app/uitlees.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/room.h"
#include "app/sdimain.h"
#include "app/uitlees_data.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vtl {

namespace {

// This is the number of seconds the eeprom read waits for values before translating them;
// Timer1Timer counts it down once per tick.
constexpr int kReadTicks = 15;
// The version field's text for no answer; versiemoduleChange treats it as not recognised.
const QString kNoVersion = QStringLiteral("-- Versie --");

// An invisible list used only as storage, kept row for row beside a visible one.
QListWidget* hiddenList(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setVisible(false);
    return l;
}

QStringList itemsOf(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

Tuitlees::Tuitlees(QWidget* parent) : VtlForm(QStringLiteral("Uitlezen van modules"), parent)
{
    auto* bar = new QMenuBar(this);
    QAction* afsluiten = bar->addMenu(QStringLiteral("Bestand"))->addAction(QStringLiteral("Afsluiten"));
    connect(afsluiten, &QAction::triggered, this, [this] { ui::guarded([this] { Afsluiten1Click(); }); });

    auto button = [this](const QString& caption, QWidget* parent, void (Tuitlees::*handler)()) {
        auto* b = new QPushButton(caption, parent);
        connect(b, &QPushButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return b;
    };

    // Check modules per group.
    vraagmodules = new QGroupBox(QStringLiteral("Check modules per groep"), this);
    Groepselectie = new QComboBox(vraagmodules);
    for (int g = 0; g <= 15; ++g)
        Groepselectie->addItem(QStringLiteral("Groep %1").arg(g));
    Groepselectie->setPlaceholderText(QStringLiteral("--- Selecteer een groep ---"));
    // Index g stands for group g; -1 shows the placeholder, and the scan button stays hidden until
    // GroepselectieChange sees a real choice.
    Groepselectie->setCurrentIndex(-1);
    // Named apart from the group field of the module in hand below.
    a11y::name(Groepselectie, QStringLiteral("Te checken groep"));
    Opvragenmodules = button(QStringLiteral("Check hardware modules"), vraagmodules, &Tuitlees::OpvragenmodulesClick);
    Opvragenmodules->setVisible(false);
    modulelijst = new QListWidget(vraagmodules);
    a11y::name(modulelijst, QStringLiteral("Gevonden modules"));
    adresh = hiddenList(vraagmodules);
    groeph = hiddenList(vraagmodules);
    functieh = hiddenList(vraagmodules);
    bezig = new QProgressBar(vraagmodules);
    // The bar moves one step per tick: a scan of group g lasts (g + 1) * 10 ticks, so group 15
    // fills the whole range of 160.
    bezig->setRange(0, 160);
    bezig->setVisible(false);
    auto* vLay = new QVBoxLayout(vraagmodules);
    vLay->addWidget(Groepselectie);
    vLay->addWidget(Opvragenmodules);
    vLay->addWidget(modulelijst);
    vLay->addWidget(bezig);

    // The module in hand.
    auto* inHand = new QWidget(this);
    softad = new QLineEdit(QStringLiteral("0"), inHand);
    softgr = new QLineEdit(QStringLiteral("0"), inHand);
    zoekmodule = button(QStringLiteral("Zoek een module"), inHand, &Tuitlees::zoekmoduleClick);
    numfield::digits(softad, 0, 255);
    numfield::digits(softgr, 0, 15);
    auto* hLay = new QHBoxLayout(inHand);
    hLay->addWidget(a11y::buddy(new QLabel(QStringLiteral("Adres"), inHand), softad));
    hLay->addWidget(softad);
    hLay->addWidget(a11y::buddy(new QLabel(QStringLiteral("Groep"), inHand), softgr));
    hLay->addWidget(softgr);
    hLay->addWidget(zoekmodule);

    // Check software module: the address database's rows of the module, its version and type.
    zoekmodules = new QGroupBox(QStringLiteral("Check software module"), this);
    checksoft = button(QStringLiteral("Check software module"), zoekmodules, &Tuitlees::checksoftClick);
    adresb = new QListWidget(zoekmodules);
    groepb = new QListWidget(zoekmodules);
    naamb = new QListWidget(zoekmodules);
    adresb->setEnabled(false);
    groepb->setEnabled(false);
    a11y::name(adresb, QStringLiteral("Adressen in de database"));
    a11y::name(groepb, QStringLiteral("Groepen in de database"));
    a11y::name(naamb, QStringLiteral("Namen in de database"));
    versiecheck = button(QStringLiteral("Versie opvragen"), zoekmodules, &Tuitlees::versiecheckClick);
    versiemodule = new QLineEdit(kNoVersion, zoekmodules);
    a11y::name(versiemodule, QStringLiteral("Versie"));
    typemodule = new QLabel(QStringLiteral("-- Type module --"), zoekmodules);
    nietherkend = button(QStringLiteral("nietherkend"), zoekmodules, &Tuitlees::nietherkendClick);
    nietherkend->setVisible(false);
    geeffunctie = button(QStringLiteral("geeffunctie"), zoekmodules, &Tuitlees::geeffunctieClick);
    geeffunctie->setVisible(false);
    // The type's place holds its longest text (the three lines of a version not recognised) from
    // the start: a new text moves nothing.
    {
        // These are all the texts the type label can get: its start text, the reset text, the
        // not-recognised text and the caption of each version 0..255 that uitlees::recognise
        // accepts.
        QStringList texts{typemodule->text(), QStringLiteral("-- Versie "),
                          QStringLiteral("Versie wordt niet herkend,\nof kan niet automatisch \nuitgelezen worden.")};
        for (int v = 0; v <= 255; ++v)
            if (const auto type = uitlees::recognise(QString::number(v)))
                texts << type->caption;
        QSize need;
        for (const QString& t : texts)
            need = need.expandedTo(typemodule->fontMetrics().size(0, t));
        typemodule->setMinimumSize(need);
        typemodule->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // An address and a group are short: their lists leave the room to the names.
    for (QListWidget* l : {adresb, groepb})
        l->setMaximumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 2 * l->frameWidth() +
                           l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    auto* zLay = new QGridLayout(zoekmodules);
    zLay->addWidget(checksoft, 0, 0, 1, 3);
    zLay->addWidget(adresb, 1, 0);
    zLay->addWidget(groepb, 1, 1);
    zLay->addWidget(naamb, 1, 2);
    auto* versieRow = new QHBoxLayout;
    versieRow->addWidget(versiecheck, 0, Qt::AlignTop);
    versieRow->addWidget(versiemodule, 0, Qt::AlignTop);
    versieRow->addWidget(typemodule, 1);
    zLay->addLayout(versieRow, 2, 0, 1, 3);

    // Lees eeprom module.
    leesmodules = new QGroupBox(QStringLiteral("Lees eeprom module"), this);
    leesmoduit = button(QStringLiteral("Lees eeprom module"), leesmodules, &Tuitlees::leesmoduitClick);
    vertaaldata = button(QStringLiteral("vertaaldata"), leesmodules, &Tuitlees::vertaaldataClick);
    sectimer = new QLineEdit(QStringLiteral("0"), leesmodules);
    sectimer->setReadOnly(true);
    eepromdata = hiddenList(leesmodules);
    parambox = new QListWidget(leesmodules);
    Databox = new QListWidget(leesmodules);
    a11y::name(parambox, QStringLiteral("Parameters"));
    a11y::name(Databox, QStringLiteral("Data"));
    auto* lLay = new QGridLayout(leesmodules);
    lLay->addWidget(leesmoduit, 0, 0);
    lLay->addWidget(vertaaldata, 0, 1);
    lLay->addWidget(a11y::buddy(new QLabel(QStringLiteral("Seconden"), leesmodules), sectimer), 0, 2);
    lLay->addWidget(sectimer, 0, 3);
    lLay->addWidget(parambox, 1, 0, 1, 2);
    lLay->addWidget(Databox, 1, 2, 1, 2);
    leesmodules->setVisible(false);

    // The window opens with the room of everything a scan and a recognised module show: the
    // scan's button and progress, the software check and the read-out, side by side; none of
    // them moves another when it appears.
    room::keep({Opvragenmodules, bezig, zoekmodules, leesmodules});
    auto* lay = new QGridLayout(this);
    lay->setMenuBar(bar);
    lay->addWidget(vraagmodules, 0, 0);
    lay->addWidget(inHand, 1, 0);
    lay->addWidget(zoekmodules, 0, 1, 2, 1);
    lay->addWidget(leesmodules, 2, 0, 1, 2);

    // The address picker fills the module in hand by name.
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {softad, "softad"}, {softgr, "softgr"}, {Groepselectie, "Groepselectie"}, {versiemodule, "versiemodule"},
             {modulelijst, "modulelijst"}, {sectimer, "sectimer"}})
        w->setObjectName(QLatin1String(name));

    connect(Groepselectie, &QComboBox::currentIndexChanged, this,
            [this] { ui::guarded([this] { GroepselectieChange(); }); });
    connect(modulelijst, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { modulelijstClick(); }); });
    connect(versiemodule, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { versiemoduleChange(); }); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
    // Started by the registry once every window exists.
}

void Tuitlees::GroepselectieChange()
{
    Opvragenmodules->setVisible(Groepselectie->currentIndex() >= 0);
}

void Tuitlees::send(int first, int firstFg, int second, int secondFg)
{
    Tmainform* m = forms().mainform;
    // Each telegram is two bytes: QByteArray{1, c} holds the single byte c and the second byte is
    // appended. The first pair is sent before the second.
    m->zendbuffer = QByteArray{1, char(first)} + char(firstFg);
    m->SendrClick();
    m->zendbuffer = QByteArray{1, char(second)} + char(secondFg);
    m->SendrClick();
}

void Tuitlees::OpvragenmodulesClick()
{
    const int g = Groepselectie->currentIndex();
    if (g < 0 || g > 15) {
        ui::warning(QStringLiteral("Selecteer eerst een groep."), ui::Ok);
        return;
    }
    forms().mainform->MonleegClick();
    // From now on answers are taken only for group g. Timer1Timer ends the scan after (g + 1) * 10
    // ticks, which at one second per tick is the g * 10 + 10 seconds the message announces: 40 for
    // group 3.
    scanloopt = 1;
    scanGroup_ = g;
    scanTicks_ = 0;
    // The software check and the read-out are hidden and every module list is emptied, so rows
    // left from an earlier scan or check cannot pair with new answers.
    zoekmodules->setVisible(false);
    leesmodules->setVisible(false);
    for (QListWidget* l : {modulelijst, functieh, groeph, adresh, naamb, adresb, groepb})
        l->clear();
    send(0x10, 0xE0, 0xFF, 0xD0 + g);
    bezig->setValue(0);
    bezig->setVisible(true);
    // The box does not hold the scan up: the timer and the receive path go on meanwhile.
    ui::warning(QStringLiteral("De installatie wordt nu onderzocht op modules uit groep %1\nDit duurt ongeveer %2 sec.")
                    .arg(g).arg(g * 10 + 10),
                ui::Yes);
}

void Tuitlees::modulelijstClick()
{
    const int i = modulelijst->currentRow();
    // Row i of the visible list pairs with row i of the hidden address and group lists, since
    // scanAnswer adds them together; a row beyond either list is ignored.
    if (i < 0 || i >= adresh->count() || i >= groeph->count())
        return;
    adresh->setCurrentRow(i);
    groeph->setCurrentRow(i);
    softad->setText(adresh->item(i)->text());
    softgr->setText(groeph->item(i)->text());
    zoekmodules->setVisible(true);
}

void Tuitlees::zoekmoduleClick()
{
    forms().kiesuitgang->request(211, QStringLiteral("ALL"));
}

void Tuitlees::checksoftClick()
{
    adresb->clear();
    groepb->clear();
    naamb->clear();
    // Clearing the scan flag here makes later scan answers ignored, and the progress bar stays
    // only for a running eeprom read.
    scanloopt = 0;
    bezig->setVisible(eepromlezen == 1);

    TTable* t = forms().conf_lamp->Table1;
    if (!t->Active())
        forms().mainform->tabelopenen(t);
    QTableView* grid = forms().proout ? forms().proout->DBGrid1 : nullptr;
    if (grid)
        grid->setVisible(false);
    // The grid over the same table is hidden while the cursor walks it, and shown again on every
    // exit from this method, a thrown error included.
    auto showGrid = qScopeGuard([grid] {
        if (grid)
            grid->setVisible(true);
    });
    const TField adres = t->FieldByName(QStringLiteral("adres"));
    const TField groep = t->FieldByName(QStringLiteral("groep"));
    const TField naam = t->FieldByName(QStringLiteral("naammodule"));
    const QString wantAddress = softad->text();
    const QString wantGroup = softgr->text();
    t->First();
    while (!t->Eof()) {
        // Every record from First to Eof is compared, and the field texts must equal the table's
        // text exactly, without trimming or number conversion.
        if (adres.AsString() == wantAddress && groep.AsString() == wantGroup) {
            adresb->addItem(adres.AsString());
            groepb->addItem(groep.AsString());
            naamb->addItem(naam.AsString());
        }
        t->Next();
    }
}

bool Tuitlees::moduleInHand(int* address, int* group)
{
    bool okA = false, okG = false;
    const int a = softad->text().trimmed().toInt(&okA);
    const int g = softgr->text().trimmed().toInt(&okG);
    // The address is checked first; a refused value shows one warning and leaves *address and
    // *group untouched.
    if (!okA || a < 0 || a > 255) {
        ui::warning(QStringLiteral("Het adres \"%1\" is geen getal van 0 tot 255.\nEr werd niets verzonden.")
                        .arg(softad->text()), ui::Ok);
        return false;
    }
    if (!okG || g < 0 || g > 15) {
        ui::warning(QStringLiteral("De groep \"%1\" is geen getal van 0 tot 15.\nEr werd niets verzonden.")
                        .arg(softgr->text()), ui::Ok);
        return false;
    }
    *address = a;
    *group = g;
    return true;
}

void Tuitlees::versiecheckClick()
{
    int a = 0, g = 0;
    if (!moduleInHand(&a, &g))
        return;
    // The question lapses after three ticks of Timer1; only an answer before then reaches the
    // version field.
    versievraag = 1;
    versietikken = 0;
    // When the field held another text, resetting it runs versiemoduleChange, which shows the
    // not-recognised text and hides the read-out until an answer comes.
    versiemodule->setText(kNoVersion);
    forms().mainform->MonleegClick();
    send(0x0F, 0xE0, a, 0xD0 + g);
}

void Tuitlees::versiemoduleChange()
{
    const QString text = versiemodule->text();
    // A recognised version shows its type caption and opens the read-out. The field then gets the
    // type's text, and when that text differs the change runs this method again.
    if (const auto type = uitlees::recognise(text)) {
        typemodule->setText(type->caption);
        leesmodules->setVisible(true);
        versiemodule->setText(type->typeText);
        return;
    }
    // For the no-answer text the label ends with the not-recognised text, since nietherkendClick
    // overwrites the "-- Versie " just set.
    if (text == kNoVersion) {
        typemodule->setText(QStringLiteral("-- Versie "));
        nietherkendClick();
    }
}

void Tuitlees::nietherkendClick()
{
    typemodule->setText(QStringLiteral("Versie wordt niet herkend,\nof kan niet automatisch \nuitgelezen worden."));
    leesmodules->setVisible(false);
}

void Tuitlees::leesmoduitClick()
{
    int a = 0, g = 0;
    if (!moduleInHand(&a, &g))
        return;
    forms().mainform->MonleegClick();
    // A version with no known length keeps eepromlengte from the previous read.
    if (const auto n = uitlees::lengthOfType(versiemodule->text()))
        eepromlengte = *n;
    readTicksLeft_ = kReadTicks;
    sectimer->setText(QString::number(kReadTicks));
    eepromlezen = 1;
    // The progress bar is shared: while a scan runs it shows the scan's ticks, and the read leaves
    // it alone.
    if (scanloopt != 1)
        bezig->setValue(0);
    bezig->setVisible(true);
    // Values of an earlier read are dropped, so eepromValue fills eepromdata from the start.
    eepromdata->clear();
    parambox->clear();
    Databox->clear();
    send(0x11, 0xE0, a, 0xD0 + g);
}

void Tuitlees::vertaaldataClick()
{
    // The translation appends to parambox and Databox without clearing them; leesmoduitClick is
    // what empties them.
    const uitlees::Translation t = uitlees::translate(itemsOf(eepromdata), eepromlengte);
    parambox->addItems(t.params);
    Databox->addItems(t.data);
    // When fewer values arrived than the translation needs, what was received is still shown, with
    // both counts in the warning.
    if (!t.complete())
        ui::warning(QStringLiteral("De module stuurde %1 waarden; voor het vertalen zijn er %2 nodig.\n"
                                   "Alleen de ontvangen waarden worden getoond.")
                        .arg(t.received).arg(t.needed),
                    ui::Ok);
}

void Tuitlees::Timer1Timer()
{
    // The three steps keep their own counters in the one tick and may overlap; each moves the
    // shared progress bar only while it owns it.
    if (scanloopt == 1) {
        ++scanTicks_;
        bezig->setValue(scanTicks_);
        // The scan ends on tick (g + 1) * 10, and the bar stays visible only if an eeprom read
        // still runs.
        if (scanTicks_ >= (scanGroup_ + 1) * 10) {
            scanloopt = 0;
            bezig->setVisible(eepromlezen == 1);
        }
    }
    if (versievraag == 1) {
        ++versietikken;
        // Counted from the first tick after the question, so it lapses within two to three
        // seconds.
        if (versietikken >= 3)
            versievraag = 0;
    }
    if (eepromlezen == 1) {
        // s is the count before this tick: from 15 the field shows 14, 13 and so on. On the tick
        // where s is 1 it shows 0, the read stops and what arrived is translated.
        const int s = readTicksLeft_;
        readTicksLeft_ = s - 1;
        sectimer->setText(QString::number(readTicksLeft_));
        if (scanloopt != 1)
            bezig->setValue(kReadTicks - readTicksLeft_);
        if (s <= 1) {
            eepromlezen = 0;
            bezig->setVisible(scanloopt == 1);
            vertaaldataClick();
        }
    }
}

void Tuitlees::scanAnswer(const QString& functionName, int group, const QString& addressText)
{
    // Answers outside a scan or from another group are dropped. The four lists each get one row,
    // so row i of modulelijst names the address and group in row i of the hidden lists.
    if (scanloopt != 1 || group != scanGroup_)
        return;
    const QString groupText = QString::number(group);
    adresh->addItem(addressText);
    groeph->addItem(groupText);
    functieh->addItem(functionName);
    modulelijst->addItem(functionName + QLatin1Char(' ') + groupText + QLatin1Char(' ') + addressText);
}

void Tuitlees::versionAnswer(int group, const QString& addressText)
{
    // Only an answer in group 0 while the question is open counts, and only the first, because the
    // flag is cleared before the field changes and that change runs versiemoduleChange.
    if (versievraag != 1 || group != 0)
        return;
    versievraag = 0;
    versiemodule->setText(addressText);
}

void Tuitlees::eepromValue(const QString& addressText)
{
    // Values are kept in arrival order, the order in which translate receives them.
    if (eepromlezen == 1)
        eepromdata->addItem(addressText);
}

} // namespace vtl
