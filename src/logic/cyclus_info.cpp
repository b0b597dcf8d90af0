/*
 * A settings dialog for one line of Domo_logica's table. It chooses between an internal wait time
 * in seconds or minutes (1..253) and an external data value (0..255) sent to one of eight info
 * groups, or it hands over to the timer window. FormActivate binds regel to the current record and
 * loads actuitgang, actGroep and actadres into the widgets. OKClick writes them back to that
 * record, but only when its Functie is Data. actGroep 8 or 9 marks intern seconds or minutes, and
 * 0..7 is the extern group.
 */
#include "logic/cyclus_info.h"

#include "core/activationorder.h"
#include "core/forms.h"
#include "core/shared.h"
#include "dbf/table.h"
#include "logic/domo_logica.h"
#include "logic/tijden.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// These texts are stored in actuitgang; FormActivate compares against kIntern to pick the mode.
const QString kIntern = QStringLiteral("Interne wachttijd");
const QString kExtern = QStringLiteral("Extern verzonden info");

TTable* table()
{
    return forms().Domo_logica->Table1;
}

} // namespace

TCyclus_info::TCyclus_info(QWidget* parent) : VtlForm(QStringLiteral("Cyclus_info"), parent)
{
    auto* top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    top->setMenuBar(MainMenu1);
    Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = Help1->addAction(QStringLiteral("Help"));
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    // The menu is hidden, but the action is also added to the form, so F1 still opens the help.
    Help1->menuAction()->setVisible(false);
    addAction(Help2);

    GroupBox1 = new QGroupBox(QStringLiteral("Instellingen"), this);
    auto* g = new QGridLayout(GroupBox1);
    intern = new QCheckBox(QStringLiteral("Interne wachttijd"), GroupBox1);
    extern_ = new QCheckBox(QStringLiteral("Data info verzenden ?"), GroupBox1);
    extern_->setObjectName(QStringLiteral("extern"));
    extern_tijd = new QCheckBox(QStringLiteral("Tijdwaarde verzenden"), GroupBox1);
    intern->setChecked(true);
    auto* lw = new QLabel(QStringLiteral("Wachttijd"), GroupBox1);
    Waarde_veld = new QLineEdit(QStringLiteral("1"), GroupBox1);
    a11y::buddy(lw, Waarde_veld);
    Waarde_veld->installEventFilter(this);
    auto* la = new QLabel(QStringLiteral("Waarde"), GroupBox1);
    Waarde_adres = new QLineEdit(QStringLiteral("0"), GroupBox1);
    a11y::buddy(la, Waarde_adres);
    // Number fields: digits only, the Up and Down keys step from the value shown.
    numfield::digits(Waarde_veld, 1, 253);
    numfield::digits(Waarde_adres, 0, 255);
    GroupBox2 = new QGroupBox(QStringLiteral(" "), GroupBox1);
    GroupBox2->setAccessibleName(QStringLiteral("Eenheid wachttijd"));
    {
        auto* h = new QHBoxLayout(GroupBox2);
        sec = new QRadioButton(QStringLiteral("seconden"), GroupBox2);
        min = new QRadioButton(QStringLiteral("minuten"), GroupBox2);
        h->addWidget(sec);
        h->addWidget(min);
    }
    g->addWidget(intern, 0, 0);
    g->addWidget(lw, 1, 0);
    g->addWidget(Waarde_veld, 1, 1);
    g->addWidget(GroupBox2, 2, 0, 1, 2);
    g->addWidget(extern_, 3, 0);
    g->addWidget(la, 4, 0);
    g->addWidget(Waarde_adres, 4, 1);
    // The button group makes the eight group choices mutually exclusive.
    auto* groups = new QButtonGroup(GroupBox1);
    for (int i = 0; i < 8; ++i) {
        groep[size_t(i)] = new QRadioButton(QStringLiteral("Groep  info %1").arg(i), GroupBox1);
        groep[size_t(i)]->setObjectName(QStringLiteral("groep_%1").arg(i));
        groups->addButton(groep[size_t(i)]);
        // Two per row from row 5, so group 7 lands at row 8, column 1.
        g->addWidget(groep[size_t(i)], 5 + i / 2, i % 2);
    }
    g->addWidget(extern_tijd, 9, 0);
    top->addWidget(GroupBox1);
    ok = new QPushButton(QStringLiteral("OK"), this);
    top->addWidget(ok);

    // The handlers run only when a box becomes checked; unchecking just clears that box.
    connect(intern, &QCheckBox::clicked, this, [this](bool c) {
        if (c)
            ui::guarded([this] { internClick(); });
    });
    connect(extern_, &QCheckBox::clicked, this, [this](bool c) {
        if (c)
            ui::guarded([this] { externClick(); });
    });
    connect(extern_tijd, &QCheckBox::clicked, this, [this](bool c) {
        if (c)
            ui::guarded([this] { extern_tijdClick(); });
    });
    connect(ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKClick(); }); });
    connect(Help2, &QAction::triggered, this, [this] { ui::guarded([this] { Help2Click(); }); });
}

bool TCyclus_info::eventFilter(QObject* o, QEvent* e)
{
    if (o == Waarde_veld && e->type() == QEvent::MouseButtonDblClick)
        ui::guarded([this] { Waarde_veldDblClick(); });
    return VtlForm::eventFilter(o, e);
}

// Intern enables the wait time and its unit; extern enables the value and the group choice.
void TCyclus_info::setInternMode(bool on)
{
    Waarde_veld->setEnabled(on);
    sec->setEnabled(on);
    min->setEnabled(on);
    Waarde_adres->setEnabled(!on);
    for (QRadioButton* r : groep)
        r->setEnabled(!on);
}

void TCyclus_info::FormActivate()
{
    // Bound to the line it was opened for: coming back from the logic window, where the installer
    // clicked another line, keeps the line and what was typed.
    if (regel && isVisible() && !activation::opening(this))
        return;
    TTable* t = table();
    // With a closed or empty table, regel stays 0 and OKClick will only close.
    regel = (t->Active() && !t->IsEmpty()) ? t->RecNo() : 0;
    if (!regel)
        return;
    const QString uitgang = t->FieldByName(QStringLiteral("actuitgang")).AsString();
    const int g = t->FieldByName(QStringLiteral("actGroep")).AsInteger();
    const QString a = QString::number(t->FieldByName(QStringLiteral("actadres")).AsInteger());
    // Both fields show the stored actadres, whichever mode the line is in.
    Waarde_veld->setText(a);
    Waarde_adres->setText(a);
    extern_tijd->setChecked(false);
    if (uitgang == kIntern) {
        intern->setChecked(true);
        extern_->setChecked(false);
        setInternMode(true);
        // Any actGroep other than 8 or 9 leaves the unit buttons as they were.
        if (g == 8)
            sec->setChecked(true);
        else if (g == 9)
            min->setChecked(true);
    } else {
        extern_->setChecked(true);
        intern->setChecked(false);
        setInternMode(false);
        // A group outside 0..7 leaves the group buttons unchanged.
        if (g >= 0 && g <= 7)
            groep[size_t(g)]->setChecked(true);
    }
}

void TCyclus_info::internClick()
{
    // The three boxes act as one choice, so each handler sets all three.
    intern->setChecked(true);
    extern_->setChecked(false);
    extern_tijd->setChecked(false);
    setInternMode(true);
    sec->setChecked(true);
    // Choosing intern resets the wait to 1 second.
    Waarde_veld->setText(QStringLiteral("1"));
}

void TCyclus_info::externClick()
{
    extern_->setChecked(true);
    intern->setChecked(false);
    extern_tijd->setChecked(false);
    setInternMode(false);
}

void TCyclus_info::extern_tijdClick()
{
    extern_tijd->setChecked(true);
    intern->setChecked(false);
    extern_->setChecked(false);
    // The dialog closes before the table is moved back to regel, so the timer window opens on the
    // bound line.
    Close();
    TTable* t = table();
    if (regel && t->Active())
        t->setRecNo(regel);
    TTijden* tijden = forms().Tijden;
    // Tijden reads this timercode before it is shown.
    tijden->timercode = 9;
    tijden->ShowModal();
}

void TCyclus_info::Waarde_veldDblClick()
{
    Waarde_veld->setText(QStringLiteral("1"));
}

void TCyclus_info::OKClick()
{
    TTable* t = table();
    // A line that is gone or deleted since opening is left alone.
    if (!regel || !t->Active() || t->isDeletedRecNo(regel)) {
        Close();
        return;
    }
    t->setRecNo(regel);
    // The checks and the writes apply only to Data lines.
    const bool data = t->FieldByName(QStringLiteral("Functie")).AsString() == QLatin1String("Data");
    int value = 0;
    // The wait time is checked against 1..253 and the value against 0..255; a refusal returns
    // before Edit, so nothing changes.
    if (data && (intern->isChecked() || extern_->isChecked())) {
        bool okNum = false;
        if (intern->isChecked()) {
            value = Waarde_veld->text().trimmed().toInt(&okNum);
            if (!okNum || value < 1 || value > 253) {
                ui::warning(QStringLiteral("De wachttijd moet een geheel getal van 1 tot 253 zijn."), ui::Ok);
                return;
            }
        } else {
            value = Waarde_adres->text().trimmed().toInt(&okNum);
            if (!okNum || value < 0 || value > 255) {
                ui::warning(QStringLiteral("De waarde moet een geheel getal van 0 tot 255 zijn."), ui::Ok);
                return;
            }
        }
    }
    // For a line that is not Data, Edit is followed by Next with no field changed.
    t->Edit();
    if (data) {
        if (intern->isChecked()) {
            // With neither unit checked, actGroep keeps its old value.
            if (sec->isChecked())
                t->FieldByName(QStringLiteral("actGroep")).setAsInteger(8);
            else if (min->isChecked())
                t->FieldByName(QStringLiteral("actGroep")).setAsInteger(9);
            // For example, intern, minutes and 30 store actGroep 9, actadres 30 and "Interne
            // wachttijd".
            t->FieldByName(QStringLiteral("actadres")).setAsInteger(value);
            t->FieldByName(QStringLiteral("actuitgang")).setAsString(kIntern);
        } else if (extern_->isChecked()) {
            // actGroep becomes the index of the checked group, or keeps its old value when none is
            // checked.
            for (int i = 0; i < 8; ++i)
                if (groep[size_t(i)]->isChecked())
                    t->FieldByName(QStringLiteral("actGroep")).setAsInteger(i);
            t->FieldByName(QStringLiteral("actadres")).setAsInteger(value);
            t->FieldByName(QStringLiteral("actuitgang")).setAsString(kExtern);
        }
    }
    // Moves the table cursor to the following record.
    t->Next();
    // This warning comes after the Edit and Next, and the dialog closes anyway.
    if (!intern->isChecked() && !extern_->isChecked())
        ui::warning(QStringLiteral("U heeft geen keuze gmaakst"), ui::No | ui::Ok);
    Close();
}

void TCyclus_info::Help2Click()
{
    // The manual page is opened from the folder in shared().handleidingmap.
    shell::open(shared().handleidingmap + QStringLiteral("\\hoofdstuk4\\4.1_algemeen.htm"));
}

} // namespace vtl
