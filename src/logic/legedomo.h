#pragma once
#include "core/vtlform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;

namespace vtl {

// "legedomo": the wizard that claims a free memory place of a relay module for an AND, OR or
// cycle function: choose the module, choose the use, write the comment, send the parameters.
class Tlegedomo : public VtlForm {
    Q_OBJECT
public:
    explicit Tlegedomo(QWidget* parent = nullptr);
    ~Tlegedomo() override;

    QComboBox* zoeklege;
    QLabel* aantal;
    QLabel *stap1, *stap2, *stap3, *stap4, *stap5;
    QLabel *naammodule, *naamkontak, *groep, *adres, *versie;
    QGroupBox* GroupBox2;
    QCheckBox *cor, *cand, *ccyc, *cinp;
    QPushButton *annuleren, *commentaarlijn, *zenden, *SpeedButton1;
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Help1;

    // "name   g,a": the list entry of a module.
    static QString entry(const QString& naam, const QString& groep, const QString& adres);

    void FormActivate() override;
    void zoeklegeChange();
    void corClick();
    void candClick();
    void ccycClick();
    void commentaarlijnClick();
    void zendenClick();
    void annulerenClick();
    void SpeedButton1Click();
    void Help1Click();

    // The outputs.dbf row the wizard works on; 0 when none is chosen or it no longer holds the
    // chosen module (a message says so when `tell`).
    int boundRow(bool tell) const;

private:
    void useClick(QCheckBox* box, int andFlag, int orFlag, int cycFlag);
    void setUseBoxes(QCheckBox* on);

    int recno_ = 0;
    QString naam_, groep_, adres_;
};

} // namespace vtl
