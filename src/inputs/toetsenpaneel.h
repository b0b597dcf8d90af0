// TToetsenpaneel ("Toetsenpaneel"): the key lines of the keypad panels in toets.dbf: editing,
// testing and programming a line or a whole keypad. Table1 is the one component on toets.dbf.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

namespace vtl {

class TableModel;

class TToetsenpaneel : public VtlForm {
    Q_OBJECT
public:
    explicit TToetsenpaneel(QWidget* parent = nullptr);
    TTable* Table1;  // "toets.dbf"

    enum Column {
        ColPrintnumme, ColNaammodule, ColNaamkontak, ColSchakelaar, ColRegister, ColGroep, ColAdres, ColUitgang,
        ColFunctie, ColFlank, ColInOut, ColAanAf
    };

    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
    QComboBox* zoekprint;
    QListWidget *fctkeuze, *uitgangfct;
    QPushButton *Zenden, *Prog_reg, *Prog_schak, *functie, *ESCAPEknop, *wislijn, *vorig_schak, *Volg_schakelaar,
        *Vorig_mod, *Volg_module;
    QMenuBar* MainMenu1;
    QMenu *Bestand, *Opties;
    QAction *Afsluiten1, *Wislijn1;

    void FormActivate() override;
    void FormClose() override;
    void zoekprintChange();
    void DBGrid1DblClick(int column);
    void fctkeuzeClick();
    void uitgangfctClick();
    void functieClick();
    void ESCAPEknopClick();
    void Prog_regClick();
    void Prog_schakClick();
    void ZendenClick();
    void SpeedButton1Click();   // "Wis"
    void veeglijnClick();
    void vorig_schakClick();
    void Volg_schakelaarClick();
    void Vorig_modClick();
    void Volg_moduleClick();
    void Afsluiten1Click() { Close(); }

private:
    bool tableReady();
    void syncGrid(bool toTop = false);
    // Scrolls the grid so that the current line shows with the lines of its keypad that follow.
    void showWithFollowing();
    int fctkeuzeRecord_ = 0, uitgangfctRecord_ = 0;
};

} // namespace vtl
