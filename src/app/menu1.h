// Tmenu1: the menu bar, a strip along the screen with a start button that brings up the main
// window's start menu and the current hint text.
#pragma once
#include "app/vtlform.h"

#include <QColor>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace vtl {

class Tmenu1 : public VtlForm {
    Q_OBJECT
public:
    explicit Tmenu1(QWidget* parent = nullptr);

    QToolButton* start;          // hint "Zoek een venster"
    QLabel* Label1;              // the hint text
    QMenu* PopupMenu1;
    QAction *mo, *mb;            // "Menubalk onder" / "Menubalk boven"

    QColor achtergrondKleur() const { return background_; }
    QColor tekstKleur() const { return text_; }
    QColor actiefKleur() const { return active_; }

    void FormActivate() override;  // the bar's side from vtl.ini (graphscreens, pos)
    void moClick();
    void mbClick();
    void startClick();           // shows the main window's start menu

private:
    QColor background_ = Qt::black;
    QColor text_ = Qt::white;
    QColor active_ = QColor(0, 255, 255);
};

} // namespace vtl
