// The graphic editor of a relay module's AND or OR function: one implementation, the two windows
// Tand_blok ("AND") and Tor_blok ("or_blok") differ only by their GateLayout. The function lives in
// seven lines of the host's relay block in outlogic.dbf; the editor loads them, writes them back
// after every row passed its checks, programs them through the logic window and reboots the
// module. A status question asks the module which inputs are on.
#pragma once
#include "core/vtlform.h"
#include "logic/gate_rows.h"

#include <QList>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vtl {

class GateEditor : public VtlForm {
    Q_OBJECT
public:
    GateEditor(const logic::GateLayout& layout, QWidget* parent = nullptr);
    ~GateEditor() override;

    const logic::GateLayout& gateLayout() const { return layout_; }

    // ---- function chooser and the loaded function's host ------------------------------------
    QComboBox* kiesfct;
    QLabel* zoeklabel;                      // zoekand / zoekor: the host's module name
    QLabel *zoekadres, *zoekgroep;
    QLabel* Image1;                         // the gate; a click asks the status
    QCheckBox* vraag;                       // a status question is outstanding
    QLineEdit* info;                        // the last status value
    QProgressBar* bezig;
    QLabel *Twaar, *Tonwaar;

    // ---- rows: 0..4 inputs, 5 true output, 6 false output --------------------------------------
    std::array<QLineEdit*, 7> naamEdit{};   // ingang1..ingang5, waar, onwaar
    std::array<QLineEdit*, 7> groepEdit{};  // i1g..i5g, wg, og
    std::array<QLineEdit*, 7> adresEdit{};  // i1a..i5a, wa, oa
    std::array<QCheckBox*, 7> actBox{};     // i1act..i5act, uwact, uoact
    std::array<QLabel*, 7> actief{};        // edit1..edit7 ("Actief")
    std::array<QPushButton*, 5> setButton{}, resetButton{};   // i1set.., i1reset..
    std::array<QFrame*, 7> panel{};         // Panel1..Panel7 (AND only)
    QComboBox *functwaar, *functonwaar;
    QLineEdit *ingang1, *ingang2, *ingang3, *ingang4, *ingang5, *waar, *onwaar;
    QLineEdit *i1g, *i2g, *i3g, *i4g, *i5g, *wg, *og;
    QLineEdit *i1a, *i2a, *i3a, *i4a, *i5a, *wa, *oa;
    QCheckBox *i1act, *i2act, *i3act, *i4act, *i5act, *uwact, *uoact;
    QLabel *edit1, *edit2, *edit3, *edit4, *edit5, *edit6, *edit7;

    QPushButton *bewaren, *coldreset, *versie, *Commentaar;

    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Logischefunctiewissen1, *Help2;
    QMenu* PopupMenu1;
    QAction *Wijzigactieadres1, *Nieuwvrijhulpadresaanmaken1;

    int gekozenlijn = 0;                    // the row last clicked: 1..7, 0 none
    QTimer* vraagTimer;                     // ends an unanswered status question
    static constexpr int kAnswerMs = 3000;

    // ---- handlers ---------------------------------------------------------------------------
    void FormActivate() override;
    void laadadressenClick();
    void kiesfctChange();
    void loadLinesClick();                  // zoekandClick / zoekorClick
    void rowDblClick(int row);              // 0-based row
    void actClick(int row);                 // a tick box changed
    void bewarenClick();
    void Image1Click();
    void infoChange();
    void setClick(int input);               // 1..5
    void resetClick(int input);
    void coldresetClick();
    void versieClick();
    void CommentaarClick();
    void Logischefunctiewissen1Click();
    void Help2Click();
    void Wijzigactieadres1Click();
    void Nieuwvrijhulpadresaanmaken1Click();
    void vraagTimeout();

    void ingang1DblClick() { rowDblClick(0); }
    void ingang2DblClick() { rowDblClick(1); }
    void ingang3DblClick() { rowDblClick(2); }
    void ingang4DblClick() { rowDblClick(3); }
    void ingang5DblClick() { rowDblClick(4); }
    void waarDblClick() { rowDblClick(5); }
    void onwaarDblClick() { rowDblClick(6); }
    void i1setClick() { setClick(1); }
    void i2setClick() { setClick(2); }
    void i3setClick() { setClick(3); }
    void i4setClick() { setClick(4); }
    void i5setClick() { setClick(5); }
    void i1resetClick() { resetClick(1); }
    void i2resetClick() { resetClick(2); }
    void i3resetClick() { resetClick(3); }
    void i4resetClick() { resetClick(4); }
    void i5resetClick() { resetClick(5); }

    // The row as the window shows it (0-based).
    logic::GateRow row(int r) const;
    // The record numbers of the function's seven lines of the loaded host; empty when the host's
    // block does not hold them (a message says why when `tell`).
    std::vector<int> functionLines(bool tell);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void buildMenus();
    void bindRowSelection();
    void fillFunctionCombos();
    void showLabels(const logic::GateLabels& l);
    logic::GateLabels labels() const;
    void readLines(const std::vector<int>& lines);
    void markChooser(const QString& text);   // the chooser's current entry is the text shown
    GateEditor* twin() const;

    const logic::GateLayout& layout_;
    QList<QPair<QObject*, int>> clickRows_;   // controls whose click selects a row
};

} // namespace vtl
