// Tklok_disp: "Klokdisplay instellingen", the 34 registers of the project's clock displays in
// klokdisp.dbf. Registers are edited in the grid and programmed one by one or per display; the
// display's clock is written and started; the current register's target can be tested. Every
// telegram is built and checked before the first one goes out.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "displays/klok_words.h"

#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

namespace vtl {

class TableModel;

class Tklok_disp : public VtlForm {
    Q_OBJECT
public:
    explicit Tklok_disp(QWidget* parent = nullptr);
    TTable* Table1;  // "klokdisp.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    QComboBox* zoekklok;
    QListWidget* fctkeuze;
    QLineEdit* Zoekversie;
    QGroupBox* GroupBox1;   // "Klokinstellingen"
    QLineEdit *sec1, *min1, *uur1, *dag1, *datum1, *maand1, *jaar1;
    QPushButton *Zet_klok, *Prog_klok, *tijd_en_datum;
    QPushButton *prog_actie, *prog_mod, *wislijn;
    QPushButton *vptoggle, *vpset, *vpreset, *versie, *koudereset, *esc;

    QMenuBar* MainMenu1;
    QAction *Opslaan1, *Afsluiten1, *Wijzigprint1, *aanmaken, *Wissenadres1, *Wisrecord, *Zoekadres1,
        *Programmeeropties1, *Help2;
    QMenu* PopupMenu1;
    QAction *wijzigen, *Nieuwadresaanmaken1, *Nieuwhulpadresaanmaken1, *wissen, *Zoekadres2;

    void FormActivate() override;
    void FormClose() override;
    void zoekklokChange();
    void zoekversieClick();
    void ZoekversieChange();
    void DBGrid1DblClick();
    void fctkeuzeClick();
    void escClick();
    int fctcontrolClick();
    void prog_actieClick();
    void prog_modClick();
    void Prog_klokClick();
    static int cal_bcdClick(int v) { return klok::bcd(v); }
    void Zet_klokClick();
    void tijd_en_datumClick();
    void vptoggleClick();
    void vpsetClick();
    void vpresetClick();
    void versieClick();
    void koudeResetClick();
    void wislijnClick();
    void WisrecordClick();
    void veeglnunsafeClick();
    void wijzigenClick();
    void wissenClick();
    void aanmakenClick();
    void Nieuwhulpadresaanmaken1Click();
    void Zoekadres1Click();
    void Programmeeropties1Click();
    void Opslaan1Click();
    void Afsluiten1Click() { Close(); }
    void Help2Click();

    // The current record as a register; nullopt when the table has none.
    std::optional<klok::Register> currentRegister();

private:
    void build();
    void post();
    void sendWords(int adres, int groep, const QList<klok::Word>& words);
    bool target(int* a, int* g);
    void testTarget(int function);
};

} // namespace vtl
