/*
 * Plans and writes what a table code of the address picker puts into its owner's table.
 * planTablePick builds a Planner, whose run() picks the rows around line k that the code's variant
 * touches. Every write() and finalAt() first seeks its row through row(), which refuses a missing
 * row or one of another module, so the whole plan is checked before anything is stored. The plan
 * collects field writes per record number and the record to leave the cursor on, and
 * writeTablePlan applies them in one TableTransaction. Planning moves the owner table's cursor but
 * stores nothing.
 */
#include "addresses/pickertables.h"

#include "dbf/table.h"
#include "dbf/transaction.h"

namespace vtl {

// Trims, then reformats a text that parses as a 64-bit integer, so "007" and " 7 " both become
// "7"; a text that does not parse, such as "7a", comes back trimmed but otherwise unchanged.
QString numberText(const QString& stored)
{
    const QString t = stored.trimmed();
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    return ok ? QString::number(v) : t;
}

// *value is written only on success; "16" with hi 15, or "x", leaves it untouched.
bool inRange(const QString& text, int lo, int hi, int* value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    if (value)
        *value = v;
    return true;
}

bool isHol5t(const QString& version)
{
    // Only the first five characters count, so "HOL5T2" matches and "HOL5" does not.
    return version.left(5) == QLatin1String("HOL5T");
}

bool findOutputRow(TTable* outputs, const QString& group, const QString& address, QString* name)
{
    // An absent or closed table finds nothing, and *name is then left unchanged.
    if (!outputs || !outputs->Active())
        return false;
    TField naam = outputs->FieldByName(QStringLiteral("Naammodule"));
    TField groep = outputs->FieldByName(QStringLiteral("Groep"));
    TField adres = outputs->FieldByName(QStringLiteral("Adres"));
    // Both sides are compared through numberText, so a stored group "03" matches the chosen "3".
    const QString g = numberText(group), a = numberText(address);
    bool found = false;
    // The scan does not stop at a match: each later match overwrites *name, so the last matching
    // row wins, and the outputs cursor ends past the last row.
    for (outputs->First(); !outputs->IsEmpty() && !outputs->Eof(); outputs->Next()) {
        if (numberText(groep.AsString()) == g && numberText(adres.AsString()) == a) {
            *name = naam.AsString();
            found = true;
        }
    }
    return found;
}

namespace {

using Fields = QList<QPair<QString, QString>>;

class Planner {
public:
    // Keeps references to the input, the choice and the owner table's description, so all of them
    // must outlive run(); refusal texts go to *why.
    Planner(const TablePickInput& in, const PickChoice& c, TablePlan* plan, QString* why)
        : in_(in), owner_(ownerTableInfo(in.code->table)), c_(c), plan_(plan), why_(why)
    {
    }

    // The record number of row k + offset; refuses when it does not exist or is another module's.
    bool row(int offset, int* recno)
    {
        // Every check starts again from line k, so the result does not depend on where an earlier
        // check left the cursor.
        TTable* t = in_.table;
        t->setRecNo(in_.k);
        if (t->RecNo() != in_.k)
            return refuse(QStringLiteral("De regel waarvoor het adres gevraagd werd, bestaat niet meer."));
        // The module fields of line k are read before moving and compared with those of the target
        // row; a row of another module stops the plan even when it exists.
        const QStringList own = module();
        // MoveBy returns how far it really moved: for k = 10 and offset -2 in a table whose first
        // record is 9 it moves only 1, and the plan is refused.
        if (offset != 0 && t->MoveBy(offset) != offset)
            return refuse(QStringLiteral("%1 bestaat geen regel %2 %3 de gekozen regel; er is niets ingevuld.")
                              .arg(QStringLiteral("In ") + QString::fromLatin1(owner_.file))
                              .arg(qAbs(offset))
                              .arg(offset > 0 ? QStringLiteral("na") : QStringLiteral("voor")));
        if (module() != own)
            return refuse(QStringLiteral("De regel %1 hoort niet bij dezelfde module als de gekozen regel in %2; "
                                         "er is niets ingevuld.")
                              .arg(t->RecNo())
                              .arg(QString::fromLatin1(owner_.file)));
        *recno = t->RecNo();
        return true;
    }

    bool write(int offset, const Fields& fields)
    {
        int recno = 0;
        if (!row(offset, &recno))
            return false;
        // All field names are checked before the write is added, so a write is listed with all its
        // fields or not at all; writes added by earlier calls stay in *plan when a later one
        // refuses.
        for (const auto& f : fields) {
            if (!in_.table->hasField(f.first))
                return refuse(QStringLiteral("De tabel %1 heeft geen veld %2; er is niets ingevuld.")
                                  .arg(QString::fromLatin1(owner_.file), f.first));
        }
        plan_->writes.append(RowWrite{recno, fields});
        return true;
    }

    // Checks the row as write() does, so the cursor is always left on a row that exists and
    // belongs to the same module.
    bool finalAt(int offset)
    {
        int recno = 0;
        if (!row(offset, &recno))
            return false;
        plan_->finalRecNo = recno;
        return true;
    }

    // Pairs the owner table's own name, group and address field names with the given values, in
    // that order.
    Fields target(const QString& n, const QString& g, const QString& a) const
    {
        return {{owner_.nameField, n}, {owner_.groupField, g}, {owner_.addressField, a}};
    }
    Fields target() const { return target(c_.N, c_.G, c_.A); }
    Fields target(const Fields& more) const { return target() + more; }
    QPair<QString, QString> functie(const char* f) const { return {QStringLiteral("Functie"), QString::fromLatin1(f)}; }
    QPair<QString, QString> fct(int v) const { return {QStringLiteral("fcttext"), QString::number(v)}; }

    // Always returns false, so a refusal can be returned straight from a bool method.
    bool refuse(const QString& text)
    {
        *why_ = text;
        return false;
    }

    bool partner(QString* name, bool* found)
    {
        // The coupled module needs a group 0..15 (R10) and an address 0..255 (R9); when no output
        // row has them, *found is false and only group and address get written.
        if (!inRange(c_.R10, 0, 15) || !inRange(c_.R9, 0, 255))
            return refuse(QStringLiteral("Bij %1 (groep %2, adres %3) is geen gekoppelde module ingevuld; er is "
                                         "niets ingevuld.")
                              .arg(c_.N, c_.G, c_.A));
        *found = findOutputRow(in_.outputs, c_.R10, c_.R9, name);
        return true;
    }

    bool dimChannel(int* channel)
    {
        int a = 0;
        // A dimmer's control addresses 14..29 map onto channels 0..15: address 17 gives channel 3.
        if (!inRange(c_.A, 14, 29, &a))
            return refuse(QStringLiteral("Adres %1 is geen stuuradres van een dimmer (14 tot 29); er is niets "
                                         "ingevuld.")
                              .arg(c_.A));
        *channel = a - 14;
        return true;
    }

    bool run();

private:
    QStringList module() const
    {
        QStringList out;
        for (const QString& f : owner_.moduleFields)
            out << (in_.table->hasField(f) ? numberText(in_.table->FieldByName(f).AsString()) : QString());
        return out;
    }

    const TablePickInput& in_;
    const OwnerTableInfo& owner_;
    const PickChoice& c_;
    TablePlan* plan_;
    QString* why_;
};

bool Planner::run()
{
    using V = PickVariant;
    const PickCode& code = *in_.code;
    // The default follow-up value; the dim and gateway variants overwrite it below.
    plan_->followUpValue = code.first;
    const bool hol = isHol5t(c_.V);
    switch (code.variant) {
    case V::OneLine:
    case V::CycleLine:
        return write(0, target()) && finalAt(0);
    case V::TwoForward:
        return write(0, target()) && write(1, target()) && finalAt(1);
    case V::TwoBackward:
        return write(0, target()) && write(-1, target()) && finalAt(-1);
    case V::ThreeLines:
        return write(0, target()) && write(1, target()) && write(2, target()) && finalAt(0);
    // Only line k is written; finalAt(-1) still checks that the line before it exists and belongs
    // to the same module, and leaves the cursor there.
    case V::TimerPair:
    case V::TimerBack:
        return write(0, target()) && finalAt(-1);
    // Line k gets the chosen module and line k-1 its coupled module, with the coupled module's
    // name only when outputs.dbf has a row for it.
    case V::RollerPair: {
        QString name;
        bool found = false;
        if (!partner(&name, &found))
            return false;
        Fields f{{owner_.groupField, c_.R10}, {owner_.addressField, c_.R9}};
        if (found)
            f.append({owner_.nameField, name});
        return write(0, target()) && write(-1, f) && finalAt(-1);
    }
    // The line after k becomes the stop line in the chosen group: a HOL5T dimmer gets address 220,
    // other versions address 22.
    case V::DimStop:
        return write(0, target())
               && write(1, hol ? target(QStringLiteral("Stop Hol5t"), c_.G, QStringLiteral("220"))
                               : target(QStringLiteral("Stop Dim"), c_.G, QStringLiteral("22")))
               && finalAt(1);
    case V::Scene: {
        // Versions starting with "Hol" get a group scene line at k-1 (address 254) and a
        // short-press time line at k-2 with group 0 and address 5.
        if (c_.V.left(3) == QLatin1String("Hol")) {
            return write(0, target())
                   && write(-1, target(QStringLiteral("Groepssfeer ") + c_.G, c_.G, QStringLiteral("254")))
                   && write(-2, target(QStringLiteral("Kortdruk tijd"), QStringLiteral("0"), QStringLiteral("5")))
                   && finalAt(-2);
        }
        QString groupName;
        // Other versions look up the group's row at address 1 in outputs.dbf; only when it is
        // found does its name go into line k-1.
        const bool found = findOutputRow(in_.outputs, c_.G, QStringLiteral("1"), &groupName);
        if (!write(0, target()))
            return false;
        if (found && !write(-1, target(groupName, c_.G, QStringLiteral("1"))))
            return false;
        if (!found) {   // the row still has to exist: it lies between k and k-2
            int recno = 0;
            if (!row(-1, &recno))
                return false;
        }
        // This short-press time line has group 5, unlike the group 0 of the "Hol" branch.
        return write(-2, target(QStringLiteral("Kortdruk tijd"), QStringLiteral("5"), QStringLiteral("5")))
               && finalAt(-2);
    }
    case V::DimPercent:
    case V::DimPercentLogic: {
        const bool logic = code.variant == V::DimPercentLogic;
        // A HOL5T dimmer leaves line k alone and writes the control line k+1 with function
        // "Sturing" and, where the table has the field, fcttext 7; only the plain dim-percentage
        // code hides the picker first.
        if (hol) {
            Fields f = target({functie("Sturing")});
            if (owner_.hasFcttext)
                f.append(fct(7));
            plan_->followUpValue = code.dimValue(true);
            plan_->hideFirst = !logic;
            // Logic codes leave the cursor on line k, the others on k+1.
            return write(1, f) && finalAt(logic ? 0 : 1);
        }
        // Older dimmers get the channel number in line k's group field (with the name; the address
        // stays) and a level line at k+1 with address 28, function "Analoog" and fcttext 9 where
        // present.
        int channel = 0;
        if (!dimChannel(&channel))
            return false;
        Fields level = target(QStringLiteral("Niveau dimmer"), c_.G, QStringLiteral("28"));
        level.append(functie("Analoog"));
        if (owner_.hasFcttext)
            level.append(fct(9));
        plan_->followUpValue = code.dimValue(false);
        return write(0, {{owner_.nameField, c_.N}, {owner_.groupField, QString::number(channel)}})
               && write(1, level) && finalAt(logic ? 0 : 1);
    }
    case V::Display:
        return write(1, target()) && finalAt(1);
    // Rows k+1 and k+3 are written; k+2 is passed over without its module being compared, since
    // row() checks only the end row.
    case V::Amplifier:
        return write(1, target()) && write(3, target()) && finalAt(3);
    case V::Gateway:
    case V::GatewayBack: {
        // The version's first three letters choose the follow-up value: "OXL" takes code.first,
        // "UFR" code.second; any other family is refused before a row is checked.
        const QString fam = c_.V.left(3);
        if (fam == QLatin1String("OXL"))
            plan_->followUpValue = code.first;
        else if (fam == QLatin1String("UFR"))
            plan_->followUpValue = code.second;
        else
            return refuse(QStringLiteral("%1 (versie %2) is geen Nuvo- (OXL) of Art Sound-gateway (UFR); er is "
                                         "niets ingevuld.")
                              .arg(c_.N, c_.V));
        // Gateway writes k+1 and leaves the cursor on k; GatewayBack writes k and leaves it on
        // k-1.
        if (code.variant == V::Gateway)
            return write(1, target()) && finalAt(0);
        return write(0, target()) && finalAt(-1);
    }
    case V::IrSwitch: {
        // The release line of press line k lies 63 records further on; both must exist and belong
        // to the same module.
        if (!write(0, target()) || !write(63, target({functie("Reset")})))
            return false;
        // Back towards the press line until the remembered channel; never before row k.
        TTable* t = in_.table;
        int stop = in_.k;
        if (in_.terugkanaal >= 0 && t->hasField(QStringLiteral("KanNr"))) {
            // Each step goes through row(), so every row from k+63 down to the match is checked
            // for existence and module; one failed check refuses the plan, although both writes
            // are already listed.
            for (int off = 63; off >= 0; --off) {
                int recno = 0;
                if (!row(off, &recno))
                    return false;
                if (t->FieldByName(QStringLiteral("KanNr")).AsInteger() == in_.terugkanaal) {
                    stop = recno;
                    break;
                }
            }
        }
        plan_->finalRecNo = stop;
        return true;
    }
    case V::IrDim: {
        Fields f{functie("Analoog")};
        // The release line gets function "Analoog" first, then a stop-dimmer target with 220 for
        // HOL5T and 22 for other versions.
        f += target(QStringLiteral("Stop dimmer"), c_.G, hol ? QStringLiteral("220") : QStringLiteral("22"));
        return write(0, target()) && write(63, f) && finalAt(0);
    }
    case V::IrDimPercent: {
        // HOL5T writes only the release line, with function "Sturing"; line k keeps its contents.
        if (hol) {
            plan_->followUpValue = code.dimValue(true);
            return write(63, target({functie("Sturing")})) && finalAt(0);
        }
        int channel = 0;
        if (!dimChannel(&channel))
            return false;
        plan_->followUpValue = code.dimValue(false);
        // Older dimmers: line k gets only the channel as its group, and the release line the
        // chosen name and group with address 28.
        return write(0, {{owner_.groupField, QString::number(channel)}})
               && write(63, target(c_.N, c_.G, QStringLiteral("28")) + Fields{functie("Analoog")}) && finalAt(0);
    }
    case V::IrRoller: {
        QString name;
        bool found = false;
        if (!partner(&name, &found))
            return false;
        Fields f{{owner_.groupField, c_.R10}, {owner_.addressField, c_.R9}};
        if (found)
            f.append({owner_.nameField, name});
        // The release line toggles the chosen module, and line k itself gets the coupled module.
        return write(63, target({functie("Toggle")})) && write(0, f) && finalAt(0);
    }
    case V::IrDisplay:
        return write(63, target({functie("Select")})) && finalAt(0);
    // Window codes (Slot, Fields, Search and the others) land here and are refused, since they
    // fill controls, not a table.
    default:
        break;
    }
    return refuse(QStringLiteral("Deze keuze schrijft niet in een tabel."));
}

} // namespace

bool planTablePick(const TablePickInput& in, const PickChoice& c, TablePlan* plan, QString* why)
{
    *plan = TablePlan{};
    why->clear();
    // Checked before Planner is built, since its constructor reads in.code->table.
    if (!in.code || !in.table || !in.table->Active()) {
        *why = QStringLiteral("De tabel is niet geopend; er is niets ingevuld.");
        return false;
    }
    Planner p(in, c, plan, why);
    return p.run();
}

QString writeTablePlan(TTable* table, const TablePlan& plan)
{
    // A plan without writes only positions the cursor; a finalRecNo of 0 leaves it where it is.
    if (plan.writes.isEmpty()) {
        if (plan.finalRecNo > 0)
            table->setRecNo(plan.finalRecNo);
        return {};
    }
    QList<int> recnos;
    for (const RowWrite& w : plan.writes)
        recnos.append(w.recno);
    // All planned rows, or none of them (also after a crash).
    const QString failed = TableTransaction::runAsOne({table}, [&](TableTransaction& change) {
        // The record numbers to be written are handed to the transaction before the first change.
        change.protectRecords(table, recnos);
        for (const RowWrite& w : plan.writes) {
            // Each row is sought, all its fields set as text and the row posted before the next
            // one, so a later write to the same record sees the earlier one.
            table->setRecNo(w.recno);
            for (const auto& f : w.fields)
                table->FieldByName(f.first).setAsString(f.second);
            table->Post();
        }
    });
    // On failure the cursor is not moved to finalRecNo.
    if (failed.isEmpty() && plan.finalRecNo > 0)
        table->setRecNo(plan.finalRecNo);
    return failed;
}

} // namespace vtl
