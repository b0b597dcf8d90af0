// Copy, paste, wipe and undo of the button window: the switch buffer holds the 15 values of the
// five lines of a button, the register buffer those of one line. Both live as long as the
// program and start empty; a paste of a buffer never filled changes nothing.
#include "touch/touch_screen_knop.h"

#include "dbf/transaction.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

const QString kNothingCopied = QStringLiteral("Er is nog niets gekopieerd.");
const QString kSure = QStringLiteral("Bent u zeker om te wissen?");

} // namespace

void Ttouch_screen_knop::buildCopyPaste(QWidget* parent)
{
    // Menu "Bewerken": the four items come first.
    QMenu* bewerken = nullptr;
    for (QAction* a : MainMenu1->actions())
        if (a->menu() && a->text() == QLatin1String("Bewerken"))
            bewerken = a->menu();
    if (bewerken) {
        QAction* before = bewerken->actions().value(0);
        Kopierenregister1 = new QAction(QStringLiteral("Kopieren register"), this);
        Kopierenschakelaar1 = new QAction(QStringLiteral("Kopieren schakelaar"), this);
        Kopierenschakelaar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        Plakkenregister1 = new QAction(QStringLiteral("Plakken register"), this);
        Plakkenschakelaar1 = new QAction(QStringLiteral("Plakken schakelaar"), this);
        Plakkenschakelaar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
        for (QAction* a : {Kopierenregister1, Kopierenschakelaar1, Plakkenregister1, Plakkenschakelaar1}) {
            bewerken->insertAction(before, a);
            addAction(a);
        }
        auto onAct = [this](QAction* a, void (Ttouch_screen_knop::*h)()) {
            connect(a, &QAction::triggered, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
        };
        onAct(Kopierenregister1, &Ttouch_screen_knop::Kopierenregister1Click);
        onAct(Kopierenschakelaar1, &Ttouch_screen_knop::Kopierenschakelaar1Click);
        onAct(Plakkenregister1, &Ttouch_screen_knop::Plakkenregister1Click);
        onAct(Plakkenschakelaar1, &Ttouch_screen_knop::Plakkenschakelaar1Click);
    }

    auto* row = new QHBoxLayout;
    GroupBoxWisRegister = new QGroupBox(QStringLiteral("Wis register"), parent);
    {
        auto* h = new QHBoxLayout(GroupBoxWisRegister);
        wisregister = new QPushButton(QStringLiteral("Wis"), GroupBoxWisRegister);
        wisregister->setObjectName(QStringLiteral("wisregister"));
        wisregister->setToolTip(QStringLiteral("wis lijn"));
        a11y::name(wisregister, QStringLiteral("Wis register"));
        ongedaanregister = new QPushButton(QStringLiteral("Ongedaan maken"), GroupBoxWisRegister);
        ongedaanregister->setObjectName(QStringLiteral("ongedaanregister"));
        a11y::name(ongedaanregister, QStringLiteral("Register ongedaan maken"));
        ongedaanregister->setEnabled(false);   // nothing enables it
        h->addWidget(wisregister);
        h->addWidget(ongedaanregister);
    }
    GroupBoxWisSchakelaar = new QGroupBox(QStringLiteral("Wis schakelaar"), parent);
    {
        auto* h = new QHBoxLayout(GroupBoxWisSchakelaar);
        wisschakelaar = new QPushButton(QStringLiteral("Wis"), GroupBoxWisSchakelaar);
        wisschakelaar->setObjectName(QStringLiteral("wisschakelaar"));
        a11y::name(wisschakelaar, QStringLiteral("Wis schakelaar"));
        h->addWidget(wisschakelaar);
        // The switch undo lives in this group.
        h->addWidget(ongedaanmaken);
        a11y::name(ongedaanmaken, QStringLiteral("Schakelaar ongedaan maken"));
    }
    auto on = [this](QPushButton* b, void (Ttouch_screen_knop::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(wisregister, &Ttouch_screen_knop::wisregisterClick);
    on(ongedaanregister, &Ttouch_screen_knop::ongedaanregisterClick);
    on(wisschakelaar, &Ttouch_screen_knop::wisschakelaarClick);
    on(ongedaanmaken, &Ttouch_screen_knop::ongedaanmakenClick);
    row->addWidget(GroupBoxWisRegister);
    row->addWidget(GroupBoxWisSchakelaar);
    row->addStretch(1);
    if (auto* v = qobject_cast<QVBoxLayout*>(parent->layout()))
        v->addLayout(row);
}

// ---- a whole button ----------------------------------------------------------------------------

bool Ttouch_screen_knop::copyButton()
{
    std::array<int, touch::kButtonLines> recs{};
    if (!editableButton(&recs))
        return false;
    for (int r = 0; r < touch::kButtonLines; ++r)
        schakelaarbuffer[size_t(r)] = touch::readLineValues(*Table1, recs[size_t(r)]);
    schakelaarGevuld = true;
    ongedaanmaken->setEnabled(true);
    helpladenClick();
    return true;
}

bool Ttouch_screen_knop::asOneChange(const std::array<int, touch::kButtonLines>& recs, const std::function<void()>& work)
{
    const QString failed = TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        change.protectRecords(Table1, QList<int>(recs.begin(), recs.end()));
        work();
        if (Table1->state() == TTable::dsEdit)
            Table1->Post();   // a line left in editing is part of the change
    });
    if (failed.isEmpty())
        return true;
    Table1->Cancel();   // an edit the failed write left pending goes with the change
    ui::error(failed + QStringLiteral("\nEr werd niets gewijzigd."));
    return false;
}

void Ttouch_screen_knop::Kopierenschakelaar1Click()
{
    copyButton();
}

void Ttouch_screen_knop::Plakkenschakelaar1Click()
{
    if (!schakelaarGevuld) {
        ui::messageDlg(kNothingCopied, ui::Kind::Information, ui::Ok);
        return;
    }
    std::array<int, touch::kButtonLines> recs{};
    const auto l = editableButton(&recs);
    if (!l)
        return;
    // The 15 values of each line, in register order; the key fields, progf4..progf9 and the
    // header words of the target button stay its own.
    // The button's lines are one change: all of them are pasted, or none.
    if (!asOneChange(recs, [&] {
            for (int r = 0; r < touch::kButtonLines; ++r) {
                Table1->setRecNo(recs[size_t(r)]);
                touch::writeLineValues(*Table1, schakelaarbuffer[size_t(r)]);
                Table1->Post();
            }
        }))
        return;
    Table1->setRecNo(l->recno);
    ongedaanmaken->setEnabled(false);
    helpladenClick();
}

void Ttouch_screen_knop::wisschakelaarClick()
{
    std::array<int, touch::kButtonLines> recs{};
    const auto l = editableButton(&recs);
    if (!l)
        return;
    if (ui::warning(kSure, ui::Yes | ui::No) != ui::Yes)
        return;
    if (!asOneChange(recs, [&] {
            for (int rec : recs) {
                Table1->setRecNo(rec);
                veeglnunsafeClick();
            }
        }))
        return;
    // Line 1 of the next button, when the touch screen has one after this button.
    const int next = recs.back() + 1;
    const auto n = touch::readButtonLine(*Table1, next);
    const touch::TouchOwner o = owner();
    if (n && n->naammodule == o.naam && n->printgroep == o.groep && n->printnumme == o.adres && n->reg == 1)
        Table1->setRecNo(next);
}

// ---- one line --------------------------------------------------------------------------------------

void Ttouch_screen_knop::Kopierenregister1Click()
{
    const auto l = editableButton(nullptr);
    if (!l)
        return;
    registerbuffer = touch::readLineValues(*Table1, l->recno);
    registerGevuld = true;
}

void Ttouch_screen_knop::Plakkenregister1Click()
{
    if (!registerGevuld) {
        ui::messageDlg(kNothingCopied, ui::Kind::Information, ui::Ok);
        return;
    }
    if (!editableButton(nullptr))
        return;
    // Left in editing: stored when another line becomes current.
    touch::writeLineValues(*Table1, registerbuffer);
}

void Ttouch_screen_knop::wisregisterClick()
{
    if (!editableButton(nullptr))
        return;
    if (ui::warning(kSure, ui::Yes | ui::No) != ui::Yes)
        return;
    veeglnunsafeClick();
}

} // namespace vtl
