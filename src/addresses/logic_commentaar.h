#pragma once
#include "core/vtlform.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace vtl {

// "Commentaar Logische Functies": a describing text for a relay module's AND, OR or cycle,
// kept in the module's row of outputs.dbf.
class Tlogic_commentaar : public VtlForm {
    Q_OBJECT
public:
    explicit Tlogic_commentaar(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;     // "Geef een omschrijving voor de geselecteerde functie"
    QLabel *and_veld, *or_veld, *cyclus_veld;
    QLineEdit *and_comment, *or_comment, *cyclus_comment;
    QPushButton* bewaren;     // "Bewaren"
    QMenuBar* MainMenu1;
    QMenu* Bestand;
    QAction* Afsluiten1;      // no action

    enum Function { And, Or, Cyclus };
    // Sets the window up for one function of the module row that Tconf_lamp.Table1 stands on
    // now: that function's edit visible, the others hidden. The row is remembered.
    void setUp(Function f);

    void FormActivate() override;   // the three edits from the module row
    void bewarenClick();

private:
    // The remembered module row when it still holds the same module; 0 otherwise.
    int boundRow() const;
    int recno_ = 0;
    QString naam_, groep_, adres_;
};

} // namespace vtl
