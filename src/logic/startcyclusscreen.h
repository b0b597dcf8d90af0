#pragma once
#include "core/vtlform.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vtl {

// "Kies het Startadres van de Cyclus": the start line of a relay module's cycle: its start
// address and whether the cycle runs once or repeats.
class Tstartcyclusscreen : public VtlForm {
    Q_OBJECT
public:
    explicit Tstartcyclusscreen(QWidget* parent = nullptr);

    QLineEdit* kiescyclusadres;
    QRadioButton *enkel_cyclus, *continu_cyclus;
    QPushButton* verlaten;

    // The window works on the start line the logic window's table stands on when it is opened;
    // callers bind it before they show the window.
    void bindCurrentLine();
    int boundLine() const { return recno_; }

    void kiescyclusadresChange();
    void verlatenClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int recno_ = 0;
};

} // namespace vtl
