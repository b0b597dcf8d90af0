#include "touch/touchkeuze.h"

#include "core/forms.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "touch/touch_layout.h"
#include "touch/touch_radiogroup.h"
#include "touch/touch_screen_knop.h"
#include "touch/touch_standard.h"
#include "platform/combo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// The dashes of a screen line; In_Out keeps the first eight.
const QString kDashes = QStringLiteral("----------");

} // namespace

Ttouchkeuze::Ttouchkeuze(QWidget* parent) : VtlForm(QStringLiteral("touchkeuze"), parent)
{
    // The value choice and the screen choice take turns in one place: the window has the size of
    // the larger from the start, whichever of them the installer opens it for.
    auto* top = new QGridLayout(this);
    valuePanel_ = new QWidget(this);
    auto* vp = new QHBoxLayout(valuePanel_);
    vp->setContentsMargins(0, 0, 0, 0);
    RadioGroup1 = new QGroupBox(QStringLiteral("RadioGroup1"), valuePanel_);
    {
        auto* v = new QVBoxLayout(RadioGroup1);
        keuze1 = new QRadioButton(QStringLiteral("keuze1"), RadioGroup1);
        keuze2 = new QRadioButton(QStringLiteral("keuze2"), RadioGroup1);
        keuze3 = new QRadioButton(QStringLiteral("keuze3"), RadioGroup1);
        keuze4 = new QRadioButton(QStringLiteral("keuze4"), RadioGroup1);
        // keuze4 starts checked, so okClick finds a choice unless the installer's later actions
        // leave none checked.
        keuze4->setChecked(true);
        for (QRadioButton* r : {keuze1, keuze2, keuze3, keuze4})
            v->addWidget(r);
        ok = new QPushButton(QStringLiteral("OK"), RadioGroup1);
        a11y::name(ok, QStringLiteral("OK keuze"));
        v->addWidget(ok);
    }
    GroupBox2 = new QGroupBox(QStringLiteral("GroupBox2"), valuePanel_);
    {
        auto* v = new QVBoxLayout(GroupBox2);
        auto* l = new QLabel(QStringLiteral("Wachttijd"), GroupBox2);
        wachttijd = new QComboBox(GroupBox2);
        makeEditable(wachttijd);
        wachttijd->setEditText(QStringLiteral("1"));
        a11y::buddy(l, wachttijd);
        ok2 = new QPushButton(QStringLiteral("OK"), GroupBox2);
        a11y::name(ok2, QStringLiteral("OK wachttijd"));
        v->addWidget(l);
        v->addWidget(wachttijd);
        v->addWidget(ok2);
    }
    vp->addWidget(RadioGroup1);
    vp->addWidget(GroupBox2);
    top->addWidget(valuePanel_, 0, 0, Qt::AlignTop | Qt::AlignLeft);

    schermkeuze = new QGroupBox(QStringLiteral("Schermkeuze"), this);
    {
        auto* v = new QVBoxLayout(schermkeuze);
        Label1 = new QLabel(QStringLiteral("1. Selecteer het grafisch scherm"), schermkeuze);
        Label2 = new QLabel(QStringLiteral("2. Selecteer het tekst scherm"), schermkeuze);
        Label3 = new QLabel(QStringLiteral("3. Stuur de gegevens naar de database"), schermkeuze);
        QStringList g, t;
        for (int s = 1; s <= 16; ++s)
            g << QStringLiteral("Gr %1").arg(s);
        for (int s = 1; s <= 8; ++s)
            t << QStringLiteral("Tx %1").arg(s);
        graf = new touch::RadioGroup(QStringLiteral("Grafisch scherm"), g, 2, QStringLiteral("Grafisch scherm"),
                                     schermkeuze);
        text = new touch::RadioGroup(QStringLiteral("Tekst scherm"), t, 1, QStringLiteral("Tekst scherm"), schermkeuze);
        BitBtn1 = new QPushButton(QStringLiteral("Selectie in database zetten"), schermkeuze);
        auto* h = new QHBoxLayout;
        h->addWidget(graf);
        h->addWidget(text);
        v->addWidget(Label1);
        v->addWidget(Label2);
        v->addLayout(h);
        v->addWidget(Label3);
        v->addWidget(BitBtn1);
    }
    // The navigation panel starts hidden; openValue and openNavigation show exactly one of the two
    // panels.
    schermkeuze->setVisible(false);
    top->addWidget(schermkeuze, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    touch::keepPlace({valuePanel_, schermkeuze});

    connect(ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
    connect(ok2, &QPushButton::clicked, this, [this] { ui::guarded([this] { ok2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
}

void Ttouchkeuze::kno()
{
    // Every activation appends the ten items again, as the window always did.
    for (int i = 1; i <= 10; ++i)
        wachttijd->addItem(QString::number(i));
    // Whatever was typed before, the combo shows "1" again after each activation.
    wachttijd->setEditText(QStringLiteral("1"));
}

void Ttouchkeuze::openValue(const Binding& b, bool graphic)
{
    // The binding stays until writeBound consumes it or openNavigation resets it.
    bound_ = b;
    schermkeuze->setVisible(false);
    valuePanel_->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(keuze1), static_cast<QWidget*>(keuze2), static_cast<QWidget*>(keuze3),
                       static_cast<QWidget*>(keuze4), static_cast<QWidget*>(ok)})
        w->setEnabled(!graphic);
    // A graphic line enables only the waiting time and ok2; a text line enables only the radio
    // choices and ok.
    ok2->setEnabled(graphic);
    wachttijd->setEnabled(graphic);
    Show();
    (graphic ? ok2 : ok)->setFocus();
}

void Ttouchkeuze::openNavigation()
{
    // Navigation writes where the installer stands when he sends the selection.
    bound_.reset();
    valuePanel_->setVisible(false);
    schermkeuze->setVisible(true);
    Show();
}

bool Ttouchkeuze::writeBound(int value)
{
    Ttouch_screen_knop* k = forms().touch_screen_knop;
    TTable* t = k ? k->Table1 : nullptr;
    if (!bound_) {
        ui::error(QStringLiteral("Er is geen schermknop gekozen waarvoor deze waarde geldt.\nEr werd niets ingevuld."));
        return false;
    }
    const Binding b = *bound_;
    std::optional<touch::ButtonLine> l;
    // The line is read only from an open table and a record that is not deleted; otherwise l stays
    // empty and the mismatch branch below refuses.
    if (t && t->Active() && !t->isDeletedRecNo(b.recno))
        l = touch::readButtonLine(*t, b.recno);
    if (!l || l->naammodule != b.owner.naam || l->printgroep != b.owner.groep || l->printnumme != b.owner.adres ||
        l->schermnr != b.schermnr || l->schakelaar != b.schakelaar || l->reg != b.reg) {
        // After a refusal the binding is gone, so pressing OK again refuses as well, with the
        // message that no line was chosen.
        bound_.reset();
        ui::error(QStringLiteral("Lijn %3 van knop %2 op scherm %1 van touchscreen \"%4\", waarvoor dit scherm gekozen "
                                 "werd, bestaat niet meer of hoort bij een andere module.\nEr werd niets ingevuld.")
                      .arg(b.schermnr)
                      .arg(b.schakelaar)
                      .arg(b.reg)
                      .arg(b.owner.naam));
        return false;
    }
    // The table's current record is restored after the write, so the button window's position is
    // unchanged.
    const int back = t->RecNo();
    t->setRecNo(b.recno);
    t->Edit();
    t->FieldByName(QStringLiteral("Groep")).setAsInteger(value);
    t->Post();
    if (back != b.recno)
        t->setRecNo(back);
    bound_.reset();
    return true;
}

void Ttouchkeuze::ok2Click()
{
    // The text is trimmed before parsing, so " 7 " is accepted as 7; the error message shows the
    // text as it was typed.
    const QString s = wachttijd->currentText().trimmed();
    bool isNumber = false;
    const int v = s.toInt(&isNumber);
    if (!isNumber) {
        ui::error(QStringLiteral("'%1' is geen geldige gehele waarde.").arg(wachttijd->currentText()));
        return;
    }
    // For example, 0 and 11 are refused while the window stays open.
    if (v < 1 || v > 10) {
        ui::error(QStringLiteral("De wachttijd moet tussen 1 en 10 liggen; %1 werd niet ingevuld.").arg(v));
        return;
    }
    writeBound(v);
    // The window closes whether writeBound wrote the value or refused with its own message.
    Close();
}

void Ttouchkeuze::okClick()
{
    const QRadioButton* choices[] = {keuze1, keuze2, keuze3, keuze4};
    int v = -1;
    for (int i = 0; i < 4; ++i)
        if (choices[i]->isChecked())
            v = i;
    // The value is the index of the checked choice: keuze1 writes 0 and keuze4 writes 3.
    if (v < 0)
        return;
    writeBound(v);
    Close();
}

void Ttouchkeuze::BitBtn1Click()
{
    if (graf->itemIndex() < 0) {
        ui::warning(QStringLiteral("Gelieve een grafisch scherm te kiezen"), ui::Yes);
        return;
    }
    if (text->itemIndex() < 0) {
        ui::warning(QStringLiteral("Gelieve een tekst scherm te kiezen"), ui::Yes);
        return;
    }
    Ttouch_screen_knop* k = forms().touch_screen_knop;
    // Without a button window or a chosen line, nothing happens and no message is shown.
    if (!k)
        return;
    const auto l = k->chosenLine();
    if (!l)
        return;
    TTable* t = k->Table1;
    const touch::TouchOwner o = touch::ownerOf(*l);
    const int first = touch::firstLineChecked(*t, *l);
    // The whole button is written from its line 1, wherever in the button the installer stands;
    // every line is checked before anything changes.
    std::array<int, touch::kButtonLines> rec{};
    // Every line must be found before anything changes; a single missing line stops the action
    // with nothing written.
    for (int r = 1; r <= touch::kButtonLines; ++r) {
        rec[size_t(r - 1)] = touch::lineRecNo(*t, first, o, l->schermnr, l->schakelaar, r);
        if (!rec[size_t(r - 1)]) {
            ui::error(QStringLiteral("Lijn %3 van knop %2 op scherm %1 staat niet op haar plaats in knop_touch.dbf.\n"
                                     "Er werd niets gewijzigd.")
                          .arg(l->schermnr)
                          .arg(l->schakelaar)
                          .arg(r));
            return;
        }
    }
    // This runs before the transaction and outside the one change.
    k->Kopierenschakelaar1Click();
    const int g = graf->itemIndex();
    const int x = text->itemIndex();
    // The helper writes a full screen line: dashes in the three text fields, 0 in the other
    // numbers, 1 in progf1 and Aan_Af, then the given Groep, adres and uitgang.
    auto screenLine = [&](int recno, int groep, int adres, const QString& uitgang) {
        t->setRecNo(recno);
        t->Edit();
        for (const char* f : {"In_Out", "Functie", "Flank"})
            t->FieldByName(QString::fromLatin1(f)).setAsString(kDashes);
        for (const char* f : {"i_otext", "flktext", "fcttext", "progf0", "progf2", "progf3", "progf4"})
            t->FieldByName(QString::fromLatin1(f)).setAsInteger(0);
        t->FieldByName(QStringLiteral("progf1")).setAsInteger(1);
        t->FieldByName(QStringLiteral("Aan_Af")).setAsInteger(1);
        t->FieldByName(QStringLiteral("Groep")).setAsInteger(groep);
        t->FieldByName(QStringLiteral("adres")).setAsInteger(adres);
        t->FieldByName(QStringLiteral("uitgang")).setAsString(uitgang);
        t->Post();
    };
    // The button's lines are one change: all of them are written, or none.
    const QString failed = TableTransaction::runAsOne({t}, [&](TableTransaction& change) {
        change.protectRecords(t, QList<int>(rec.begin(), rec.end()));
        for (int r : rec) {
            t->setRecNo(r);
            k->veeglnunsafeClick();
        }
        screenLine(rec[0], 1, g, QStringLiteral("Graf  %1").arg(g + 1));
        // The graphic screen uses Groep 1 and adres g, while the text screen uses Groep 3 and
        // adres 16 + x. For example, "Tx 3" (x = 2) gives adres 18 and "Tekst  3".
        screenLine(rec[1], 3, 16 + x, QStringLiteral("Tekst  %1").arg(x + 1));
    });
    if (!failed.isEmpty()) {
        t->Cancel();   // an edit the failed write left pending goes with the change
        ui::error(failed + QStringLiteral("\nEr werd niets gewijzigd."));
        return;
    }
    // Clearing both choices means the next selection must pick a graphic screen and a text screen
    // again.
    graf->setItemIndex(-1);
    text->setItemIndex(-1);
    Close();
}

} // namespace vtl
