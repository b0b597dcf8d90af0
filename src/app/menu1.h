// Tmenu1: the menu bar, a strip along the screen with a start button that brings up the main
// window's start menu and the current hint text. Its pop-up menu sets its colours and side
// (vtl.ini, section graphscreens).
#pragma once
#include "core/vtlform.h"

#include <QColor>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace vtl {

class Tmenu1 : public VtlForm {
    Q_OBJECT
public:
    explicit Tmenu1(QWidget* parent = nullptr);

    QToolButton* start;          // hint "Zoek een venster"
    QLabel* Label1;              // the hint text
    QPushButton* zetkleur;       // hidden: applies the settings
    QMenu* PopupMenu1;
    QAction *ag1, *ag2, *ag3;    // "Achtergrondkleur menu Zwart" / "Blauw" / "Wit"
    QAction *te1, *te2, *te3;    // "Tekstkleur menu Zwart" / "Blauw" / "Wit"
    QAction *ac1, *ac2, *ac3;    // "Actief kleur menu Zwart" / "Wit" / "Blauw"
    QAction *mo, *mb;            // "Menubalk onder" / "Menubalk boven"

    QColor achtergrondKleur() const { return background_; }
    QColor tekstKleur() const { return text_; }
    QColor actiefKleur() const { return active_; }
    bool bovenaan() const { return top_; }

    void FormActivate() override;
    void ag1Click() { choose(Kind::Ag, 1); }
    void ag2Click() { choose(Kind::Ag, 2); }
    void ag3Click() { choose(Kind::Ag, 3); }
    void te1Click() { choose(Kind::Te, 1); }
    void te2Click() { choose(Kind::Te, 2); }
    void te3Click() { choose(Kind::Te, 3); }
    void ac1Click() { choose(Kind::Ac, 1); }
    void ac2Click() { choose(Kind::Ac, 2); }
    void ac3Click() { choose(Kind::Ac, 3); }
    void moClick() { choose(Kind::Pos, 0); }
    void mbClick() { choose(Kind::Pos, 1); }
    void zetkleurClick();
    void startClick();           // shows the main window's start menu

private:
    enum class Kind { Ag, Te, Ac, Pos };
    // Checks the item of `value`, unchecks the others of its group, stores and applies it.
    void choose(Kind kind, int value);
    void setValue(Kind kind, int value);   // the colour or side and the menu checks
    QColor background_ = Qt::black;
    QColor text_ = Qt::white;
    QColor active_ = QColor(0, 255, 255);
    bool top_ = false;
};

} // namespace vtl
