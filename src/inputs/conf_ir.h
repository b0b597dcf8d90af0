// TConf_ir ("IR Adressen"): the lines of the infrared receivers in rc5.dbf. Each of a receiver's
// 63 channels has a press line (KanNr 3..65) and a release line (KanNr 67..129, 63 rows on).
// The window edits them, tests their targets, writes them into the receiver and sends it its
// module commands. Table1 is the one component on rc5.dbf for the whole program.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace vtl {

class TableModel;

namespace ir {
struct IrLine;
}

class TConf_ir : public VtlForm {
    Q_OBJECT
    // The channel a pair preset or a press-and-release programming started on; the picker's
    // IR switch walks back to it.
    Q_PROPERTY(int startkanaal MEMBER startkanaal)
public:
    explicit TConf_ir(QWidget* parent = nullptr);
    TTable* Table1;  // "rc5.dbf"

    // Grid columns.
    enum Column { ColPrintgroep, ColPrintnumme, ColNaammodule, ColNaamkontak, ColGroep, ColAdres, ColUitgang, ColFunctie };

    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;
    QComboBox* Zoek_ir = nullptr;      // the receivers ("Zoek Ir print")
    QListWidget* fct_box = nullptr;    // the sixteen function names, hidden until used
    QPushButton *indrukken, *loslaten, *prog_kan, *prog_kan_il, *Prog_mod, *P_K15, *versie, *koud_res, *esc;
    QGroupBox* voor_prog_box;
    QToolButton *vptoggle, *vpset, *vpreset, *vpsfeer, *SpeedButton1, *vpschak, *vptimer, *vpdim, *vppct, *vprol,
        *rolgelijkop, *rolgelijkaf, *vpmdisp, *vptdisp, *leegmaken;
    QGroupBox* Test;
    QPushButton *tset, *treset, *ttoggle;

    QMenuBar* MainMenu1;
    QMenu *Bestand, *Sneltoetsen, *Parameters, *Helpmenu;
    QAction *Wijzigprintnummer1, *Wijzigactieadres1, *Verwijder1, *Afsluiten1, *Volg_mod, *Vorig_mod, *param1,
        *param2, *Help1;
    QMenu* PopupMenu1;
    QAction *wijzigactieadres, *Aanmaken1, *Vrijhulpadres1, *Zoekadres1, *wislijn;

    int huidigkanaal = 0;   // KanNr of the line last selected
    int startkanaal = 0;

    void FormActivate() override;
    void FormClose() override;
    void laadadressenClick();
    void Zoek_irChange();
    void Volg_modClick();
    void Vorig_modClick();
    void loslatenClick();
    void indrukkenClick();
    void laadlijnClick();

    void DBGrid1DblClick(int column);
    void fct_boxClick();
    void escClick();
    void vptoggleClick() { preset(QStringLiteral("Toggle"), 74, QStringLiteral("REL"), false); }
    void vpsetClick() { preset(QStringLiteral("Set"), 74, QStringLiteral("REL"), false); }
    void vpresetClick() { preset(QStringLiteral("Reset"), 74, QStringLiteral("REL"), false); }
    void vpsfeerClick() { preset(QStringLiteral("Analoog"), 74, QStringLiteral("SFEER"), false); }
    void SpeedButton1Click() { preset(QStringLiteral("Analoog"), 74, QStringLiteral("ANALOOG"), false); }
    void vpschakClick() { preset(QStringLiteral("Set"), 75, QStringLiteral("REL"), true); }
    void vpdimClick() { preset(QStringLiteral("Analoog"), 76, QStringLiteral("DIM"), true); }
    void vppctClick() { preset(QStringLiteral("Data"), 77, QStringLiteral("DIM"), true); }
    void vprolClick() { preset(QStringLiteral("Reset"), 78, QStringLiteral("REL"), true); }
    void rolgelijkopClick() { preset(QStringLiteral("Set"), 79, QStringLiteral("REL"), true); }
    void rolgelijkafClick() { preset(QStringLiteral("Reset"), 80, QStringLiteral("REL"), true); }
    void vpmdispClick() { preset(QStringLiteral("Data"), 81, QStringLiteral("MDISP"), true); }
    void vptdispClick() { preset(QStringLiteral("Data"), 82, QStringLiteral("TDISP"), true); }
    void vptimerClick();
    void leegmakenClick();

    // "Basis" .. "Program" to the function code x 16; 0 for any other text.
    static int fctprocedureClick(const QString& functie);
    void prog_kanClick();
    void prog_kan_ilClick();
    void Prog_modClick();
    void P_K15Click();
    void versieClick();
    void koud_resClick();
    void param1Click();
    void param2Click();
    void tsetClick() { targetTest(0x30); }
    void tresetClick() { targetTest(0x10); }
    void ttoggleClick() { targetTest(0x20); }

    void Wijzigprintnummer1Click();
    void Wijzigactieadres1Click();
    void Verwijder1Click();
    void Aanmaken1Click();
    void Vrijhulpadres1Click();
    void Zoekadres1Click();
    void Help1Click();
    void Afsluiten1Click() { Close(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool tableReady();
    void syncGrid();
    // Makes the line the current one and shows it with the lines of its receiver after it.
    void showReceiverFrom(int recno);
    void preset(const QString& functie, int code, const QString& soort, bool pair);
    std::optional<ir::IrLine> currentLine();
    void moduleCommand(int code);
    void targetTest(int function);
    void reprogRequest(const QString& naam, const QString& adres, const QString& groep);
    int fctBoxRecord_ = 0;
};

} // namespace vtl
