#pragma once
#include "core/vtlform.h"

#include <QList>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace vtl {

// Where the re-address window returns after a change: the module's new name, address and group
// (plain decimal), the caller's record number, and whether it is the short step of the expert
// buttons that only send.
struct ReturnTarget {
    QString naam, adres, groep;
    int terugoffset = 0;
    bool shortStep = false;
};
// The return step of one caller tag (terugsoort).
struct ReturnStep {
    const char* tag;
    bool shortStep;                          // run too after "15-program1"/"15-program2"
    void (*run)(const ReturnTarget& to);     // nullptr: the caller needs no step
};
const QList<ReturnStep>& returnSteps();

// "Wijzige een module of een adres": a new name, version, address or group for one module or
// help address, on the bus and in every table.
class Treprog_output : public VtlForm {
    Q_OBJECT
public:
    explicit Treprog_output(QWidget* parent = nullptr);

    // The request.
    QString oudadres;
    QString oudgroep;
    QString oudenaam;
    QString oudeversie;
    QString terugsoort;
    int terugoffset = 0;
    int alleenreorg = 0;

    // Controls.
    QLineEdit *oud_adres, *Oud_groep, *new_adres, *New_groep, *omschrijving, *versieref, *Edit1;
    QComboBox* versie;
    QPushButton *reprog, *Reorg, *prog, *proginp, *prog_reorg, *proginp_reorg, *multiio, *kresetoud;
    QGroupBox* koppeling;
    QComboBox* dr2;
    QLineEdit *gr, *ad;
    QPushButton* koppel;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    QPushButton *FEV1, *HOL5T1, *GUX1, *joq, *codeklavier, *Oxl, *haz, *qyd, *ASND, *qorm, *trivomaxel, *dk;
    QLabel *Label1, *Label2, *Image;
    QCheckBox* standtek;
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *help1, *Helpversiekiezen1, *Expertmode;

    void FormActivate() override;
    void omschrijvingChange();
    void versieChange();
    void versierefChange();
    void oud_adresChange() { addressEdited(); }
    void Oud_groepChange() { addressEdited(); }
    void new_adresChange() { addressEdited(); }
    void New_groepChange() { addressEdited(); }

    void reprogClick();
    bool reorgClick();            // tables only; true when the change was made
    bool prog_reorgClick();
    bool proginp_reorgClick();
    bool progClick();
    bool proginpClick();
    void kresetoudClick();
    void multiioClick();
    void dr2Change();
    void koppelClick();

    void FEV1Click() { factory(5); }
    void HOL5T1Click() { factory(1); }
    void GUX1Click() { factory(3); }
    void joqClick() { factory(11); }
    void codeklavierClick() { factory(4); }
    void OxlClick() { factory(15); }
    void hazClick() { factory(44); }
    void qydClick() { factory(5); }
    void ASNDClick() { factory(25); }
    void qormClick() { factory(2); }
    void trivomaxelClick() { factory(1); }
    void dkClick() { factory(10); }
    void Label2Click();
    void ExpertmodeClick();
    void help1Click();
    void Helpversiekiezen1Click();
    void Afsluiten1Click() { Close(); }

private:
    struct Values {
        int oudAdres, oudGroep, newAdres, newGroep, high;
    };
    void addressEdited();
    void factory(int address);
    bool isVersionRow(const QString& v, std::initializer_list<std::pair<int, int>> rows) const;
    bool touchscreen() const;
    // Checks the typed values; shows the Dutch message and returns nothing when one is wrong.
    std::optional<Values> check(bool telegram, std::optional<int> high);
    // The whole change: checks, builds the converted copies, sends, swaps in, returns.
    bool carryOut(bool telegram, std::optional<int> high, bool inputPrint, bool reorganise);
    void send(const QList<QByteArray>& telegrams);
    void returnStep(bool shortStep);
    bool expert() const;
};

} // namespace vtl
