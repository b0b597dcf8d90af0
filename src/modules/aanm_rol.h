#pragma once
#include "core/vtlform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vtl {

class UpDown;

// "Aanmaken rolluik": two relay modules created together as a roller-blind or curtain pair, each
// naming the other as its partner.
class Taanm_rol : public VtlForm {
    Q_OBJECT
public:
    explicit Taanm_rol(QWidget* parent = nullptr);

    QComboBox* Groep;
    QLineEdit* loc_naam;
    QCheckBox *open, *dicht;
    QLineEdit *naam1, *gr1, *ad1, *naam2, *gr2, *ad2;
    UpDown* UpDown1;   // arrows on ad1: 1 to 219 in steps of 2
    QComboBox *vb1, *vb2;
    QPushButton* ok;
    QLineEdit *pnum_tegroot, *pgroep_tegroot;
    QProgressBar* waiting;

    void FormActivate() override;
    void GroepChange();
    void gr1Change();
    void ad1Change();
    void openClick();
    void dichtClick();
    void okClick();

private:
    void names();
    // A refused number: the dialog red, its note shown and its field yellow; nullptr: the plain
    // colours again, no note.
    void showRefusal(QLineEdit* note, QLineEdit* field);
    bool placeFree(int adres, int groep, QLineEdit* naam);
    bool writeModule(const QString& naam, int groep, int adres, const QString& versie, int partnerAdres, int partnerGroep);
};

} // namespace vtl
