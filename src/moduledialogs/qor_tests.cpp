// TQOR: module commands and tests, the block address and factory programming.
#include "moduledialogs/qor.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "logic/programming_run.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "moduledialogs/fieldcheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QTableView>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

using namespace qor;
using moduledialogs::rangeMessage;
using moduledialogs::AnswerService;
using moduledialogs::Take;

namespace {

// Creates a push button owned by the given parent widget; the tooltip is only set for a non-empty
// hint, so the empty default leaves the button without one.
QPushButton* button(QWidget* parent, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Returns the named field of the table's current record as text; callers compare it with strings
// such as QString::number output, so a match depends on the field's text having that same form.
QString outputsText(TTable& t, const char* f)
{
    return t.FieldByName(QLatin1String(f)).AsString();
}

// Every Outputs.DBF row, from the first, with the address grid hidden; the table keeps its row.
void eachOutputsRow(const std::function<void(TTable&)>& perRow)
{
    Forms& f = forms();
    TTable* out = f.conf_lamp->Table1;
    // The table is opened on first use; if opening throws, the error is shown and the callback
    // never runs.
    if (!out->Active()) {
        try {
            out->Open();
        } catch (const DbfError& e) {
            ui::error(e.message());
            return;
        }
    }
    // An empty table returns before the grid is touched, so the grid's visibility is left as it
    // was.
    if (out->IsEmpty())
        return;
    // The grid is hidden while the cursor walks the rows and is only shown again if it was visible
    // before, so a grid that was already hidden stays hidden.
    QWidget* g = f.proout ? f.proout->DBGrid1 : nullptr;
    const bool wasVisible = g && g->isVisible();
    if (g)
        g->setVisible(false);
    // The current record number is saved and restored after the loop, so the caller's selected row
    // is where it was before the walk.
    const int keep = out->RecNo();
    for (out->First(); !out->Eof(); out->Next())
        perRow(*out);
    out->setRecNo(keep);
    if (g && wasVisible)
        g->setVisible(true);
}

// Plausibility checks handed to askTechniek; both ignore their second argument. anyValue accepts
// every answer, and ioValue accepts at most 63, the largest value six bits can hold, matching the
// six io labels.
bool anyValue(int, int) { return true; }
bool ioValue(int v, int) { return v <= 63; }

} // namespace

void TQOR::buildTests()
{
    GroupBox5 = new QGroupBox(QStringLiteral("Test adres"), this);
    auto* l5 = new QHBoxLayout(GroupBox5);
    testreset = button(GroupBox5, QStringLiteral("Reset"), QStringLiteral("Zend de functie Reset met het adres van de geselecteerde lijn."));
    testset = button(GroupBox5, QStringLiteral("Set"), QStringLiteral("Zend de functie Set met het adres van de geselecteerde lijn."));
    testtoggle = button(GroupBox5, QStringLiteral("Toggle"), QStringLiteral("Zend de functie toggle met het adres van de geselecteerde lijn"));
    // The loop order is the left-to-right order of the three buttons in the layout.
    for (QPushButton* b : {testreset, testset, testtoggle})
        l5->addWidget(b);
    // Every click handler in this builder runs inside ui::guarded, so each slot body is wrapped by
    // that helper rather than being called directly.
    connect(testreset, &QPushButton::clicked, this, [this] { ui::guarded([this] { testresetClick(); }); });
    connect(testset, &QPushButton::clicked, this, [this] { ui::guarded([this] { testsetClick(); }); });
    connect(testtoggle, &QPushButton::clicked, this, [this] { ui::guarded([this] { testtoggleClick(); }); });
    leftColumn_->addWidget(GroupBox5);

    GroupBox6 = new QGroupBox(QStringLiteral("Test De Module"), this);
    auto* l6 = new QHBoxLayout(GroupBox6);
    versieknop = button(GroupBox6, QStringLiteral("Versie?"));
    reboot = button(GroupBox6, QStringLiteral("Reboot module"));
    l6->addWidget(versieknop);
    l6->addWidget(reboot);
    connect(versieknop, &QPushButton::clicked, this, [this] { ui::guarded([this] { versieknopClick(); }); });
    connect(reboot, &QPushButton::clicked, this, [this] { ui::guarded([this] { rebootClick(); }); });
    // GroupBox4 is nested inside GroupBox6 and added to its layout after the two module buttons.
    GroupBox4 = new QGroupBox(QStringLiteral("Id verzenden"), GroupBox6);
    auto* l4 = new QHBoxLayout(GroupBox4);
    idaan = button(GroupBox4, QStringLiteral("Aan"), QStringLiteral("Module zal altijd zijn eigen adres zenden nadat ze info verzendt"));
    iduit = button(GroupBox4, QStringLiteral("Uit"), QStringLiteral("Eigen identificatie verzenden, uitschakelen"));
    l4->addWidget(idaan);
    l4->addWidget(iduit);
    connect(idaan, &QPushButton::clicked, this, [this] { ui::guarded([this] { idaanClick(); }); });
    connect(iduit, &QPushButton::clicked, this, [this] { ui::guarded([this] { iduitClick(); }); });
    l6->addWidget(GroupBox4);
    rightColumn_->addWidget(GroupBox6);

    meerTestLabel = new QPushButton(QStringLiteral("Meer Testopties...."), this);
    meerTestLabel->setFlat(true);
    connect(meerTestLabel, &QPushButton::clicked, this, [this] { ui::guarded([this] { meerTestLabelClick(); }); });
    rightColumn_->addWidget(meerTestLabel);
    GroupBox1 = new QGroupBox(this);
    a11y::name(GroupBox1, QStringLiteral("Meer testopties"));
    auto* l1 = new QGridLayout(GroupBox1);
    const QString ocHint = QStringLiteral("Het drukken op deze knop simuleert het indrukken van de bijhorende drukknop.");
    // Six label and button pairs: labels in grid row 0, buttons in row 1, one column each. Object
    // names are 1-based, io1 to io6 and oc1 to oc6.
    for (int k = 0; k < 6; ++k) {
        io[size_t(k)] = new QLabel(QStringLiteral("Uitgang"), GroupBox1);
        io[size_t(k)]->setObjectName(QStringLiteral("io%1").arg(k + 1));
        oc[size_t(k)] = button(GroupBox1, QStringLiteral("OC %1").arg(k + 1), ocHint);
        oc[size_t(k)]->setObjectName(QStringLiteral("oc%1").arg(k + 1));
        l1->addWidget(io[size_t(k)], 0, k);
        l1->addWidget(oc[size_t(k)], 1, k);
        // Pressed and released are wired separately, so holding a button sends ocDown and letting
        // go sends ocUp. The index is captured by value, so each lambda keeps its own k and passes
        // it as 1-based.
        connect(oc[size_t(k)], &QPushButton::pressed, this, [this, k] { ui::guarded([this, k] { ocDown(k + 1); }); });
        connect(oc[size_t(k)], &QPushButton::released, this, [this, k] { ui::guarded([this, k] { ocUp(k + 1); }); });
    }
    checkio = button(GroupBox1, QStringLiteral("Check IO"));
    checkoc = button(GroupBox1, QStringLiteral("Check OC"));
    // The two check buttons each span three columns of row 2, together covering the six columns
    // above them.
    l1->addWidget(checkio, 2, 0, 1, 3);
    l1->addWidget(checkoc, 2, 3, 1, 3);
    connect(checkio, &QPushButton::clicked, this, [this] { ui::guarded([this] { checkioClick(); }); });
    connect(checkoc, &QPushButton::clicked, this, [this] { ui::guarded([this] { checkocClick(); }); });
    // The extra test panel stays hidden until meerTestLabelClick reveals it.
    GroupBox1->setVisible(false);
    rightColumn_->addWidget(GroupBox1);

    // These check boxes and the line edits below are never shown. They carry state for askTechniek
    // and blokuitlezenClick: the boxes are passed as question flags, and answers are written into
    // the edits, whose textChanged signals drive the handlers.
    vraagio = new QCheckBox(this);
    vraagoc = new QCheckBox(this);
    vraagaansl = new QCheckBox(this);
    vraagblok = new QCheckBox(this);
    leesblok = new QCheckBox(this);
    const std::pair<QCheckBox*, const char*> flags[] = {{vraagio, "vraagio"}, {vraagoc, "vraagoc"}, {vraagaansl, "vraagaansl"},
                                                         {vraagblok, "vraagblok"}, {leesblok, "leesblok"}};
    for (const auto& [box, nm] : flags) {
        box->setObjectName(QLatin1String(nm));
        box->setVisible(false);
    }
    vraagiot = new QLineEdit(this);
    vraagoct = new QLineEdit(this);
    // vraagaan starts as "v", which vraagaanChange treats as no answer and restores after handling
    // each answer.
    vraagaan = new QLineEdit(QStringLiteral("v"), this);
    vraagblokres = new QLineEdit(this);
    leesblokadr = new QLineEdit(this);
    leesblokgrp = new QLineEdit(this);
    const std::pair<QLineEdit*, const char*> edits[] = {{vraagiot, "vraagiot"}, {vraagoct, "vraagoct"}, {vraagaan, "vraagaan"},
                                                         {vraagblokres, "vraagblokres"}, {leesblokadr, "leesblokadr"},
                                                         {leesblokgrp, "leesblokgrp"}};
    for (const auto& [e, nm] : edits) {
        e->setObjectName(QLatin1String(nm));
        e->setVisible(false);
    }
    // Only these four edits, plus leesblokgrp, have change handlers; leesblokadr has none.
    // blokuitlezenClick therefore writes the address first and recomputes through the group.
    connect(vraagiot, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { vraagiotChange(); }); });
    connect(vraagoct, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { vraagoctChange(); }); });
    connect(vraagaan, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { vraagaanChange(); }); });
    connect(vraagblokres, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { vraagblokresChange(); }); });
    connect(leesblokgrp, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { leesblokgrpChange(); }); });

    blokgroup = new QGroupBox(QStringLiteral("Blokkeer adres"), this);
    auto* lb = new QHBoxLayout(blokgroup);
    // The block group, address and name fields all start as "0" until filled from a picker or from
    // the module.
    blokgrp = new QLineEdit(QStringLiteral("0"), blokgroup);
    blokgrp->setObjectName(QStringLiteral("blokgrp"));
    blokadr = new QLineEdit(QStringLiteral("0"), blokgroup);
    blokadr->setObjectName(QStringLiteral("blokadr"));
    bloktxt = new QLineEdit(QStringLiteral("0"), blokgroup);
    bloktxt->setObjectName(QStringLiteral("bloktxt"));
    // The name field is read-only; the event filter turns a double-click on it into
    // bloktxtDblClick.
    bloktxt->setReadOnly(true);
    bloktxt->installEventFilter(this);
    a11y::name(blokgrp, QStringLiteral("Groep van het blokkeeradres"));
    a11y::name(blokadr, QStringLiteral("Adres van het blokkeeradres"));
    a11y::name(bloktxt, QStringLiteral("Naam van het blokkeeradres"));
    blokbew = new QToolButton(blokgroup);
    blokbew->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    a11y::picture(blokbew, QStringLiteral("Bewaar het blokkeeradres."));
    connect(blokbew, &QToolButton::clicked, this, [this] { ui::guarded([this] { blokbewClick(); }); });
    // The explicit QWidget* list is needed because the braced list mixes QLineEdit* and
    // QToolButton*, from which no single element type could be deduced.
    for (QWidget* x : std::initializer_list<QWidget*>{bloktxt, blokgrp, blokadr, blokbew})
        lb->addWidget(x);
    rightColumn_->addWidget(blokgroup);

    testblokLabel = new QPushButton(QStringLiteral("Test blokkeeradres ..."), this);
    testblokLabel->setFlat(true);
    connect(testblokLabel, &QPushButton::clicked, this, [this] { ui::guarded([this] { testblokLabelClick(); }); });
    rightColumn_->addWidget(testblokLabel);
    testblok = new QGroupBox(QStringLiteral("Testopties Blokkeer adres"), this);
    auto* lt = new QGridLayout(testblok);
    // Both status labels start hidden and red; blokactiefClick and blokuitlezenClick show them
    // when their queries start.
    blokact = new QLabel(QStringLiteral("Niet Actief"), testblok);
    blokact->setStyleSheet(QStringLiteral("color: red;"));
    blokact->setVisible(false);
    blokuitl = new QLabel(QStringLiteral("Niet ok"), testblok);
    blokuitl->setStyleSheet(QStringLiteral("color: red;"));
    blokuitl->setVisible(false);
    blokactief = button(testblok, QStringLiteral("Actief?"), QStringLiteral("Vraag de toestand van het blokkeer adres op"));
    blokuitlezen = button(testblok, QStringLiteral("Uitlezen"), QStringLiteral("Lees het adres uit de module."));
    bloks = button(testblok, QStringLiteral("S"), QStringLiteral("Activeer het blokkeeradres "));
    blokr = button(testblok, QStringLiteral("R"), QStringLiteral("Deactiveer het blokkeeradres"));
    modulepc = button(testblok, QStringLiteral("Module-> PC"),
                      QStringLiteral("Het adres in de module en de database komen niet overeen. Zet de gegevens uit de "
                                     "module in de database."));
    // This button is only shown by leesblokgrpChange when the value read from the module differs
    // from the block fields.
    modulepc->setVisible(false);
    lt->addWidget(blokact, 0, 0);
    lt->addWidget(blokactief, 1, 0);
    lt->addWidget(blokuitl, 0, 1);
    lt->addWidget(blokuitlezen, 1, 1);
    lt->addWidget(bloks, 1, 2);
    lt->addWidget(blokr, 1, 3);
    lt->addWidget(modulepc, 2, 0, 1, 4);
    connect(blokactief, &QPushButton::clicked, this, [this] { ui::guarded([this] { blokactiefClick(); }); });
    connect(blokuitlezen, &QPushButton::clicked, this, [this] { ui::guarded([this] { blokuitlezenClick(); }); });
    connect(bloks, &QPushButton::clicked, this, [this] { ui::guarded([this] { bloksClick(); }); });
    connect(blokr, &QPushButton::clicked, this, [this] { ui::guarded([this] { blokrClick(); }); });
    connect(modulepc, &QPushButton::clicked, this, [this] { ui::guarded([this] { modulepcClick(); }); });
    testblok->setVisible(false);
    rightColumn_->addWidget(testblok);

    fabprog = button(this, QStringLiteral("Fabrieksprogr."));
    // The factory programming button is created hidden; nothing in this file shows it.
    fabprog->setVisible(false);
    connect(fabprog, &QPushButton::clicked, this, [this] { ui::guarded([this] { fabprogClick(); }); });
    rightColumn_->addWidget(fabprog);
    // The stretch keeps the groups packed at the top of the right column.
    rightColumn_->addStretch(1);
}

// ---- module commands --------------------------------------------------------------------

void TQOR::moduleCommand(int code)
{
    // Nothing is sent without a selected line; the command targets the module's own print address
    // and group, not the line's.
    if (!haveLine())
        return;
    send(bus::ModuleCommand(code, module_.printad, module_.printgr));
}

void TQOR::versieknopClick() { moduleCommand(0x0F); }
void TQOR::rebootClick() { moduleCommand(0x10); }
// Worked example: ocDown(1) sends 0x03 and ocUp(1) sends 0x04; ocDown(6) sends 0x0D and ocUp(6)
// sends 0x0E. Press codes are odd and release codes even, interleaved per contact.
void TQOR::ocDown(int k) { moduleCommand(0x03 + 2 * (k - 1)); }
void TQOR::ocUp(int k) { moduleCommand(0x04 + 2 * (k - 1)); }

void TQOR::idaanClick()
{
    // Uses 255 as the address in place of the module's own address; only the group comes from the
    // module.
    if (haveLine())
        send(bus::ModuleCommand(0x14, 255, module_.printgr));
}

void TQOR::iduitClick()
{
    if (haveLine())
        send(bus::ModuleCommand(0x15, 255, module_.printgr));
}

// Unlike moduleCommand, this sends the function to the selected line's own address and group. It
// is sent only after the line is confirmed to belong to the current module.
void TQOR::testTarget(int function)
{
    if (!haveLine())
        return;
    const Line l = readLine(*qortable);
    if (!module_.owns(l)) {
        ui::warning(outsideModuleMessage(), ui::Ok);
        return;
    }
    // When both fields are out of range, the address is checked first, so the message names the
    // address with the 0 to 255 range.
    const auto a = fieldNumber(l.adres, 0, 255);
    const auto g = fieldNumber(l.groep, 0, 15);
    if (!a || !g) {
        ui::warning(rangeMessage(!a ? QStringLiteral("Adres van de lijn") : QStringLiteral("Groep van de lijn"), 0,
                                 !a ? 255 : 15),
                    ui::Ok);
        return;
    }
    send(bus::BusTelegram::make(*a, function, *g).bytes());
}

// Revealing the panel immediately asks the module for its IO state, which fills the six labels
// through vraagiotChange.
void TQOR::meerTestLabelClick()
{
    meerTestLabel->setVisible(false);
    GroupBox1->setVisible(true);
    checkioClick();
}

// Builds a question to the module's own address. The ModuleCommand bytes are split into the first
// two and the next two, and these are sent as two telegrams. The single expected value is written
// into edit, whose textChanged handler then updates the panel.
void TQOR::askTechniek(QCheckBox* flag, QLineEdit* edit, int code, bool (*plausible)(int, int))
{
    if (!haveLine())
        return;
    moduledialogs::Question q;
    q.function = bus::Techniek;
    q.groep = module_.printgr;
    q.adres = module_.printad;
    q.owner = this;
    q.flag = flag;
    const QByteArray c = bus::ModuleCommand(code, module_.printad, module_.printgr);
    q.telegrams = {c.left(2), c.mid(2, 2)};
    q.plausible = plausible;
    q.take = [edit](int adres, int) {
        // Apart from vraagaan, the edit is cleared with signals blocked so that setText always
        // changes the text and fires textChanged, even for a repeated value. vraagaan needs no
        // clearing because vraagaanChange resets it to "v" after each answer.
        if (edit->objectName() != QLatin1String("vraagaan")) {
            // Every answer is decoded, also one equal to the previous.
            const QSignalBlocker quiet(edit);
            edit->clear();
        }
        edit->setText(QString::number(adres));
        // One answer completes the question; the second value passed to the callback is not used.
        return Take::Done;
    };
    AnswerService::instance().ask(std::move(q));
}

// The IO query uses ioValue, so answers above 63 are treated as implausible; the OC and connection
// queries accept any value.
void TQOR::checkioClick() { askTechniek(vraagio, vraagiot, 0x12, ioValue); }
void TQOR::checkocClick() { askTechniek(vraagoc, vraagoct, 0x13, anyValue); }
void TQOR::Button1Click() { askTechniek(vraagaansl, vraagaan, 0x17, anyValue); }

void TQOR::vraagiotChange()
{
    // Text that is not a number from 0 to 255 is ignored, so the labels keep their previous
    // captions.
    const auto v = number(vraagiot->text(), 0, 255);
    if (!v)
        return;
    // inputsOf turns the value into six flags; a set flag labels that position "Ingang", otherwise
    // "Uitgang".
    const auto in = inputsOf(*v);
    for (size_t k = 0; k < 6; ++k)
        io[k]->setText(in[k] ? QStringLiteral("Ingang") : QStringLiteral("Uitgang"));
}

void TQOR::vraagoctChange()
{
    const auto v = number(vraagoct->text(), 0, 255);
    if (!v)
        return;
    // The output flags are read back from the io label captions, so the OC captions depend on an
    // earlier IO answer having set those labels.
    std::array<bool, 6> output{};
    for (size_t k = 0; k < 6; ++k)
        output[k] = io[k]->text() == QLatin1String("Uitgang");
    const auto captions = contactCaptions(*v, output);
    for (size_t k = 0; k < 6; ++k)
        oc[k]->setText(captions[k]);
}

void TQOR::vraagaanChange()
{
    const QString t = vraagaan->text();
    // "v" and empty both mean no answer, which also covers the reset at the end of this handler
    // firing this slot again.
    if (t == QLatin1String("v") || t.isEmpty())
        return;
    // The answer is correct only when its digit matches the checked box: for example "4" with p4
    // checked. Any answer other than 2, 4 or 6 is never correct.
    const bool correct = (t == QLatin1String("2") && p2->isChecked()) || (t == QLatin1String("4") && p4->isChecked()) ||
                         (t == QLatin1String("6") && p6->isChecked());
    if (correct) {
        // The Yes or No result of this message is not used.
        ui::warning(QStringLiteral("De instellingen zijn correct."), ui::Yes | ui::No);
    } else if (ui::warning(QStringLiteral("De instellingen zijn niet correct.\rWe passen dit voor u aan."),
                           ui::Yes | ui::No) == ui::Yes) {
        // An answer other than 2, 4 or 6 yields no box, so a Yes changes nothing.
        QCheckBox* box = t == QLatin1String("2") ? p2 : t == QLatin1String("4") ? p4 : t == QLatin1String("6") ? p6 : nullptr;
        if (box) {
            box->setChecked(true);
            SpeedButton2Click();
        }
    }
    // Resetting to "v" makes the next answer, even an identical one, a text change that reaches
    // this handler.
    vraagaan->setText(QStringLiteral("v"));
}

// ---- block address ------------------------------------------------------------------------

bool TQOR::eventFilter(QObject* watched, QEvent* event)
{
    // Double-clicks on the block name, the three pt fields and the five panel edits each open a
    // picker, and the event is consumed. All other events go to gridEventFilter.
    if (watched == bloktxt && event->type() == QEvent::MouseButtonDblClick) {
        ui::guarded([this] { bloktxtDblClick(); });
        return true;
    }
    for (size_t k = 0; k < 3; ++k) {
        if (watched == pt[k] && event->type() == QEvent::MouseButtonDblClick) {
            // pt[0] to pt[2] map to picker codes 258 to 260.
            ui::guarded([this, k] { pickPanel(258 + int(k)); });
            return true;
        }
    }
    const std::pair<QLineEdit*, int> panelEdits[] = {{vbt1, 267}, {vbt2, 268}, {vtt1, 269}, {vtt2, 270}, {klt1, 271}};
    for (const auto& [e, code] : panelEdits) {
        if (watched == e && event->type() == QEvent::MouseButtonDblClick) {
            // The structured binding is copied into a plain variable because a lambda cannot
            // capture a structured binding before C++20.
            const int c = code;
            ui::guarded([this, c] { pickPanel(c); });
            return true;
        }
    }
    return gridEventFilter(watched, event);
}

void TQOR::bloktxtDblClick()
{
    if (!haveLine())
        return;
    // Opens a picker with code 280 and the "REL" filter; the chosen entry comes back through
    // pickerRequest's own handling.
    pickerRequest(280, QStringLiteral("REL"));
}

void TQOR::blokbewClick()
{
    if (!haveLine())
        return;
    // Both block fields must parse within range before anything is sent. The database is only
    // updated when the block telegrams were sent successfully.
    const auto a = number(blokadr->text(), 0, 255);
    const auto g = number(blokgrp->text(), 0, 15);
    if (!a || !g) {
        ui::warning(!a ? rangeMessage(QStringLiteral("Adres van het blokkeeradres"), 0, 255)
                       : rangeMessage(QStringLiteral("Groep van het blokkeeradres"), 0, 15),
                    ui::Ok);
        return;
    }
    if (!send(blockTelegrams(module_.printad, module_.printgr, *a, *g)))
        return;
    // Outputs rows are matched on the module's own address and group as text. Every matching row
    // gets the block group in RUBRIEK1, the address in Rubriek2 and the name in Rubriek3.
    const QString ad = QString::number(module_.printad), gr = QString::number(module_.printgr);
    eachOutputsRow([&](TTable& out) {
        if (outputsText(out, "adres") == ad && outputsText(out, "groep") == gr) {
            out.Edit();
            out.FieldByName(QStringLiteral("RUBRIEK1")).setAsString(QString::number(*g));
            out.FieldByName(QStringLiteral("Rubriek2")).setAsString(QString::number(*a));
            out.FieldByName(QStringLiteral("Rubriek3")).setAsString(bloktxt->text());
            out.Post();
        }
    });
}

void TQOR::testblokLabelClick()
{
    testblokLabel->setVisible(false);
    testblok->setVisible(true);
}

// Reads the block address from the module as a four-telegram answer. The module is copied, so the
// timeout text uses the module that was asked. The answer counter lives in a shared_ptr because
// both callbacks share it and outlive this call.
void TQOR::blokuitlezenClick()
{
    if (!haveLine())
        return;
    const Module mod = module_;
    auto count = std::make_shared<int>(0);
    moduledialogs::Question q;
    q.function = bus::Klok;
    q.groep = mod.printgr;
    q.adres = mod.printad;
    q.owner = this;
    q.flag = leesblok;
    const QByteArray c = bus::ModuleCommand(0x01, mod.printad, mod.printgr);
    q.telegrams = {c.left(2), c.mid(2, 2)};
    blokuitl->setVisible(true);
    q.take = [this, count](int value, int) {
        // Answers are counted: the first carries the address and the third the group, while the
        // second is ignored. Example: answers 12, x, 3, y give leesblokadr "12" and leesblokgrp
        // "3".
        const int c = ++*count;
        if (c == 1) {
            shared().klokteller = 1;
            leesblokadr->setText(QString::number(value));
            // The group is cleared with signals blocked, and the comparison is then run by hand;
            // with an empty group it always reports Niet OK.
            const QSignalBlocker quiet(leesblokgrp);
            leesblokgrp->clear();
            leesblokgrpChange();
        }
        if (c == 3) {
            // Signals are blocked so the comparison runs exactly once, through the explicit call,
            // after the group is written.
            leesblok->setChecked(false);
            const QSignalBlocker quiet(leesblokgrp);
            leesblokgrp->setText(QString::number(value));
            leesblokgrpChange();
        }
        return c >= 4 ? Take::Done : Take::Keep;   // the fourth telegram carries no value
    };
    // After three answers both values are known and no timeout message is shown. Otherwise values
    // = (count + 1) / 2: count 0 gives the plain timeout message, and count 1 or 2 gives "1 van de
    // 2".
    q.timeoutText = [count, mod] {
        if (*count >= 3)
            return QString();
        const int values = (*count + 1) / 2;
        if (values == 0)
            return AnswerService::timeoutMessage(mod.printgr, mod.printad);
        return QStringLiteral("Onvolledig antwoord van de module: %1 van de 2 waarden ontvangen.").arg(values);
    };
    // Until the module answers, the panel says what it knows: nothing matches yet.
    leesblokadr->clear();
    {
        // The group is cleared with signals blocked, then compared explicitly, so the panel shows
        // Niet OK until the module answers.
        const QSignalBlocker quiet(leesblokgrp);
        leesblokgrp->clear();
    }
    leesblokgrpChange();
    AnswerService::instance().ask(std::move(q));
}

void TQOR::leesblokgrpChange()
{
    // Requires a non-empty group and exact string equality with the trimmed block fields. The read
    // values come from QString::number, so a block address typed as "05" never matches a read
    // value of 5.
    const bool same = !leesblokgrp->text().isEmpty() && leesblokadr->text() == blokadr->text().trimmed() &&
                      leesblokgrp->text() == blokgrp->text().trimmed();
    blokuitl->setText(same ? QStringLiteral("OK") : QStringLiteral("Niet OK"));
    blokuitl->setStyleSheet(same ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    // The Module-> PC button is offered only while the values differ.
    modulepc->setVisible(!same);
}

void TQOR::modulepcClick()
{
    // Looks for Outputs rows whose adres and groep text equal the values read from the module, and
    // copies their Groep, Adres and Naammodule fields into the block fields. When several rows
    // match, the last one visited wins.
    const QString a = leesblokadr->text(), g = leesblokgrp->text();
    bool any = false;
    eachOutputsRow([&](TTable& out) {
        if (outputsText(out, "adres") == a && outputsText(out, "groep") == g) {
            blokgrp->setText(outputsText(out, "Groep"));
            blokadr->setText(outputsText(out, "Adres"));
            bloktxt->setText(outputsText(out, "Naammodule"));
            any = true;
        }
    });
    // With no matching row, the raw values are used, the name gets a placeholder, and a warning is
    // shown; its Yes or No result is not used.
    if (!any) {
        blokgrp->setText(g);
        blokadr->setText(a);
        bloktxt->setText(QStringLiteral("Module/adres niet herkend"));
        ui::warning(QStringLiteral("De waarde in de module is niet teruggevonden in de databases.\rGroep en adres werden "
                                   "aangepast. Een naam kan niet ingevuld worden.\rMaak het adres aan, of pas de "
                                   "gegevens aan."),
                    ui::Yes | ui::No);
    }
    // The button is hidden after either outcome, until the next comparison finds a mismatch.
    modulepc->setVisible(false);
}

void TQOR::blokactiefClick()
{
    if (!haveLine())
        return;
    // The status label is shown before the answer arrives, so it keeps its previous text until
    // vraagblokresChange updates it.
    blokact->setVisible(true);
    askTechniek(vraagblok, vraagblokres, 0x02, anyValue);
}

void TQOR::vraagblokresChange()
{
    if (vraagblokres->text().isEmpty())
        return;
    // The answer "16" shows Niet Actief; any other non-empty answer shows Actief.
    blokact->setText(vraagblokres->text() == QLatin1String("16") ? QStringLiteral("Niet Actief") : QStringLiteral("Actief"));
}

// Sends the function to the address and group typed in the block fields. No selected line is
// needed, and the database is not consulted.
void TQOR::blockTest(int function)
{
    const auto a = number(blokadr->text(), 0, 255);
    const auto g = number(blokgrp->text(), 0, 15);
    if (!a || !g) {
        ui::warning(!a ? rangeMessage(QStringLiteral("Adres van het blokkeeradres"), 0, 255)
                       : rangeMessage(QStringLiteral("Groep van het blokkeeradres"), 0, 15),
                    ui::Ok);
        return;
    }
    send(bus::BusTelegram::make(*a, function, *g).bytes());
}

// ---- factory programming --------------------------------------------------------------------

void TQOR::fabprogClick()
{
    // The table is opened on demand; an open failure is reported and nothing is sent.
    if (!qortable->Active()) {
        try {
            qortable->Open();
        } catch (const DbfError& e) {
            ui::error(e.message());
            return;
        }
    }
    const QString key = zoekprint->currentText();
    // With no print selected, only the factory header is sent, with false as send's second
    // argument.
    if (key.isEmpty()) {
        send(factoryHead(), false);
        return;
    }
    // A zero row from findModule is treated as not found.
    const int first = findModule(*qortable, key);
    if (!first) {
        ui::warning(QStringLiteral("We hebben een fout ontdekt in de database. De print die je zoekt is niet aanwezig."),
                    ui::Ok);
        return;
    }
    const Line head = lineAt(*qortable, first);
    const Module mod{head.naam, head.Printad(), head.Printgr()};
    // Every line of the eight switches is checked before the first telegram.
    std::vector<std::vector<int>> switches;
    bool needPulses = false;
    // Every switch must yield at least one line, and each line must pass checkLine. The first
    // problem found aborts the run with a message, so nothing is sent for a partly valid module.
    for (int n = 1; n <= kSwitches; ++n) {
        const int start = switchStart(*qortable, mod, first, n);
        const std::vector<int> lines = start ? switchLines(*qortable, mod, start) : std::vector<int>{};
        if (lines.empty()) {
            ui::warning(outsideModuleMessage(), ui::Ok);
            return;
        }
        for (int r : lines) {
            const Line l = lineAt(*qortable, r);
            const QString why = checkLine(l);
            if (!why.isEmpty()) {
                ui::warning(why, ui::Ok);
                return;
            }
            // A pulse count is only asked for when at least one line uses the "Pulsteller" flank.
            needPulses = needPulses || l.flank == QLatin1String("Pulsteller");
        }
        switches.push_back(lines);
    }
    int pulses = 0;
    if (needPulses) {
        // An empty result from pulsesEdit ends the run without sending and without a message of
        // its own here.
        const auto p = pulsesEdit();
        if (!p)
            return;
        pulses = *p;
    }
    // One buffer holds the header, then each switch's lines in order. Every line gets the same
    // pulse count, which stays 0 when no line needs one.
    QByteArray all = factoryHead();
    for (const auto& lines : switches) {
        for (int r : lines)
            all += lineTelegrams(lineAt(*qortable, r), pulses);
    }
    // The table is moved back to the module's first line and the grid is synced before sending.
    qortable->setRecNo(first);
    syncGrid();
    // MonleegClick only runs when the whole buffer was sent successfully.
    if (send(all, false))
        shared().MonleegClick();
}

} // namespace vtl
