/*
 * The "Uitgebreide functies" dialog edits one switch's extended function: a kind combo; a start
 * line and four reaction lines, each with name, group and address boxes; function and condition
 * combos and an on-box for each reaction line; and a value box. openFor shows it, sets the kind
 * and loads the current switch, which binds place_ to that switch. sturenClick builds an
 * ExtendedForm from the boxes, checks it into five lines and writes them to the bound switch, then
 * drops the binding and closes. Double-clicking a name box asks the address picker to fill that
 * line.
 */
#include "inputs/inp_fct.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "inputs/extended_lines.h"
#include "inputs/follow_lines.h"
#include "inputs/proinp.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vtl {

namespace {

// Sixteen function names for the reaction lines' function combos; FormActivate puts them in the
// lists.
const QStringList& reactionFunctions()
{
    static const QStringList f = {
        QStringLiteral("Basis"),   QStringLiteral("Reset"),   QStringLiteral("Toggle"),     QStringLiteral("Set"),
        QStringLiteral("Misc"),    QStringLiteral("Status"),  QStringLiteral("Sturing"),    QStringLiteral("Meetwaarde"),
        QStringLiteral("Analoog"), QStringLiteral("Klok"),    QStringLiteral("Teller"),     QStringLiteral("Techniek"),
        QStringLiteral("Pager"),   QStringLiteral("Select"),  QStringLiteral("Data"),       QStringLiteral("Program")};
    return f;
}

// Editable and empty at first; the items are filled in on each activation.
QComboBox* combo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    makeEditable(c);
    c->setEditText(QString());
    return c;
}

QLineEdit* edit(QWidget* parent, const QString& name, const QString& text)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

} // namespace

Tinp_fct::Tinp_fct(QWidget* parent) : VtlForm(QStringLiteral("Uitgebreide functies"), parent)
{
    auto* l = new QGridLayout(this);
    Functiekeuze = new QGroupBox(QStringLiteral("Functiekeuze"), this);
    Functiekeuze->setObjectName(QStringLiteral("Functiekeuze"));
    auto* fk = new QGridLayout(Functiekeuze);
    functie = combo(Functiekeuze, QStringLiteral("functie"));
    fk->addWidget(a11y::buddy(new QLabel(QStringLiteral("functie"), Functiekeuze), functie), 0, 0);
    fk->addWidget(functie, 0, 1);
    l->addWidget(Functiekeuze, 0, 0, 1, 6);

    static const char* const captions[] = {"Kies het startadres van de functie", "2. Kies het eerste reactieadres ",
                                           "3. Kies het tweede reactieadres ", "4. Kies het derde reactieadres",
                                           "5. Kies het vierde reactieadres"};
    l->addWidget(new QLabel(QStringLiteral("Functie"), this), 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Aan?"), this), 1, 5);
    for (int i = 0; i < 5; ++i) {
        const int n = i + 1;
        // Captions stand on the even rows 2..10 with their boxes on the row below, so the value
        // box at row 12 comes after the fifth line.
        const int row = 2 + 2 * i;
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        tl[size_t(i)] = edit(this, QStringLiteral("tl%1").arg(n), QString());
        gl[size_t(i)] = edit(this, QStringLiteral("gl%1").arg(n), QStringLiteral("0"));
        al[size_t(i)] = edit(this, QStringLiteral("al%1").arg(n), QStringLiteral("0"));
        // Name boxes are read-only: they are filled by the picker or by loading, and a
        // double-click on them is caught by eventFilter.
        tl[size_t(i)]->setReadOnly(true);
        tl[size_t(i)]->installEventFilter(this);
        a11y::buddy(caption, tl[size_t(i)]);
        a11y::name(gl[size_t(i)], QStringLiteral("Groep van lijn %1").arg(n));
        // The entry ranges match the checks in extendedLines: group 0..15, address 0..255.
        numfield::digits(gl[size_t(i)], 0, 15);
        numfield::digits(al[size_t(i)], 0, 255);
        a11y::name(al[size_t(i)], QStringLiteral("Adres van lijn %1").arg(n));
        l->addWidget(caption, row, 0, 1, 3);
        l->addWidget(tl[size_t(i)], row + 1, 0);
        l->addWidget(gl[size_t(i)], row + 1, 1);
        l->addWidget(al[size_t(i)], row + 1, 2);
        // The start line has no function, condition or on-box, so those arrays have four entries
        // at k = i - 1.
        if (i == 0)
            continue;
        const size_t k = size_t(i - 1);
        ful[k] = combo(this, QStringLiteral("ful%1").arg(n));
        fll[k] = combo(this, QStringLiteral("fll%1").arg(n));
        a[k] = new QCheckBox(this);
        a[k]->setObjectName(QStringLiteral("a%1").arg(n));
        r[k] = new QLabel(QStringLiteral("Reactie"), this);
        r[k]->setObjectName(QStringLiteral("r%1").arg(n));
        // For example, i = 2 gives line n = 3, slot k = 1, box "ful3" and the spoken name
        // "reactieadres 2".
        a11y::name(ful[k], QStringLiteral("Functie van reactieadres %1").arg(i));
        // The caption "Reactie" stands at every line: the box's own name says which line it is.
        a11y::name(fll[k], QStringLiteral("Reactie van reactieadres %1").arg(i));
        a11y::name(a[k], QStringLiteral("Reactieadres %1 aan").arg(i));
        l->addWidget(ful[k], row + 1, 3);
        l->addWidget(r[k], row, 4);
        l->addWidget(fll[k], row + 1, 4);
        l->addWidget(a[k], row + 1, 5);
        // Only the installer's click empties a line; loading a switch leaves its boxes as loaded.
        connect(a[k], &QCheckBox::clicked, this, [this, n] { ui::guarded([this, n] { aClick(n); }); });
    }

    tijdbox = new QGroupBox(QStringLiteral("Tijdbox"), this);
    tijdbox->setObjectName(QStringLiteral("tijdbox"));
    auto* tb = new QGridLayout(tijdbox);
    tijd = edit(tijdbox, QStringLiteral("tijd"), QStringLiteral("0"));
    tijd1 = new QLabel(QStringLiteral("(0 - 255)"), tijdbox);
    tijd2 = new QLabel(QStringLiteral("Tijd wordt bepaald door de aansturing"), tijdbox);
    tijd3 = new QLabel(QStringLiteral("(dmv data + tijd)"), tijdbox);
    a11y::name(tijd, QStringLiteral("Waarde (0 - 255)"));
    numfield::digits(tijd, 0, 255);
    tb->addWidget(tijd, 0, 0);
    tb->addWidget(tijd1, 0, 1);
    tb->addWidget(tijd2, 1, 0, 1, 2);
    tb->addWidget(tijd3, 2, 0, 1, 2);
    l->addWidget(tijdbox, 12, 0, 1, 3);
    connect(tijd, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { tijdChange(); }); });

    sturen = new QPushButton(QStringLiteral("Selectie naar de database doorsturen"), this);
    sturen->setObjectName(QStringLiteral("sturen"));
    l->addWidget(sturen, 12, 3, 1, 3);
    connect(sturen, &QPushButton::clicked, this, [this] { ui::guarded([this] { sturenClick(); }); });
    laden = new QLabel(QStringLiteral("laden"), this);
    laden->setObjectName(QStringLiteral("laden"));
    laden->setVisible(false);

    // Changing the kind reshapes the dialog through functieChange.
    connect(functie, &QComboBox::currentTextChanged, this, [this] { ui::guarded([this] { functieChange(); }); });
}

bool Tinp_fct::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on name box i is passed on as line i + 1, and the event still goes to the
    // base filter.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 5; ++i)
            if (watched == tl[size_t(i)])
                ui::guarded([this, i] { tlDblClick(i + 1); });
    return VtlForm::eventFilter(watched, event);
}

void Tinp_fct::FormActivate()
{
    // The lists are refilled on each activation while the typed text is kept; signals are blocked
    // so clearing the kind combo does not run functieChange.
    auto refill = [](QComboBox* c, const QStringList& items) {
        const QString keep = c->currentText();
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(items);
        c->setEditText(keep);
    };
    refill(functie, proinp::extendedKinds());
    for (size_t k = 0; k < 4; ++k) {
        refill(fll[k], proinp::extendedConditions());
        refill(ful[k], reactionFunctions());
    }
}

void Tinp_fct::functieChange()
{
    const QString kind = functie->currentText();
    const bool timeControl = kind == QLatin1String("Tijdsturing");
    const bool pulses = kind == QLatin1String("Pulsteller");
    const bool repeat = kind == QLatin1String("Herhaling");
    // A text that is no kind leaves the visibility as it stands.
    if (!timeControl && !pulses && !repeat)
        return;
    // Tijdsturing hides the value box and shows the explanation instead; Pulsteller hides the
    // condition combos and their captions.
    tijd->setVisible(!timeControl);
    tijd1->setVisible(!timeControl);
    tijd2->setVisible(timeControl);
    tijd3->setVisible(timeControl);
    for (size_t k = 0; k < 4; ++k) {
        fll[k]->setVisible(!pulses);
        r[k]->setVisible(!pulses);
    }
    tijdbox->setTitle(kind);
}

void Tinp_fct::tlDblClick(int n)
{
    if (n >= 1 && n <= 5)
        forms().kiesuitgang->request(118 + n, QStringLiteral("REL"));
}

void Tinp_fct::aClick(int n)
{
    if (n < 2 || n > 5)
        return;
    const size_t k = size_t(n - 2);
    // Ticking the box changes nothing; unticking empties the line's boxes.
    if (a[k]->isChecked())
        return;
    al[size_t(n - 1)]->setText(QStringLiteral("0"));
    gl[size_t(n - 1)]->setText(QStringLiteral("0"));
    tl[size_t(n - 1)]->clear();
    ful[k]->setEditText(QString());
    fll[k]->setEditText(QString());
}

void Tinp_fct::tijdChange()
{
    bool number = false;
    const int v = tijd->text().trimmed().toInt(&number);
    // Only numbers out of range are warned about here; a non-numeric text is caught by
    // extendedLines on sending.
    if (number && (v < 0 || v > 255))
        ui::warning(QStringLiteral("De waarde moet tussen 0 en 255 zijn!"), ui::Ok);
}

void Tinp_fct::ladenClick()
{
    TTable* t = forms().Proinp->Table1;
    // The binding is reset so boundSwitch binds to the push-button table's current switch.
    place_ = {};
    QString why;
    const int first = proinp::boundSwitch(*t, &place_, shared().projectFolder(), &why);
    if (first == 0) {
        ui::warning(why, ui::Ok);
        return;
    }
    // Reading starts from the current boxes, so the kind and any condition that is not stored keep
    // their text.
    proinp::ExtendedForm f = form();
    proinp::readExtendedLines(*t, first, &f);
    {
        // The value is set with its signals blocked, so loading does not run the range warning.
        const QSignalBlocker block(tijd);
        tijd->setText(f.tijd);
    }
    for (size_t i = 0; i < 5; ++i) {
        gl[i]->setText(f.lines[i].group);
        al[i]->setText(f.lines[i].address);
        tl[i]->setText(f.lines[i].name);
        if (i == 0)
            continue;
        ful[i - 1]->setEditText(f.lines[i].functie);
        fll[i - 1]->setEditText(f.lines[i].conditie);
        a[i - 1]->setChecked(f.lines[i].active);
    }
    forms().Proinp->syncGrid();
}

proinp::ExtendedForm Tinp_fct::form() const
{
    proinp::ExtendedForm f;
    f.kind = functie->currentText();
    f.tijd = tijd->text();
    for (size_t i = 0; i < 5; ++i) {
        f.lines[i].name = tl[i]->text();
        f.lines[i].group = gl[i]->text();
        f.lines[i].address = al[i]->text();
        if (i == 0)
            continue;
        f.lines[i].functie = ful[i - 1]->currentText();
        f.lines[i].conditie = fll[i - 1]->currentText();
        f.lines[i].active = a[i - 1]->isChecked();
    }
    return f;
}

void Tinp_fct::sturenClick()
{
    const proinp::ExtendedForm f = form();
    // A text that is no kind closes the dialog without writing and drops the binding.
    if (proinp::extendedKindData(f.kind) == 0) {
        place_ = {};
        Close();
        return;
    }
    std::array<proinp::ExtendedLine, 5> lines;
    // Every box is checked before the table is touched; on an error the dialog stays open and
    // keeps its binding.
    if (auto m = proinp::extendedLines(f, &lines)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    TProinp* p = forms().Proinp;
    QString why;
    // The switch bound by ladenClick must still be in place; otherwise nothing is written and the
    // dialog stays open.
    const int first = proinp::boundSwitch(*p->Table1, &place_, shared().projectFolder(), &why);
    if (first == 0) {
        ui::warning(why, ui::Ok);
        return;
    }
    proinp::writeExtendedLines(*p->Table1, first, lines);
    p->syncGrid();
    // The binding is dropped after a write, so the next opening binds afresh.
    place_ = {};
    Close();
}

void Tinp_fct::openFor(const QString& kind)
{
    // Show comes first, then the kind and its layout, and the load last, which also binds the
    // dialog to the current switch.
    Show();
    functie->setEditText(kind);
    functieChange();
    ladenClick();
}

} // namespace vtl
