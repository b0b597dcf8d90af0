// TCyclus_info ("Cyclus_info"): edits a "Data" line of outlogic.dbf in place: an internal wait
// time of the module or a data value it sends (or hands the line to the timer dialog). OK writes
// the line loaded when the window was shown and moves the table one line on.
#pragma once
#include "core/vtlform.h"

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vtl {

class TCyclus_info : public VtlForm {
    Q_OBJECT
public:
    explicit TCyclus_info(QWidget* parent = nullptr);

    QGroupBox *GroupBox1, *GroupBox2;
    QLineEdit *Waarde_veld, *Waarde_adres;
    QCheckBox *intern, *extern_, *extern_tijd;
    std::array<QRadioButton*, 8> groep{};      // groep_0 .. groep_7
    QRadioButton *sec, *min;
    QPushButton* ok;
    QMenuBar* MainMenu1;
    QMenu* Help1;                               // hidden
    QAction* Help2;

    int regel = 0;                              // record number of the line loaded at activation

    void FormActivate() override;
    void internClick();
    void externClick();
    void extern_tijdClick();
    void Waarde_veldDblClick();
    void OKClick();
    void Help2Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setInternMode(bool on);
};

} // namespace vtl
