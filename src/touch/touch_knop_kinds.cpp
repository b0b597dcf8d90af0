// Line kinds of the button window: push button, screen button, code button and module button,
// with the screen, code and module key choices that complete them.
#include "core/forms.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "touch/touch_layout.h"
#include "touch/touch_radiogroup.h"
#include "touch/touch_screen_knop.h"
#include "touch/touch_standard.h"
#include "touch/touchkeuze.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace vtl {

namespace {

// The dashes of lines that send no telegram; In_Out keeps the first eight.
const QString kDashes = QStringLiteral("----------");

} // namespace

// Builds the kind buttons, the three choice groups and the navigation button into `into`, and
// routes every click through ui::guarded. The choice groups call back by index through their
// onClick members rather than through Qt signals.
void Ttouch_screen_knop::buildKindControls(QBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    modulbox = new QGroupBox(QStringLiteral("Typeknoppen"), GroupBox1);
    {
        auto* v = new QVBoxLayout(modulbox);
        drukknop = new QRadioButton(QStringLiteral("Drukknop"), modulbox);
        schermknop = new QRadioButton(QStringLiteral("Schermknop"), modulbox);
        tekstknop = new QRadioButton(QStringLiteral("Code getal"), modulbox);
        moduleknop = new QRadioButton(QStringLiteral("Moduleknop"), modulbox);
        for (QRadioButton* r : {drukknop, schermknop, tekstknop, moduleknop}) {
            // With exclusivity off, a click on one kind does not clear the others. setKindControls
            // and the choice handlers set every check mark themselves, and a refused click clears
            // its own mark again.
            r->setAutoExclusive(false);   // the handlers check and uncheck them
            v->addWidget(r);
        }
    }
    modulbox->setVisible(false);   // expert mode
    // The item order is fixed: items 0..15 are "Gr 1".."Gr 16" and items 16..23 are "Tx 1".."Tx
    // 8". schermkeuzeClick depends on this, treating item < 16 as a graphic screen and turning
    // item 20 into "Text  5".
    QStringList screens;
    for (int s = 1; s <= 16; ++s)
        screens << QStringLiteral("Gr %1").arg(s);
    for (int s = 1; s <= 8; ++s)
        screens << QStringLiteral("Tx %1").arg(s);
    schermkeuze = new touch::RadioGroup(QString(), screens, 6, QStringLiteral("Scherm"), GroupBox1);
    a11y::name(schermkeuze, QStringLiteral("Schermkeuze"));
    // Codes are laid out in keypad order. codesClick writes index + 1, so "0" at index 9 stores
    // adres 10 and "#" at index 11 stores adres 12.
    codes = new touch::RadioGroup(QStringLiteral("codes"),
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("*"), QStringLiteral("#")},
                                  3, QStringLiteral("Code"), GroupBox1);
    // asciClick takes indices 0..63 of these captions, and several of those indices have extra
    // effects there.
    asci = new touch::RadioGroup(QStringLiteral("asci"), touch::asciCaptions(), 11, QStringLiteral("asci"), GroupBox1);
    // All three choices start unusable. Only the kind that is chosen enables or shows its own
    // group in setKindControls.
    schermkeuze->setEnabled(false);
    codes->setEnabled(false);
    asci->setVisible(false);
    Button1 = new QPushButton(QStringLiteral("Navigatie"), GroupBox1);
    // The choices of the kinds share one place: the screens and the codes side by side, the
    // module keys over both. Each keeps its room while hidden, so none moves another.
    auto* choices = new QGridLayout;
    choices->addWidget(schermkeuze, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    choices->addWidget(codes, 0, 1, Qt::AlignTop | Qt::AlignLeft);
    // The module keys span both columns of row 0, on top of the screens and the codes. Cases 2 to
    // 4 of setKindControls show only one of the three at a time.
    choices->addWidget(asci, 0, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    touch::keepPlace({modulbox, schermkeuze, codes, asci});
    auto* kinds = new QVBoxLayout;
    kinds->addWidget(modulbox);
    kinds->addWidget(Button1);
    kinds->addStretch(1);
    row->addLayout(kinds);
    row->addLayout(choices);
    row->addStretch(1);
    into->addLayout(row);

    auto on = [this](QAbstractButton* b, void (Ttouch_screen_knop::*h)()) {
        connect(b, &QAbstractButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(drukknop, &Ttouch_screen_knop::drukknopClick);
    on(schermknop, &Ttouch_screen_knop::schermknopClick);
    on(tekstknop, &Ttouch_screen_knop::tekstknopClick);
    on(moduleknop, &Ttouch_screen_knop::moduleknopClick);
    on(Button1, &Ttouch_screen_knop::Button1Click);
    schermkeuze->onClick = [this](int i) { ui::guarded([this, i] { schermkeuzeClick(i); }); };
    codes->onClick = [this](int i) { ui::guarded([this, i] { codesClick(i); }); };
    asci->onClick = [this](int i) { ui::guarded([this, i] { asciClick(i); }); };
}

// Returns the current button line only when a touch screen is chosen and the line's module name,
// group and address equal owner(). touch::firstLineChecked must also accept the line's place in
// knop_touch.dbf. Each refusal shows its own error and returns nullopt, so the callers write
// nothing.
std::optional<touch::ButtonLine> Ttouch_screen_knop::chosenLine()
{
    const auto l = currentLine(false);
    if (!l) {
        ui::error(QStringLiteral("Er is geen knoplijn gekozen.\nEr werd niets gewijzigd."));
        return std::nullopt;
    }
    const touch::TouchOwner o = owner();
    if (!chosen() || l->naammodule != o.naam || l->printgroep != o.groep || l->printnumme != o.adres) {
        ui::error(QStringLiteral("De huidige lijn hoort niet bij touchscreen \"%1\".\nEr werd niets gewijzigd.")
                      .arg(o.naam));
        return std::nullopt;
    }
    if (!touch::firstLineChecked(*Table1, *l)) {
        ui::error(QStringLiteral("Lijn %3 van knop %2 op scherm %1 staat niet op haar plaats in knop_touch.dbf.\n"
                                 "Er werd niets gewijzigd.")
                      .arg(l->schermnr)
                      .arg(l->schakelaar)
                      .arg(l->reg));
        return std::nullopt;
    }
    return l;
}

// Kind 0 is the refresh and kinds 1..4 follow the radio order. Any other value only clears the
// four marks and leaves the choice groups as they are.
void Ttouch_screen_knop::setKindControls(int kind)
{
    // The refresh leaves "Drukknop" as it is.
    if (kind != 0)
        drukknop->setChecked(kind == 1);
    schermknop->setChecked(kind == 2);
    tekstknop->setChecked(kind == 3);
    moduleknop->setChecked(kind == 4);
    switch (kind) {
    // The refresh disables the screen and code choices but does not change what is visible.
    case 0:   // the refresh
        schermkeuze->setEnabled(false);
        codes->setEnabled(false);
        break;
    // A push button has no follow-up choice, so every choice group is hidden and the program box
    // is shown instead.
    case 1:
        schermkeuze->setVisible(false);
        codes->setVisible(false);
        asci->setVisible(false);
        progbox->setVisible(true);
        break;
    case 2:
        schermknop->setEnabled(true);
        schermkeuze->setVisible(true);
        schermkeuze->setEnabled(true);
        codes->setVisible(false);
        asci->setVisible(false);
        break;
    case 3:
        tekstknop->setEnabled(true);
        schermkeuze->setVisible(false);
        codes->setVisible(true);
        codes->setEnabled(true);
        asci->setVisible(false);
        break;
    case 4:
        moduleknop->setEnabled(true);
        schermkeuze->setVisible(false);
        codes->setVisible(false);
        asci->setVisible(true);
        asci->setEnabled(true);
        break;
    default:
        break;
    }
}

// A refused click clears the mark that the click itself just set. Otherwise the line goes into
// editing with the input, toggle and closing-contact preset.
void Ttouch_screen_knop::drukknopClick()
{
    if (!chosenLine()) {
        drukknop->setChecked(false);
        return;
    }
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("In_Out")).setAsString(QStringLiteral("Ingang"));
    Table1->FieldByName(QStringLiteral("i_otext")).setAsInteger(1);
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Toggle"));
    Table1->FieldByName(QStringLiteral("fcttext")).setAsInteger(3);
    Table1->FieldByName(QStringLiteral("Flank")).setAsString(QStringLiteral("Sluiten contact"));
    Table1->FieldByName(QStringLiteral("flktext")).setAsInteger(1);
    // Only the first field in the list gets 1, so the result is progf0 = 1 and progf1..progf4 = 0.
    int f = 0;
    for (const char* p : {"progf0", "progf1", "progf2", "progf3", "progf4"})
        Table1->FieldByName(QString::fromLatin1(p)).setAsInteger(f++ == 0 ? 1 : 0);
    Table1->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
    setKindControls(1);
}

// A screen button marks itself with progf1 = 1 and clears the other flags. adres and uitgang take
// the index that schermkeuze currently holds, so item 3 gives adres 3 and "schermnummer  3".
void Ttouch_screen_knop::schermknopClick()
{
    if (!chosenLine()) {
        schermknop->setChecked(false);
        return;
    }
    Table1->Edit();
    for (const char* p : {"In_Out", "Functie", "Flank"})
        Table1->FieldByName(QString::fromLatin1(p)).setAsString(kDashes);
    for (const char* p : {"i_otext", "fcttext", "flktext", "progf0", "progf2", "progf3", "progf4"})
        Table1->FieldByName(QString::fromLatin1(p)).setAsInteger(0);
    Table1->FieldByName(QStringLiteral("progf1")).setAsInteger(1);
    Table1->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
    const int i = schermkeuze->itemIndex();
    Table1->FieldByName(QStringLiteral("adres")).setAsInteger(i);
    Table1->FieldByName(QStringLiteral("uitgang")).setAsString(QStringLiteral("schermnummer  %1").arg(i));
    setKindControls(2);
}

// A code button marks itself with progf2 = 1. adres and uitgang take the current codes index.
void Ttouch_screen_knop::tekstknopClick()
{
    if (!chosenLine()) {
        tekstknop->setChecked(false);
        return;
    }
    Table1->Edit();
    for (const char* p : {"In_Out", "Functie", "Flank"})
        Table1->FieldByName(QString::fromLatin1(p)).setAsString(kDashes);
    for (const char* p : {"i_otext", "flktext", "progf0", "progf1", "progf3", "progf4"})
        Table1->FieldByName(QString::fromLatin1(p)).setAsInteger(0);
    Table1->FieldByName(QStringLiteral("progf2")).setAsInteger(1);
    Table1->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
    const int i = codes->itemIndex();
    Table1->FieldByName(QStringLiteral("adres")).setAsInteger(i);
    Table1->FieldByName(QStringLiteral("uitgang")).setAsString(QStringLiteral("codegetal  %1").arg(i));
    setKindControls(3);
}

// The line is first passed through veeglnunsafeClick. It then gets the field values that
// touch::moduleKeyFields gives for the current asci index.
void Ttouch_screen_knop::moduleknopClick()
{
    if (!chosenLine()) {
        moduleknop->setChecked(false);
        return;
    }
    veeglnunsafeClick();
    Table1->Edit();
    for (const auto& [name, v] : touch::moduleKeyFields(asci->itemIndex())) {
        // Values whose type is Int go through setAsInteger; every other value is written as text.
        if (v.typeId() == QMetaType::Int)
            Table1->FieldByName(name).setAsInteger(v.toInt());
        else
            Table1->FieldByName(name).setAsString(v.toString());
    }
    setKindControls(4);
}

// Only the 24 screen items are accepted. The line gets adres = item and Groep 1. Its uitgang is
// "Graf  n" with n = item + 1, or "Text  n" with n = item - 15, so item 18 gives "Text  3".
void Ttouch_screen_knop::schermkeuzeClick(int item)
{
    if (item < 0 || item > 23)
        return;
    const auto l = chosenLine();
    if (!l)
        return;
    const bool graphic = item < 16;
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("adres")).setAsInteger(item);
    Table1->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
    Table1->FieldByName(QStringLiteral("uitgang"))
        .setAsString(graphic ? QStringLiteral("Graf  %1").arg(item + 1) : QStringLiteral("Text  %1").arg(item - 15));
    // The chooser asks the value that goes with the screen, for this line only.
    Ttouchkeuze::Binding b;
    // The binding carries the record and the full key of the line, so the chooser's value goes to
    // this line and no other.
    b.recno = l->recno;
    b.owner = touch::TouchOwner{l->naammodule, l->printgroep, l->printnumme};
    b.schermnr = l->schermnr;
    b.schakelaar = l->schakelaar;
    b.reg = l->reg;
    // When there is no chooser form, the screen is still written; only the follow-up value is not
    // asked.
    if (Ttouchkeuze* k = forms().touchkeuze)
        k->openValue(b, graphic);
    // Clearing the mark and the selection lets the same screen be clicked again on the next line.
    schermknop->setChecked(false);
    schermkeuze->setItemIndex(-1);
}

void Ttouch_screen_knop::codesClick(int item)
{
    // Items 0..11 are stored as adres 1..12, with the same number in uitgang.
    if (item < 0 || item > 11 || !chosenLine())
        return;
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("adres")).setAsInteger(item + 1);
    Table1->FieldByName(QStringLiteral("uitgang")).setAsString(QStringLiteral("code getal  %1").arg(item + 1));
    tekstknop->setChecked(false);
    codes->setItemIndex(-1);
}

// A module key stores its index as adres and its caption after "asci waarde_" in uitgang.
void Ttouch_screen_knop::asciClick(int item)
{
    if (item < 0 || item > 63 || !chosenLine())
        return;
    Table1->Edit();
    Table1->FieldByName(QStringLiteral("adres")).setAsInteger(item);
    Table1->FieldByName(QStringLiteral("uitgang"))
        .setAsString(QStringLiteral("asci waarde_") + touch::asciCaptions().at(item));
    auto header = [this](int w, int x) {
        Table1->FieldByName(QStringLiteral("blokw")).setAsInteger(w);
        Table1->FieldByName(QStringLiteral("blokx")).setAsInteger(x);
    };
    // Some keys also set the picture header: blokw becomes 6, and blokx becomes 0 for key 49, 2
    // for keys 50..52 and 4 for key 57. Every other key leaves the header as it is.
    if (item == 49)
        header(6, 0);
    else if (item >= 50 && item <= 52)
        header(6, 2);
    else if (item == 57)
        header(6, 4);
    // Keys 17 and 60..63 act on a display. The function list is refilled with Display1..Display8
    // and shown so one can be picked.
    if (item == 17 || (item >= 60 && item <= 63)) {
        uitgangfct->clear();
        for (int d = 1; d <= 8; ++d)
            uitgangfct->addItem(QStringLiteral("Display%1").arg(d));
        uitgangfct->setVisible(true);
    }
    // Once a key is picked, the key panel closes and the program box returns. The kind box comes
    // back only in expert mode.
    moduleknop->setChecked(false);
    asci->setItemIndex(-1);
    asci->setVisible(false);
    progbox->setVisible(true);
    if (Expertmodeaan->isChecked())
        modulbox->setVisible(true);
}

// Opens the chooser in navigation mode, and only when the form exists.
void Ttouch_screen_knop::Button1Click()
{
    if (Ttouchkeuze* k = forms().touchkeuze)
        k->openNavigation();
}

} // namespace vtl
