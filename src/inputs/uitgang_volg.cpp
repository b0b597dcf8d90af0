/*
 * A dialog in which the installer picks an output to be followed and an output that follows it,
 * each as a group and address, plus a delay with its unit and time function. It turns these into
 * lines written into the push-button table of the Proinp window. bindSwitch must run before
 * sending: it fixes place_ on that table's current switch. sturenClick later resolves place_
 * again, writes the lines there, moves the table and its grid to the first one and closes. Double
 * clicks on the read-only output fields open the output chooser.
 */
#include "inputs/uitgang_volg.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/forms.h"
#include "core/shared.h"
#include "inputs/follow_lines.h"
#include "inputs/proinp.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vtl {

Tuitgang_volg::Tuitgang_volg(QWidget* parent) : VtlForm(QStringLiteral("Uitgang volgt uitgang"), parent)
{
    auto* l = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("1. Kies de uitgang die moet gevolgd worden"), this);
    Label2 = new QLabel(QStringLiteral("2. Kies de uitgang die moet volgen"), this);
    Label3 = new QLabel(QStringLiteral("3. Kies de tijd"), this);
    for (auto [w, n] : {std::pair{Label1, "Label1"}, std::pair{Label2, "Label2"}, std::pair{Label3, "Label3"}})
        w->setObjectName(QLatin1String(n));
    // Each row gets a read-only output field and two fields beside it: group (0..15) and address
    // (0..255).
    for (int i = 0; i < 5; ++i) {
        auto edit = [this](const QString& name, const QString& text) {
            auto* e = new QLineEdit(text, this);
            e->setObjectName(name);
            return e;
        };
        dr[size_t(i)] = edit(QStringLiteral("dr%1").arg(i + 1), QStringLiteral("---"));
        gr[size_t(i)] = edit(QStringLiteral("gr%1").arg(i + 1), QStringLiteral("0"));
        ad[size_t(i)] = edit(QStringLiteral("ad%1").arg(i + 1), QStringLiteral("0"));
        dr[size_t(i)]->setReadOnly(true);
        numfield::digits(gr[size_t(i)], 0, 15);
        numfield::digits(ad[size_t(i)], 0, 255);
        // The filter lets eventFilter turn a double click on this read-only field into drDblClick.
        dr[size_t(i)]->installEventFilter(this);
        a11y::name(dr[size_t(i)], QStringLiteral("Uitgang %1 (dubbelklik om te kiezen)").arg(i + 1));
        a11y::name(gr[size_t(i)], QStringLiteral("Groep van uitgang %1").arg(i + 1));
        a11y::name(ad[size_t(i)], QStringLiteral("Adres van uitgang %1").arg(i + 1));
        // Rows 0, 2 and 4 hold the step labels, so the first two triples go to rows 1 and 3 and
        // triples three to five to rows 8..10; for example, i = 4 gives row 10.
        const int row = i == 0 ? 1 : i == 1 ? 3 : 6 + i;
        l->addWidget(dr[size_t(i)], row, 0);
        l->addWidget(gr[size_t(i)], row, 1);
        l->addWidget(ad[size_t(i)], row, 2);
        // Triples three to five are built but hidden, and sturenClick reads only the first two.
        if (i >= 2)
            for (QWidget* w : {static_cast<QWidget*>(dr[size_t(i)]), static_cast<QWidget*>(gr[size_t(i)]),
                               static_cast<QWidget*>(ad[size_t(i)])})
                w->setVisible(false);
    }
    l->addWidget(Label1, 0, 0, 1, 3);
    l->addWidget(Label2, 2, 0, 1, 3);
    l->addWidget(Label3, 4, 0, 1, 3);
    tijd = new QLineEdit(QStringLiteral("200"), this);
    tijd->setObjectName(QStringLiteral("tijd"));
    // The default of 200 lies inside the accepted range of 1 to 255.
    numfield::digits(tijd, 1, 255);
    tijdeenh = new QComboBox(this);
    tijdeenh->setObjectName(QStringLiteral("tijdeenh"));
    makeEditable(tijdeenh);
    tijdeenh->addItems({QStringLiteral("s"), QStringLiteral("m")});
    tijdeenh->setEditText(QStringLiteral("s"));
    tijdfunctie = new QComboBox(this);
    tijdfunctie->setObjectName(QStringLiteral("tijdfunctie"));
    makeEditable(tijdfunctie);
    // The two functions are offered in the list; the typed text still counts as before.
    tijdfunctie->addItems({QStringLiteral("Vertraagd af"), QStringLiteral("Vertraagd op")});
    // The shown text starts as the word tijdfunctie rather than a list item; currentText() hands
    // whatever is shown to followLines.
    tijdfunctie->setEditText(QStringLiteral("tijdfunctie"));
    a11y::name(tijd, QStringLiteral("Tijd"));
    a11y::name(tijdeenh, QStringLiteral("Tijdeenheid"));
    a11y::name(tijdfunctie, QStringLiteral("Tijdfunctie"));
    l->addWidget(tijd, 5, 0);
    l->addWidget(tijdeenh, 5, 1);
    l->addWidget(tijdfunctie, 5, 2);
    sturen = new QPushButton(QStringLiteral("Adressen doorsturen naar de database"), this);
    verlaten = new QPushButton(QStringLiteral("Verlaten"), this);
    l->addWidget(sturen, 12, 0, 1, 2);
    l->addWidget(verlaten, 12, 2);
    connect(sturen, &QPushButton::clicked, this, [this] { ui::guarded([this] { sturenClick(); }); });
    connect(verlaten, &QPushButton::clicked, this, [this] { ui::guarded([this] { verlatenClick(); }); });
}

bool Tuitgang_volg::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed: after drDblClick it still passes to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 5; ++i)
            if (watched == dr[size_t(i)])
                ui::guarded([this, i] { drDblClick(i + 1); });
    return VtlForm::eventFilter(watched, event);
}

void Tuitgang_volg::drDblClick(int n)
{
    // Field n asks the chooser with code 38 + n, so dr1 sends 39 and dr5 sends 43, always with
    // "REL".
    if (n >= 1 && n <= 5)
        forms().kiesuitgang->request(38 + n, QStringLiteral("REL"));
}

void Tuitgang_volg::bindSwitch()
{
    // place_ is cleared so this call binds to the table's current switch; the returned line and
    // the reason are not used here.
    place_ = {};
    QString why;
    proinp::boundSwitch(*forms().Proinp->Table1, &place_, shared().projectFolder(), &why);
}

void Tuitgang_volg::sturenClick()
{
    // Any other volgcode closes the dialog without writing.
    if (volgcode != 1 && volgcode != 2) {
        Close();
        return;
    }
    QList<proinp::FilledLine> lines;
    // A returned message means followLines refused the input; the dialog then stays open with what
    // was typed.
    if (auto m = proinp::followLines(volgcode, {dr[0]->text(), gr[0]->text(), ad[0]->text()},
                                     {dr[1]->text(), gr[1]->text(), ad[1]->text()}, tijd->text(),
                                     tijdeenh->currentText(), tijdfunctie->currentText(), &lines)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    TProinp* p = forms().Proinp;
    QString why;
    // Resolves place_ set by bindSwitch, so the lines go to the switch the dialog was opened for;
    // 0 means it is gone, and why explains it.
    const int first = proinp::boundSwitch(*p->Table1, &place_, shared().projectFolder(), &why);
    if (first == 0) {
        ui::warning(why, ui::Ok);
        return;
    }
    proinp::writeLines(*p->Table1, first, lines);
    p->Table1->setRecNo(first);
    p->syncGrid();
    // Cleared so that a later opening must bind again.
    place_ = {};
    Close();
}

} // namespace vtl
