#pragma once
#include "core/vtlform.h"
#include "inputs/proinp_switch.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vtl {

// "2 Uitgangen samen bedienen": an unused switch switches two outputs with a help address.
// Writes the switch it was opened for (or, shown without one, the current switch).
class Toutput4_scr : public VtlForm {
    Q_OBJECT
public:
    explicit Toutput4_scr(QWidget* parent = nullptr);
    QLineEdit *start, *stad, *stgr;   // the help address to start from: name, address, group
    QLineEdit *domo1, *d1gr, *d1ad, *domo2, *d2gr, *d2ad;
    QPushButton *sturen, *verlaten, *aanmaken;

    void bindSwitch();
    void sturenClick();
    void verlatenClick() { Close(); }
    void aanmakenClick();
    void startDblClick();
    void domo1DblClick();
    void domo2DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    proinp::LinePlace place_;
};

} // namespace vtl
