#pragma once
#include "moduledialogs/moduleframe.h"

#include <array>
#include <optional>
#include <vector>

class QToolButton;

namespace vtl {
class UpDown;

// "Dimmodule HOL5T": general settings, scene levels, scene action addresses and the relay
// control address of a HOL5T dimmer in its register block (cells 2-10), its parameter bits,
// the dimmer's tests and factory programming.
class THOL5T : public moduledialogs::ModuleFrame {
    Q_OBJECT
public:
    explicit THOL5T(QWidget* parent = nullptr);

    QString modelCode() const override { return QStringLiteral("HOL"); }
    QString tag() const override { return QStringLiteral("hol5t"); }
    int factoryAddress() const override { return 1; }
    QString helpPage() const override { return QStringLiteral("\\hol5t\\hol5t.htm"); }

    // ---- controls ----
    QLineEdit *adnr = nullptr, *grnr = nullptr, *versie = nullptr;   // the frame's tc_adr, tc_grp, tc_versie
    QGroupBox *GroupBox5 = nullptr, *GroupBox8 = nullptr, *GroupBox9 = nullptr, *GroupBox10 = nullptr,
              *relstuur = nullptr, *sfeerinstellingen = nullptr, *sfeeractieadressen = nullptr,
              *GroupBox13 = nullptr, *GroupBox6 = nullptr, *productiebox = nullptr;
    std::array<QCheckBox*, 9> param{};   // 1..8
    QCheckBox *param1 = nullptr, *param2 = nullptr, *param3 = nullptr, *param4 = nullptr, *param5 = nullptr,
              *param6 = nullptr, *param7 = nullptr, *param8 = nullptr;
    QPushButton* bewaarparameters = nullptr;
    QLineEdit *kdt = nullptr, *dsnel = nullptr, *recsnel = nullptr;
    QPushButton *Button2 = nullptr, *bewaaralginst = nullptr;   // "Standaard waardes"
    QLineEdit *reladr = nullptr, *relgrp = nullptr, *relnm = nullptr;
    QPushButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *bewaarrelstuur = nullptr;
    std::array<QLineEdit*, 9> sf{};       // 1..8: scene levels
    std::array<UpDown*, 10> updown{};     // 1..9: UpDown1..UpDown8 of the scenes, UpDown9 of rst
    UpDown *UpDown1 = nullptr, *UpDown2 = nullptr, *UpDown3 = nullptr, *UpDown4 = nullptr, *UpDown5 = nullptr,
           *UpDown6 = nullptr, *UpDown7 = nullptr, *UpDown8 = nullptr, *UpDown9 = nullptr;
    QPushButton* bewaarsfeerinst = nullptr;
    std::array<QPushButton*, 9> test{};   // 1..8: "Test Sfeer n"
    QPushButton *rec1 = nullptr, *rec8 = nullptr;
    QLineEdit *ad1 = nullptr, *gr1 = nullptr, *tekst1 = nullptr, *ad2 = nullptr, *gr2 = nullptr, *tekst2 = nullptr;
    QPushButton *vpset = nullptr, *vpreset = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr,
                *bewaaractieadr = nullptr;
    QPushButton* testdim = nullptr;       // "Dimmer": press and release
    QLineEdit* rst = nullptr;
    QPushButton* rechtstuur = nullptr;    // "Stuur"
    // Production levels: "Zend 15%" (Button1), 25, 50, 75, 100 (Button6), 0 (Button7). Button1 here
    // is the production button; the frame's factory button is Progalles.
    QPushButton *Button1 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr;
    QPushButton* Progalles = nullptr;     // "Fabrieksprogrammatie", hidden
    QToolButton* Image1 = nullptr;        // opens the help page
    QAction *Sferenmanueelinstellen1 = nullptr, *ProductieTestinstellingen1 = nullptr;

    // ---- handlers ----
    void laadadressenClick() override;    // versions beginning "ulo" or "HOL"
    Q_INVOKABLE void zoekprintChange();
    void bewaaralginstClick();
    void bewaarsfeerinstClick();
    void bewaaractieadrClick();
    void bewaarrelstuurClick();
    void bewaarparametersClick();
    void Button2Click();                  // "Standaard waardes"
    void tekst1DblClick();
    void tekst2DblClick();
    void relnmDblClick();
    void param2Click();
    void param5Click();
    void param6Click();
    void testdimMouseDown();
    void testdimMouseUp();
    void testClick(int n);                // test1Click .. test8Click
    void rec1Click();
    void rechtstuurClick();
    void productionClick(int percent);    // Button7, Button1, Button3 .. Button6: 0, 15, 25, 50, 75, 100
    void vpsetClick();
    void vpresetClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void ProgallesClick();
    void Fabrieksprogrammatie1Click();
    void ProductieTestinstellingen1Click();
    void Sferenmanueelinstellen1Click();
    void Image1Click() { Help2Click(); }

    void factoryProgramming() override { ProgallesClick(); }

    // The dim-speed question ("De aangegeven dimsnelheid ...").
    static QString dimSpeedQuestion();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // One register line a save writes: the cell at `offset` of the block; a value that is not
    // given keeps the record's own.
    struct Cell {
        int offset = 0;
        std::optional<int> actadres, actgroep;
        std::optional<QString> actuitgang;
    };
    struct PlannedCell {
        int recno = 0;
        Cell cell;
        QList<QByteArray> telegrams;
    };
    // The cells of each save, read from the edits and checked into `check`.
    std::vector<Cell> generalCells(moduledialogs::FieldCheck& check) const;
    std::vector<Cell> sceneCells(moduledialogs::FieldCheck& check) const;
    std::vector<Cell> actionCells(moduledialogs::FieldCheck& check) const;
    std::vector<Cell> relayCells(moduledialogs::FieldCheck& check) const;
    // Finds the block's records and builds every cell's telegrams; empty with the refusal shown
    // (the not-found warning or the range message) when one does not fit.
    std::optional<std::vector<PlannedCell>> plan(const moduledialogs::ModuleId& id, const std::vector<Cell>& cells);
    static void write(const std::vector<PlannedCell>& plan);
    static std::vector<int> records(const std::vector<PlannedCell>& plan);
    static QList<QByteArray> telegrams(const std::vector<PlannedCell>& plan);
    // One save: check, write, program.
    bool save(const std::vector<Cell>& cells, const moduledialogs::FieldCheck& check);
    // The parameter bits: param1..param6 in bits 0-5, bits 8-15 the module row's own.
    std::array<bool, 16> parameterBits(int row) const;
    // A test telegram [b1][b2] after checking the module (and the given values).
    void sendTest(const QList<QByteArray>& telegrams);
    void setGroups();
    void emptyCells();
    void markShown();
    void pickerRequest(int code);
    // A menu toggle: the action's check mark is the state; a trigger has already flipped it.
    void toggled(QAction* a, void (THOL5T::*fn)());
};

} // namespace vtl
