#pragma once
#include "core/vtlform.h"

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace vtl {

// "Snel invoeren reeks in cyclus": fills a cycle's step lines one click per line from a list
// of relay modules, help addresses and dimmers.
class Tkies_lijst : public VtlForm {
    Q_OBJECT
public:
    explicit Tkies_lijst(QWidget* parent = nullptr);

    QListWidget* uitgangenlijst;
    QGroupBox* GroupBox1;
    QGroupBox* fct;                        // "Functie"
    QRadioButton *setfct, *resetfct, *togglefct;
    QPushButton *tijddata, *legelijn, *tdisp, *mdisp, *wislijn, *Button1;

    // The caller code: 1 writes into the logic window's current line ("Serie invullen").
    int kiescode = 0;

    void FormActivate() override;
    void FormShow();
    void uitgangenlijstClick(int row);
    void tijddataClick();
    void legelijnClick();
    void tdispClick();
    void mdispClick();
    void wislijnClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace vtl
