#pragma once
#include "app/graflogic.h"
#include "core/vtlform.h"

class QLineEdit;
class QComboBox;
class QSpinBox;
class QGroupBox;
class QPushButton;
class QMenu;
class QAction;
class QWidget;

namespace vtl {

class GrafKnop;

// "Vantrel PC Touchscreen": large buttons for the rooms of the overview and their buttons.
class TPCTouch : public VtlForm {
    Q_OBJECT
public:
    explicit TPCTouch(QWidget* parent = nullptr);

    QLineEdit* aanpassen;   // the chosen room
    QLineEdit *inaam, *iadres, *igroep, *typ, *fct, *val, *vals;   // hidden: the last button under the finger
    QWidget *navigatie, *sturing;   // the containers of the navigation and control buttons
    QGroupBox* Scherminstellingen;   // "Scherminstellingen"
    QSpinBox *nw, *nh, *sw, *sh;
    QPushButton *bewinst, *BitBtn1, *zetnav, *zetstuur;
    QMenu* Instellingen;
    QAction *Scherminstellingen1, *N1, *Aflsuiten1;

    graf::PanelSizes sizes;
    int controlStart = 121;

    void FormActivate() override;
    void FormClose() override;
    void zetnavClick();
    void navbutClick(QPushButton* b);
    void zetstuurClick();
    // The chosen room's buttons follow these records: states set in place, or the buttons
    // built again when the room's records changed.
    void followRoom(const QList<graf::GrafState>& states);
    void Button1MouseMove(QPushButton* b);
    void Button1MouseDown(QPushButton* b);
    void Button1MouseUp(QPushButton* b);
    void Scherminstellingen1Click();
    void BitBtn1Click() { Scherminstellingen1Click(); }
    void bewinstClick();
    void N1Click();
    void Aflsuiten1Click();

    QList<QPushButton*> navButtons() const;
    QList<GrafKnop*> controlButtons() const;
    QString projSett() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void clearContainer(QWidget* c);
    bool held() const;
    QList<int> shownRecNos_;
    QString shownRoom_;
    bool pressSent_ = false;
    bool activated_ = false;   // the sizes are read: the buttons follow the window's size
    QSize laidOutFor_;         // the window's size the buttons were placed for
};

} // namespace vtl
