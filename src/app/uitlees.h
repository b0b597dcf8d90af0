// Tuitlees: "Uitlezen van modules". Scans a group for modules, asks a module its version,
// recognises its type and reads its memory back. The receive decoder hands it the answers.
#pragma once
#include "core/vtlform.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vtl {

class Tuitlees : public VtlForm {
    Q_OBJECT
public:
    explicit Tuitlees(QWidget* parent = nullptr);

    // State (all 0 at start).
    int scanloopt = 0;        // a module scan collects answers
    int versievraag = 0;      // a version query waits for its answer
    int versietikken = 0;     // ticks since the version query was sent
    int eepromlezen = 0;      // a memory read-out collects values
    int eepromlengte = 0;     // read-out length of the recognised type, kept between read-outs

    QComboBox* Groepselectie;
    QPushButton* Opvragenmodules;   // "Check hardware modules"
    QListWidget* modulelijst;
    QListWidget *adresh, *groeph, *functieh;   // hidden, parallel to modulelijst
    QLineEdit *softad, *softgr;
    QListWidget *adresb, *groepb, *naamb;
    QLineEdit* versiemodule;
    QLabel* typemodule;
    QListWidget* eepromdata;        // hidden
    QListWidget *parambox, *Databox;
    QLineEdit* sectimer;
    QProgressBar* bezig;
    QTimer* Timer1;
    QGroupBox *vraagmodules, *zoekmodules, *leesmodules;
    QPushButton *zoekmodule, *checksoft, *versiecheck, *nietherkend, *leesmoduit, *vertaaldata,
        *geeffunctie;

    void GroepselectieChange();
    void OpvragenmodulesClick();
    void modulelijstClick();
    void zoekmoduleClick();
    void checksoftClick();
    void versiecheckClick();
    void versiemoduleChange();
    void nietherkendClick();
    void leesmoduitClick();
    void vertaaldataClick();
    void Timer1Timer();
    void geeffunctieClick() {}
    void Afsluiten1Click() { Close(); }

    // The receive decoder's routes for this window.
    void scanAnswer(const QString& functionName, int group, const QString& addressText);
    void versionAnswer(int group, const QString& addressText);
    void eepromValue(const QString& addressText);

    int scanGroup() const { return scanGroup_; }

private:
    // softad and softgr as a module address; false (after a message) when out of range.
    bool moduleInHand(int* address, int* group);
    void send(int first, int firstFg, int second, int secondFg);
    int scanGroup_ = 0;
    int scanTicks_ = 0;
    int readTicksLeft_ = 0;
};

} // namespace vtl
