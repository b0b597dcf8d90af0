// Small routines the audio windows share: the address table, the walk that finds a module's
// row by name, number checks and a grid kept hidden while a walk runs over its table.
#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace vtl {
class TTable;
}

namespace vtl::audio {

TTable* outputsTable();
void ensureOpen(TTable* t);

// A whole number within lo..hi; nullopt otherwise.
std::optional<int> number(const QString& text, int lo, int hi);

// The last outputs.dbf row named `naam` (names compared exactly); the address database's grid
// stays hidden during the walk.
struct ModuleRow {
    QString versie, groep, adres;
};
std::optional<ModuleRow> lastRowNamed(const QString& naam);

// Keeps a grid hidden while a walk runs over its table.
class HiddenWhile {
public:
    explicit HiddenWhile(QWidget* w);
    ~HiddenWhile();
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    QWidget* w_;
};

} // namespace vtl::audio
