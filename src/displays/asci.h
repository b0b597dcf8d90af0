// Tasci: "asci tabel", the character table ascii.dbf of the program folder. As an on-screen
// keyboard it edits one regime name of the thermostat window (modes 3..7 = regime 1..5); as an
// editor it shows the table in its grid. The lookups themselves live in displays/charcodes.h.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vtl {

class TableModel;

class Tasci : public VtlForm {
    Q_OBJECT
public:
    explicit Tasci(QWidget* parent = nullptr);
    TTable* ascii;  // "ascii.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    // Keyboard mode: 3..7 while a regime name (1..5) is edited; set only by the regime text request.
    int ascicode = 0;

    // ---- keyboard -------------------------------------------------------------------------------
    std::array<QPushButton*, 26> letters{};      // A .. Z (object names "A" .. "Z")
    QPushButton *nul0, *een, *twee, *drie, *vier, *vijf, *zes, *zeven, *acht, *negen;
    QPushButton *komma, *punt, *deelteken, *gelijk, *shift, *shift2, *slash, *ster, *min, *plus, *punt2,
        *Button8, *space1, *backspace, *verlaten;
    QList<QPushButton*> inertKeys;               // arrows, "^", "$", "%", micro, enter, blanks
    // ---- text panel -------------------------------------------------------------------------------
    QFrame* scherm;
    QLineEdit* edit1;
    QLabel* lengte;
    QPushButton *zend, *wis;

    bool shiftOn() const { return shiftOn_; }

    void FormActivate() override;
    void FormClose() override;
    // Regime text request of the thermostat window: mode 2 + regime, the regime's text, modal.
    void regimeTextRequest(int regime, const QString& text);

    void letterClick(int i);                     // AClick .. ZClick
    void digitClick(int d);                      // nul0Click .. negenClick
    void captionClick(QPushButton* key);         // komma, punt, deelteken, gelijk
    void appendText(const QString& s);           // min, plus, slash, ster, punt2, space1
    void shiftClick();
    void backspaceClick();
    void wisClick();
    void zendClick();
    void verlatenClick();
    void Edit1Change();

private:
    bool typing() const { return request_ >= 3 && request_ <= 7; }
    void setShiftLook();
    bool shiftOn_ = true;
    int request_ = 0;                            // the mode of the open request; 0 = inert
};

} // namespace vtl
