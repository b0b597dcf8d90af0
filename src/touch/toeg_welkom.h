// Ttoeg_welkom, "Touchscreen tekstschermen": the sixteen lines of one text screen of a touch
// screen, stored in the current row of graf_touch.dbf (shared with the designer) and written
// into the module line by line.
#pragma once
#include "core/vtlform.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vtl {

class TTable;

class Ttoeg_welkom : public VtlForm {
    Q_OBJECT
public:
    explicit Ttoeg_welkom(QWidget* parent = nullptr);
    ~Ttoeg_welkom() override;

    QComboBox* zoekprint;
    QLineEdit *grnr, *adnr, *schermnr, *dataadr, *datagr;
    QPushButton *plus1, *min1, *bewaren, *proglijn, *progscherm, *test, *opvrversie, *opvrkoudereset, *laadtekst;
    QGroupBox *GroupBoxTest, *GroupBoxExtra;
    QPushButton *klokacties, *knopscherm, *tekstscherm;   // no action here
    std::array<QLineEdit*, 17> lijn{};     // lijn1 .. lijn16 (index 1..16)
    std::array<QLabel*, 17> Label{};       // Label3 .. Label18 beside lines 1..16 (index = line)
    QProgressBar* waiting;

    int huidigelijn = 1;                   // the current line, 0 when none

    void FormActivate() override;
    void lijnChange(int k);                // lijn1Change .. lijn16Change
    void lijnEnter(int k);                 // lijn1Enter .. lijn16Enter
    void lijnClick(int k);                 // lijn1Click .. lijn16Click
    void LabelClick(int k);                // Label3Click .. Label18Click (line k = label number - 2)
    void bewarenClick();
    void proglijnClick();
    void progschermClick();
    void plus1Click();
    void min1Click();
    void schermnrChange();
    void laadtekstClick();
    void testClick();
    void opvrversieClick();
    void opvrkouderesetClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TTable* graf() const;
    bool rowIsMine(QString* why) const;
    void storeLine(int k);
    bool sendCommand(int code, int commandGroup, bool clearMonitor);
    bool checking_ = false;
};

} // namespace vtl
