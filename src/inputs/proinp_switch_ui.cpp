// TProinp: the switch undo, the line undo, the switch clipboard and the input test.
#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "inputs/proinp.h"
#include "platform/ui.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace vtl {

using namespace proinp;

namespace {

// A switch brought back or tested shows with its other lines and the next switch below it.
constexpr int kSwitchLines = 9;

} // namespace

void TProinp::connectSwitchEditing()
{
    // Connects a signal of any sender so the handler runs inside ui::guarded, like the pattern
    // buttons.
    auto on = [this](auto* sender, auto signal, void (TProinp::*fn)()) {
        connect(sender, signal, this, [this, fn] { ui::guarded([this, fn] { (this->*fn)(); }); });
    };
    on(onthoud, &QPushButton::clicked, &TProinp::onthoudClick);
    on(ongedaanmaken, &QToolButton::clicked, &TProinp::ongedaanmakenClick);
    on(ongedaanregister, &QToolButton::clicked, &TProinp::ongedaanregisterClick);
    for (QAction* a : {Schakelaarkopiren1, Schakelaarplakken1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);   // the keys work while the menu is hidden too
    }
    on(Schakelaarkopiren1, &QAction::triggered, &TProinp::Schakelaarkopiren1Click);
    on(Schakelaarplakken1, &QAction::triggered, &TProinp::Schakelaarplakken1Click);
    // sd[k] and so[k] both test switch k + 1: sd sends the closing-contact command and so the
    // opening one.
    for (int k = 0; k < 8; ++k) {
        const int n = k + 1;
        connect(sd[size_t(k)], &QPushButton::clicked, this, [this, n] { ui::guarded([this, n] { inputTest(n, true); }); });
        connect(so[size_t(k)], &QPushButton::clicked, this, [this, n] { ui::guarded([this, n] { inputTest(n, false); }); });
    }
}

QString TProinp::projectKey() const
{
    // Without a main form the key is empty. Undo copies store this key and are refused once it
    // differs, so an undo does not write after the project folder changes.
    return forms().mainform ? shared().projectFolder() : QString();
}

bool TProinp::takeUndoCopy()
{
    if (!tableReady())
        return false;
    QString why;
    const int first = switchStart(*Table1, &why);
    if (first == 0) {
        ui::warning(why, ui::Ok);
        return false;
    }
    // switchStart left the table on register 1, so the stored place is that of the switch's first
    // line.
    onthoudPlace_ = placeOf(*Table1, projectKey());
    for (int r = 0; r < 5; ++r) {
        if (r > 0)
            Table1->Next();
        onthoudbuffer[size_t(r)] = readValues(*Table1);
    }
    // After reading five lines the cursor goes back to register 1, so the grid and onthoudrecord
    // both point at the switch start.
    Table1->setRecNo(first);
    onthoudrecord = first;
    syncGrid();
    return true;
}

void TProinp::onthoudClick()
{
    takeUndoCopy();
}

void TProinp::ongedaanmakenClick()
{
    // Nothing is undone until takeUndoCopy has stored a place and a record.
    if (onthoudrecord == 0 || !onthoudPlace_.valid())
        return;
    if (!Table1->Active())
        shared().tabelopenen(Table1);
    // Refused when the project folder changed, when the record no longer holds the same board,
    // switch and register 1, or when the five lines from it no longer form one switch. In each
    // refused case nothing is written.
    if (onthoudPlace_.project != projectKey() || !holds(*Table1, onthoudPlace_)
        || checkSwitchAt(*Table1, onthoudrecord)) {
        ui::warning(QStringLiteral("Schakelaar %1 van print %2 staat niet meer op de onthouden plaats (record %3) "
                                   "van dit project. Er is niets ongedaan gemaakt.")
                        .arg(onthoudPlace_.schakelaar).arg(onthoudPlace_.printnumme).arg(onthoudrecord),
                    ui::Ok);
        return;
    }
    Table1->setRecNo(onthoudrecord);
    for (int r = 0; r < 5; ++r) {
        if (r > 0)
            Table1->Next();
        writeValues(*Table1, onthoudbuffer[size_t(r)]);
    }
    // The cursor returns to register 1. Disabling the button ends this undo, while the buffer
    // itself is left as it is.
    Table1->setRecNo(onthoudrecord);
    ongedaanmaken->setEnabled(false);
    showFollowing(kSwitchLines);
}

// Copies the current record's values and place. Nothing here moves or checks the table, so the
// caller must have it on the line first.
void TProinp::takeLineUndo()
{
    linePlace_ = placeOf(*Table1, projectKey());
    lineUndo_ = readValues(*Table1);
}

void TProinp::ongedaanregisterClick()
{
    if (registerrecord == 0 || !linePlace_.valid())
        return;
    if (!Table1->Active())
        shared().tabelopenen(Table1);
    // The copy must belong to registerrecord and this project, and its record must still carry the
    // same board, switch and register.
    if (linePlace_.recno != registerrecord || linePlace_.project != projectKey() || !holds(*Table1, linePlace_)) {
        ui::warning(QStringLiteral("Register %1 van schakelaar %2 van print %3 staat niet meer op de onthouden "
                                   "plaats (record %4) van dit project. Er is niets ongedaan gemaakt.")
                        .arg(linePlace_.reg).arg(linePlace_.schakelaar).arg(linePlace_.printnumme).arg(registerrecord),
                    ui::Ok);
        return;
    }
    Table1->setRecNo(registerrecord);
    writeValues(*Table1, lineUndo_);
    ongedaanregister->setEnabled(false);
    showFollowing(kSwitchLines);
}

// Copies the values of all five lines and leaves the table on register 5. No place is kept, so a
// paste can land on any switch.
void TProinp::Schakelaarkopiren1Click()
{
    if (!tableReady())
        return;
    QString why;
    if (switchStart(*Table1, &why) == 0) {
        ui::warning(why, ui::Ok);
        return;
    }
    for (int r = 0; r < 5; ++r) {
        if (r > 0)
            Table1->Next();
        schakelaarbuffer[size_t(r)] = readValues(*Table1);
    }
    syncGrid();
}

// Overwrites the five lines of the current switch with the copied values. The placing fields are
// not part of LineValues, so each line keeps its board, switch and register.
void TProinp::Schakelaarplakken1Click()
{
    if (!tableReady())
        return;
    QString why;
    if (switchStart(*Table1, &why) == 0) {
        ui::warning(why, ui::Ok);
        return;
    }
    for (int r = 0; r < 5; ++r) {
        if (r > 0)
            Table1->Next();
        writeValues(*Table1, schakelaarbuffer[size_t(r)]);
    }
    syncGrid();
}

void TProinp::inputTest(int n, bool closes)
{
    // Switch numbers outside 1..8 send nothing.
    if (!tableReady() || n < 1 || n > 8)
        return;
    const int start = Table1->RecNo();
    boardStartWalk(*Table1);
    const InputLine board = readLine(*Table1);
    // For n above 1, walks forward from where boardStartWalk left the table, at most 40 lines,
    // until it reaches switch n or another board. For n = 1 the line it starts on must itself be
    // register 1 of switch 1.
    for (int i = 0; i < 40 && n > 1; ++i) {
        const InputLine l = readLine(*Table1);
        if (l.schakelaar == n || l.boardKey() != board.boardKey())
            break;
        Table1->Next();
        if (Table1->Eof())
            break;
    }
    const InputLine l = readLine(*Table1);
    // The line reached must be register 1 of switch n on the same board key and group; otherwise
    // the cursor goes back to where the user stood.
    if (l.schakelaar != n || l.reg != 1 || l.boardKey() != board.boardKey() || l.printgroep != board.printgroep) {
        Table1->setRecNo(start);
        syncGrid();
        ui::warning(QStringLiteral("Print %1 heeft geen schakelaar %2 in de tabel. Er is niets verzonden.")
                        .arg(board.printnumme).arg(n),
                    ui::Ok);
        return;
    }
    if (n > 1)
        showFollowing(kSwitchLines);
    else
        syncGrid();
    if (l.flktext == 12 || l.flktext == 13) {
        ui::warning(QStringLiteral("Deze actie is hier niet mogelijk!"), ui::Yes);
        return;
    }
    if (auto m = checkBoardFields(l)) {
        ui::warning(*m, ui::Ok);
        return;
    }
    // MonleegClick runs before the command is sent. For switch 3 the command is 0x06 + 3 = 0x09
    // when the contact closes and 0x10 + 3 = 0x13 when it opens.
    Shared* m = &shared();
    m->MonleegClick();
    sendTelegrams(bus::ModuleCommand(inputTestCommand(n, closes), l.printnumme, l.printgroep));
}

} // namespace vtl
