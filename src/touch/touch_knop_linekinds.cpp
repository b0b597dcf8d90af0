// The button window's line kinds ("Typeknoppen": push button, screen button, code button, module
// button) with the screen, code and module-key choices that complete them. What a kind writes is
// data in touch_presets.cpp.
#include "touch/touch_screen_knop.h"

#include "app/forms.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "touch/radiogroup.h"
#include "touch/touchkeuze.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vtl {

using touch::LineKind;

// Builds the four kind buttons from the first four touch::lineKinds() rows. Each row is paired
// with its handler by position, so the rows must stay in the order push, screen, code, module.
void Ttouch_screen_knop::buildKinds(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    modulbox = new QGroupBox(QStringLiteral("Typeknoppen"), parent);
    {
        auto* v = new QVBoxLayout(modulbox);
        QRadioButton** kinds[] = {&drukknop, &schermknop, &tekstknop, &moduleknop};
        void (Ttouch_screen_knop::*handlers[])() = {&Ttouch_screen_knop::drukknopClick,
                                                     &Ttouch_screen_knop::schermknopClick,
                                                     &Ttouch_screen_knop::tekstknopClick,
                                                     &Ttouch_screen_knop::moduleknopClick};
        for (size_t i = 0; i < 4; ++i) {
            const touch::LineKindRow& k = touch::lineKinds()[i];
            auto* b = new QRadioButton(QString::fromLatin1(k.caption), modulbox);
            b->setObjectName(QString::fromLatin1(k.control));
            // The four act as check marks that the window sets and clears itself.
            b->setAutoExclusive(false);
            *kinds[i] = b;
            v->addWidget(b);
            const auto h = handlers[i];
            connect(b, &QRadioButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        }
    }
    modulbox->setVisible(false);   // expert mode only
    // The expert toggle alone decides whether the kind box is visible; asciClick also checks it.
    connect(Expertmodeaan, &QAction::toggled, this, [this](bool on) { modulbox->setVisible(on); });

    // The screen items are laid out in eight columns.
    schermkeuze = new ItemRadioGroup(QString(), touch::screenItems(), 8, parent);
    schermkeuze->setObjectName(QStringLiteral("schermkeuze"));
    a11y::name(schermkeuze, QStringLiteral("Scherm van de schermknop"));
    QStringList codeNames;
    for (const QString& c : touch::codeItems())
        codeNames << QStringLiteral("Code %1").arg(c);
    codes = new ItemRadioGroup(QStringLiteral("codes"), touch::codeItems(), 3, parent, codeNames);
    codes->setObjectName(QStringLiteral("codes"));
    QStringList keyNames;
    // Each key gets an accessible name, "Toets" plus its trimmed caption. A key with a blank
    // caption is named by its index instead, for example "Toets 5".
    for (int i = 0; i < touch::asciItems().size(); ++i)
        keyNames << (touch::asciItems().at(i).trimmed().isEmpty() ? QStringLiteral("Toets %1").arg(i)
                                                                   : QStringLiteral("Toets %1").arg(touch::asciItems().at(i).trimmed()));
    asci = new ItemRadioGroup(QStringLiteral("asci"), touch::asciItems(), 11, parent, keyNames);
    asci->setObjectName(QStringLiteral("asci"));
    schermkeuze->setEnabled(false);
    codes->setEnabled(false);
    schermkeuze->setVisible(false);
    codes->setVisible(false);
    asci->setVisible(false);
    connect(schermkeuze, &ItemRadioGroup::itemClicked, this,
            [this](int i) { ui::guarded([this, i] { schermkeuzeClick(i); }); });
    connect(codes, &ItemRadioGroup::itemClicked, this, [this](int i) { ui::guarded([this, i] { codesClick(i); }); });
    connect(asci, &ItemRadioGroup::itemClicked, this, [this](int i) { ui::guarded([this, i] { asciClick(i); }); });

    row->addWidget(modulbox);
    row->addWidget(schermkeuze);
    row->addWidget(codes);
    row->addWidget(asci);
    row->addStretch(1);
    if (auto* v = qobject_cast<QVBoxLayout*>(parent->layout()))
        v->addLayout(row);
}

// Clears the screen, code and module marks; the push-button mark is left alone. The null checks
// let this run before buildKinds has made the widgets. Only schermkeuze is tested before codes is
// used, so both must be created together.
void Ttouch_screen_knop::resetKinds(bool disableChoices)
{
    for (QRadioButton* b : {schermknop, tekstknop, moduleknop})
        if (b)
            b->setChecked(false);
    if (disableChoices && schermkeuze) {
        schermkeuze->setEnabled(false);
        codes->setEnabled(false);
    }
}

// ---- line kinds --------------------------------------------------------------------------------------

void Ttouch_screen_knop::lineKind(LineKind kind)
{
    // Does nothing unless editableButton finds an editable line. Otherwise it takes the kind's row
    // and the index held by that kind's choice, which is -1 for a push button. It clears the line
    // first when the row asks for it, then applies touch::lineKindWrite.
    if (!editableButton(nullptr))
        return;
    const touch::LineKindRow& row = touch::lineKinds()[size_t(kind)];
    int index = -1;
    if (kind == LineKind::Schermknop)
        index = schermkeuze->itemIndex();
    else if (kind == LineKind::Codegetal)
        index = codes->itemIndex();
    else if (kind == LineKind::Moduleknop)
        index = asci->itemIndex();
    if (row.clearFirst)
        veeglnunsafeClick();
    // The line stays in editing: the choice that follows writes its value.
    touch::applyLineWrite(*Table1, touch::lineKindWrite(kind, index));
}

void Ttouch_screen_knop::drukknopClick()
{
    // The marks and panels below change after lineKind, whatever lineKind decided.
    lineKind(LineKind::Drukknop);
    for (QRadioButton* b : {schermknop, tekstknop, moduleknop})
        b->setChecked(false);
    schermkeuze->setVisible(false);
    codes->setVisible(false);
    asci->setVisible(false);
    progbox->setVisible(true);
}

void Ttouch_screen_knop::schermknopClick()
{
    lineKind(LineKind::Schermknop);
    schermknop->setChecked(true);
    schermknop->setEnabled(true);
    tekstknop->setChecked(false);
    moduleknop->setChecked(false);
    schermkeuze->setVisible(true);
    schermkeuze->setEnabled(true);
    codes->setVisible(false);
    asci->setVisible(false);
}

void Ttouch_screen_knop::tekstknopClick()
{
    lineKind(LineKind::Codegetal);
    tekstknop->setChecked(true);
    tekstknop->setEnabled(true);
    schermknop->setChecked(false);
    moduleknop->setChecked(false);
    schermkeuze->setVisible(false);
    codes->setVisible(true);
    codes->setEnabled(true);
    asci->setVisible(false);
}

void Ttouch_screen_knop::moduleknopClick()
{
    lineKind(LineKind::Moduleknop);
    moduleknop->setChecked(true);
    moduleknop->setEnabled(true);
    schermknop->setChecked(false);
    tekstknop->setChecked(false);
    schermkeuze->setVisible(false);
    codes->setVisible(false);
    asci->setVisible(true);
    asci->setEnabled(true);
}

void Ttouch_screen_knop::schermkeuzeClick(int item)
{
    // Only items inside touch::screenItems() count. Before writing, editableButton must find a
    // line it can change.
    if (item < 0 || item >= touch::screenItems().size() || !editableButton(nullptr))
        return;
    const bool graphic = item < touch::kGraphicScreens;
    touch::LineWrite w;
    w.adres = item;
    w.groep = 1;
    // Graphic items count from 1, so item 0 gives "Graf  1". Text items use item - 15, so item 16
    // gives "Text  1".
    w.uitgang = graphic ? QStringLiteral("Graf  %1").arg(item + 1) : QStringLiteral("Text  %1").arg(item - 15);
    touch::applyLineWrite(*Table1, w);   // left in editing for the chooser's value

    // The chooser asks the waiting time (graphic screen) or one of four choices (text screen).
    if (Ttouchkeuze* k = forms().touchkeuze) {
        // Controls of the chooser are found by object name, and a name the chooser lacks is passed
        // over.
        auto enable = [k](const char* name, bool on) {
            if (auto* c = k->findChild<QWidget*>(QString::fromLatin1(name)))
                c->setEnabled(on);
        };
        for (const char* n : {"keuze1", "keuze2", "keuze3", "keuze4", "ok"})
            enable(n, !graphic);
        for (const char* n : {"ok2", "wachttijd"})
            enable(n, graphic);
        // The chooser's own screen panel is hidden. Focus goes to ok2 for a graphic screen and to
        // ok for a text screen.
        if (auto* panel = k->findChild<QWidget*>(QStringLiteral("schermkeuze")))
            panel->setVisible(false);
        k->Show();
        if (auto* f = k->findChild<QWidget*>(QString::fromLatin1(graphic ? "ok2" : "ok")))
            f->setFocus();
    }
    // Clearing the mark and the selection lets the same screen be chosen again.
    schermknop->setChecked(false);
    schermkeuze->setItemIndex(-1);
}

void Ttouch_screen_knop::codesClick(int item)
{
    if (item < 0 || item >= touch::codeItems().size() || !editableButton(nullptr))
        return;
    touch::LineWrite w;
    // Items 0..11 become adres 1..12, so item 9 writes adres 10 and "code getal  10".
    w.adres = item + 1;
    w.uitgang = QStringLiteral("code getal  %1").arg(item + 1);
    touch::applyLineWrite(*Table1, w);
    tekstknop->setChecked(false);
    codes->setItemIndex(-1);
}

void Ttouch_screen_knop::asciClick(int item)
{
    if (item < 0 || item >= touch::asciItems().size() || !editableButton(nullptr))
        return;
    touch::LineWrite w;
    w.adres = item;
    w.uitgang = QStringLiteral("asci waarde_") + touch::asciItems().at(item);
    touch::applyLineWrite(*Table1, w);
    // The module's own keys move the button's picture header of this line.
    std::optional<int> blokx;
    // Some keys set the header too: key 49 gives blokx 0, keys 50..52 give 2 and key 57 gives 4,
    // always with blokw 6. Every other key leaves blokw and blokx as they were.
    if (item == 49)
        blokx = 0;
    else if (item >= 50 && item <= 52)
        blokx = 2;
    else if (item == 57)
        blokx = 4;
    if (blokx) {
        Table1->FieldByName("blokw").setAsInteger(6);
        Table1->FieldByName("blokx").setAsInteger(*blokx);
    }
    if (item == 17 || (item >= 60 && item <= 63)) {
        // The display the key acts on: the edge choice writes it.
        uitgangfct->clear();
        for (int d = 1; d <= 8; ++d)
            uitgangfct->addItem(QStringLiteral("Display%1").arg(d));
        uitgangfct->setVisible(true);
    }
    // After a key the panel closes and the program box returns. The kind box comes back only while
    // expert mode is on.
    moduleknop->setChecked(false);
    asci->setItemIndex(-1);
    asci->setVisible(false);
    progbox->setVisible(true);
    if (Expertmodeaan->isChecked())
        modulbox->setVisible(true);
}

} // namespace vtl
