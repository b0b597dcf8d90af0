#pragma once
#include "core/vtlform.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vtl {

// "Sorteer uitgangen database": rewrites outputs.dbf group by group in a chosen order of groups.
class Tdb_sort : public VtlForm {
    Q_OBJECT
public:
    explicit Tdb_sort(QWidget* parent = nullptr);

    QLabel* Label1;
    std::array<QLineEdit*, 16> g{};   // g0 .. g15: the group in place k
    QLineEdit *g0, *g1, *g2, *g3, *g4, *g5, *g6, *g7, *g8, *g9, *g10, *g11, *g12, *g13, *g14, *g15;
    QGroupBox* sortbox;               // "Sorteren beginnen bij:"
    QPushButton *sb0, *sb1, *sb2;
    QLabel* Label2;
    QPushButton* sorteren;            // "Start sorteren"
    QProgressBar* wachten;
    QPlainTextEdit* Memo1;

    void FormActivate() override;     // closes the address database window
    void sb0Click() { fill(0); }
    void sb1Click() { fill(1); }
    void sb2Click() { fill(2); }
    void sorterenClick();

private:
    void fill(int start);
    void finish(bool sorted);
};

} // namespace vtl
