// Small helpers of the thermostat window's loaders and saves: field access by record number,
// runs of a module's lines, and the Dutch refusals that come before any write.
#pragma once
#include "dbf/table.h"
#include "logic/block_locator.h"
#include "platform/ui.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace vtl::displaystore {

inline int fieldIndex(TTable* t, const char* name)
{
    bool ok = false;
    const TField f = t->FindField(QString::fromLatin1(name), &ok);
    return ok ? f.index() : -1;
}

inline QString at(TTable* t, int recno, const char* name)
{
    const int i = fieldIndex(t, name);
    return i < 0 ? QString() : t->valueAtRecNo(recno, i).trimmed();
}

inline int intAt(TTable* t, int recno, const char* name) { return at(t, recno, name).toInt(); }

inline void put(TTable* t, const char* name, const QVariant& v)
{
    t->FieldByName(QString::fromLatin1(name)).setAsString(v.toString());
}

// `count` consecutive live records from first, all bearing the name; empty when fewer.
inline QList<int> namedRun(TTable* t, int first, int count, const QString& naam)
{
    QList<int> out;
    const int f = fieldIndex(t, "Naammodule");
    for (int r = first; r && out.size() < count; r = logic::nextRecNo(*t, r)) {
        if (t->valueAtRecNo(r, f).trimmed() != naam)
            break;
        out.append(r);
    }
    if (out.size() < count)
        out.clear();
    return out;
}

inline std::optional<int> wholeIn(const QString& text, int lo, int hi)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < lo || v > hi)
        return std::nullopt;
    return v;
}

inline QString notSaved() { return QStringLiteral("\nEr werd niets opgeslagen of verzonden."); }

inline QString wholeMessage(const QString& field, const QString& text, int lo, int hi)
{
    return QStringLiteral("%1: \"%2\" is geen geheel getal van %3 tot %4.").arg(field, text).arg(lo).arg(hi) + notSaved();
}

inline QString incompleteBlock(const QString& naam, const QString& table, int needed)
{
    return QStringLiteral("De lijnen van %1 in %2 zijn niet volledig (%3 lijnen nodig).").arg(naam, table).arg(needed) +
           notSaved();
}

inline void refuse(const QString& text) { ui::warning(text, ui::Ok); }

// A save whose change did not stand: every table is as before, and an edit the failed write left
// pending is dropped with it.
inline void refuseFailed(const QString& failed, std::initializer_list<TTable*> tables)
{
    for (TTable* t : tables)
        if (t && t->Active())
            t->Cancel();
    refuse(failed + notSaved());
}

} // namespace vtl::displaystore
