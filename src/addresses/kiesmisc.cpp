/*
 * A modal picker of sixteen audio gateway commands, laid out as a 4x4 grid. The caller sets
 * misccode and calls bind() with a table and record before showing it. FormActivate then picks one
 * of two caption and enabled sets through the hidden kiesnuvo and kiesufr buttons. A click on
 * command n writes the caption, group 0 and address n into the bound record of the table that
 * tableFor(misccode) gives, then closes. FormClose clears the binding, so a later click without a
 * new bind() writes nothing.
 */
#include "addresses/kiesmisc.h"

#include "core/forms.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "moduledialogs/qor.h"
#include "touch/touch_screen_knop.h"
#include "dbf/table.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QPushButton>

namespace vtl {

namespace {

// Indexed by command number. The same texts become the accessible names and, through setCaptions,
// the button texts that ButtonClick writes into the table.
const char* const kCaptions[16] = {"Bron uit", "Bron 1",   "Bron 2",  "Bron 3",           "Bron 4",
                                   "Bron 5",   "Bron 6",   "Bron 7",  "Bron 8",           "Volume +",
                                   "Volume -", "Mute",     "Pauze",   "Vorige (Previous)", "Volgende (Next)",
                                   "Bron +"};
// Enabled for OXL (Nuvo) and for UFR (Art Sound).
constexpr bool kNuvo[16] = {true, true, true, true, true, true, true, false,
                            false, true, true, true, true, true, true, true};
// Enabled state per command, index for index with kCaptions: kNuvo turns off commands 7 and 8, and
// kUfr turns off 11, 13, 14 and 15.
constexpr bool kUfr[16] = {true, true, true, true, true, true, true, true,
                           true, true, true, false, true, false, false, false};

} // namespace

Tkiesmisc::Tkiesmisc(QWidget* parent) : VtlForm(QStringLiteral("Kies een Misc RS232 adres"), parent)
{
    auto* lay = new QGridLayout(this);
    for (int i = 0; i < 16; ++i) {
        // Placeholder text until setCaptions runs; a code outside 1..8 leaves it in place.
        Button[i] = new QPushButton(QStringLiteral("Button1"), this);
        // Both gateways give a button the same command; a screen reader says it before a
        // request has set the captions too.
        a11y::name(Button[i], QString::fromLatin1(kCaptions[i]));
        Button[i]->setObjectName(QStringLiteral("Button") + QString::number(i));
        // Command i goes to row i / 4 and column i % 4, so command 6 sits at row 1, column 2.
        lay->addWidget(Button[i], i / 4, i % 4);
        connect(Button[i], &QPushButton::clicked, this, [this, i] { ui::guarded([this, i] { ButtonClick(i); }); });
    }
    kiesnuvo = new QPushButton(QStringLiteral("kiesnuvo"), this);
    kiesnuvo->setObjectName(QStringLiteral("kiesnuvo"));
    kiesufr = new QPushButton(QStringLiteral("kiesufr"), this);
    kiesufr->setObjectName(QStringLiteral("kiesufr"));
    // Reached only from code: FormActivate calls their click methods directly.
    kiesnuvo->setVisible(false);
    kiesufr->setVisible(false);
    connect(kiesnuvo, &QPushButton::clicked, this, [this] { kiesnuvoClick(); });
    connect(kiesufr, &QPushButton::clicked, this, [this] { kiesufrClick(); });
}

void Tkiesmisc::setCaptions(bool ufr)
{
    for (int i = 0; i < 16; ++i) {
        Button[i]->setText(QString::fromLatin1(kCaptions[i]));
        // For example, ufr true and i = 11 reads kUfr[11] = false, so "Mute" is disabled.
        Button[i]->setEnabled(ufr ? kUfr[i] : kNuvo[i]);
    }
}

void Tkiesmisc::kiesnuvoClick() { setCaptions(false); }
void Tkiesmisc::kiesufrClick() { setCaptions(true); }

void Tkiesmisc::FormActivate()
{
    // Each table of tableFor is paired with one code in each set: 1 and 3, 2 and 4, 5 and 6, 7 and
    // 8.
    switch (misccode) {
    case 1: case 2: case 5: case 7: kiesnuvoClick(); break;
    case 3: case 4: case 6: case 8: kiesufrClick(); break;
    default: break;
    }
}

void Tkiesmisc::FormClose()
{
    // A request is answered once; closing without a choice writes nothing.
    table_ = nullptr;
    // A zero record also fails ButtonClick's recno_ <= 0 test.
    recno_ = 0;
}

void Tkiesmisc::bind(TTable* table, int recno)
{
    table_ = table;
    recno_ = recno;
}

TTable* Tkiesmisc::tableFor(int code)
{
    Forms& f = forms();
    switch (code) {
    case 1: case 3: return f.Proinp ? f.Proinp->Table1 : nullptr;
    case 2: case 4: return f.Domo_logica ? f.Domo_logica->Table1 : nullptr;
    case 5: case 6: return f.touch_screen_knop ? f.touch_screen_knop->Table1 : nullptr;
    case 7: case 8: return f.QOR ? f.QOR->qortable : nullptr;
    default: return nullptr;
    }
}

void Tkiesmisc::ButtonClick(int n)
{
    // Keeps n inside the Button array.
    if (n < 0 || n > 15)
        return;
    TTable* t = tableFor(misccode);
    if (t) {
        // Writes only into the record that was bound. It must be the same table (the QPointer
        // reads null once that table is destroyed), still open, with a positive record number that
        // is not deleted.
        if (t != table_ || !t->Active() || recno_ <= 0 || t->isDeletedRecNo(recno_)) {
            ui::warning(QStringLiteral("De regel voor deze opdracht is niet meer beschikbaar; er is niets ingevuld."));
            Close();
            return;
        }
        // Codes 2 and 4 write the act-prefixed fields of the logic table; every other code writes
        // uitgang, Groep and adres.
        const bool logic = misccode == 2 || misccode == 4;
        t->setRecNo(recno_);
        t->FieldByName(logic ? QStringLiteral("actuitgang") : QStringLiteral("uitgang"))
            .setAsString(Button[n]->text());
        t->FieldByName(logic ? QStringLiteral("actGroep") : QStringLiteral("Groep")).setAsInteger(0);
        // The address is the command's index n, not its caption: "Mute" stores address 11.
        t->FieldByName(logic ? QStringLiteral("actadres") : QStringLiteral("adres")).setAsInteger(n);
        // Only the touch screen codes reset the progf flags: progf0 to 1, progf1..progf4 to 0.
        if (misccode == 5 || misccode == 6) {
            t->FieldByName(QStringLiteral("progf0")).setAsInteger(1);
            for (const char* f : {"progf1", "progf2", "progf3", "progf4"})
                t->FieldByName(QString::fromLatin1(f)).setAsInteger(0);
        }
        t->Post();
    }
    // Closes in every case; with an unknown code tableFor gives nullptr and nothing is written.
    Close();
}

} // namespace vtl
