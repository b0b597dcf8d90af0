// Plain logic of the graphical overview and the PC touch panel: the tree file, the records of
// grafout.dbf, the telegrams of a button and the names and places of new buttons.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace vtl {

class TTable;

namespace graf {

// ---- tree.txt ----------------------------------------------------------------------------------

struct TreeLine {
    int level = 0;
    QString text;
    bool operator==(const TreeLine&) const = default;
};

// One line per node, a tab per level, CR LF, Windows-1252.
QByteArray writeTree(const QList<TreeLine>& lines);
// Reads CR LF or LF files; a line deeper than one level below the line before hangs under that
// line. Empty lines are skipped.
QList<TreeLine> readTree(const QByteArray& bytes);

constexpr int kKamerWidth = 30;       // grafout.dbf kamer C30
constexpr int kVerdiepWidth = 35;     // graftree.dbf Verdiep C35
// Empty when the text may name a node, else the Dutch reason.
QString nodeTextProblem(const QString& text);

// A picture file name that fits a field of `width` bytes: the name itself, else its bare file name.
QString fitPicture(const QString& path, int width);

// ---- grafout.dbf --------------------------------------------------------------------------------

struct GrafRec {
    int recno = 0;
    int groep = 0, adres = 0, val = 0, lablz = 0, width = 0, height = 0, left = 0, top = 0, onoff = 0;
    QString groepText, adresText;
    QString naam, fct, vals, labl, kamer, type, glyphon, glyphoff;
};

// Every live record, read without moving the table's cursor.
QList<GrafRec> readRecords(TTable* t);
// The live records of one room, in table order.
QList<GrafRec> roomRecords(TTable* t, const QString& kamer);
// What a shown button needs to follow the bus: its record, name and state.
struct GrafState {
    int recno = 0;
    QString naam;
    int onoff = 0;
};
// The states of one room's records, in table order (cheaper than roomRecords).
QList<GrafState> roomStates(TTable* t, const QString& kamer);
// The same for several rooms in one walk of the table: one list per room, in the given order.
QList<QList<GrafState>> roomStates(TTable* t, const QStringList& kamers);

// The record of that name in that room; recno 0 when there is none.
GrafRec findRecord(TTable* t, const QString& naam, const QString& kamer);

// A button name for group/address in a room: "x" + g + a, or "x" + k + "_" + g + a where k is the
// number of records of that address in the room, raised until the name is free in the room.
QString newButtonName(const QList<GrafRec>& roomRecs, const QString& groep, const QString& adres);

// ---- telegrams ----------------------------------------------------------------------------------

struct Press {
    QString fct, adres, groep, val, vals;
};

// The telegrams of a press; an empty list for a function that sends nothing. Returns false with a
// Dutch message in *error when a number is missing or out of range (nothing is to be sent).
bool pressTelegrams(const Press& p, QList<QByteArray>* out, QString* error);
// The stop telegrams of a dimmer button on release.
QList<QByteArray> releaseTelegrams(const QString& typ, const QString& adres, const QString& groep);

// ---- dimmer buttons ------------------------------------------------------------------------------

bool isDimmerVersion(const QString& versie);
// Position of the n-th (0-based) dimmer button on a drawing `drawWidth` wide.
void dimmerPosition(int n, int drawWidth, int* x, int* y);

// ---- PC touch panel layout ----------------------------------------------------------------------

struct PanelSizes {
    int navw = 50, navh = 50, stuurw = 50, stuurh = 50;
};
struct Place {
    int left = 0, top = 0;
    bool operator==(const Place&) const = default;
};
// Navigation buttons for `count` rooms in a window `height` high; *controlStart gets where the
// control buttons begin.
QList<Place> navPlaces(int count, const PanelSizes& s, int height, int* controlStart);
QList<Place> controlPlaces(int count, const PanelSizes& s, int width, int controlStart);

} // namespace graf
} // namespace vtl
