#pragma once
#include "core/vtlform.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QAction;

namespace vtl {

// "Verwijder een module/adres": deletes one module or help address from every table, after
// clearing the lines of other modules that still target it.
class Tverwijderadres : public VtlForm {
    Q_OBJECT
public:
    explicit Tverwijderadres(QWidget* parent = nullptr);

    // The request.
    QString wisnaam;
    QString wisgroep;
    QString wisadres;
    QString wisversie;
    QString terugrecord;          // record of outputs.dbf the address database returns to; "0" = none
    bool wissenmodule = false;    // true while a deletion writes

    // Controls.
    QLineEdit *naam, *adres, *groep, *versie;
    QComboBox* nm1;
    QPushButton* ok;
    QProgressBar* bezig;
    QListWidget* ListBox1;
    QPushButton *zoekactieadres, *wissenactadres, *wissenmoduleKnop, *laadadressen;
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Help2;

    void FormCreate();
    void FormActivate() override;
    void laadadressenClick();
    void nm1Change();
    void okClick();
    // Counts the target lines, asks, clears and deletes; returns false when nothing was changed.
    bool zoekactieadresClick();
    void Help2Click();
    void Afsluiten1Click() { Close(); }

private:
    bool loading_ = false;
};

} // namespace vtl
