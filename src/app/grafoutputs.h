#pragma once
#include "app/graflogic.h"
#include "core/vtlform.h"
#include "dbf/table.h"

#include <QPointer>
#include <QPushButton>

class QTableView;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;
class QLineEdit;
class QComboBox;
class QCheckBox;
class QRadioButton;
class QMenu;
class QAction;
class QToolButton;
class QGroupBox;
class QWidget;

namespace vtl {

class TableModel;

// An operating button of the overview or the PC touch panel: hover, press (any mouse button or a
// tap) and release reach its owner's handlers; the release reaches it even off the button.
class GrafKnop : public QPushButton {
    Q_OBJECT
public:
    explicit GrafKnop(const QString& caption, QWidget* parent);
    std::function<void(GrafKnop*)> onMove, onDown, onUp;
    bool held = false;
    int recno = 0;   // its grafout.dbf record (the panel's buttons)
    void setState(int onoff);
    // The label that carries the caption beside the button (a record with lablz 1): the state
    // shows on it as on the button's own caption.
    void setCaptionLabel(QLabel* label);
protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
private:
    void showState();
    int shownState_ = -1;   // the state last shown; -1 before the first
    QPointer<QLabel> captionLabel_;
};

// A button's telegrams, one after another through the main window's send buffer.
void sendButtonTelegrams(const QList<QByteArray>& telegrams);

// The drawing: a 753 x 601 picture holding the buttons of the shown room.
class GrafTekening : public QWidget {
    Q_OBJECT
public:
    explicit GrafTekening(QWidget* parent);
    QImage image;
    std::function<void(int, int)> onMove;
    std::function<void(QPoint)> onMenu;
    // The point the pop-up menu opens at from the keyboard: the centre of the button that has the
    // focus, else the pointer's last place on the drawing, else the drawing's centre.
    QPoint currentPoint() const;
    // Opens the pop-up menu at the current point, as a right click there does (Menu key, Shift+F10).
    void menuAtCurrentPoint();
protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
private:
    QPoint pointer_{-1, -1};
};

// "Vantrel Grafisch overzicht van de installatie"
class Tgrafoutputs : public VtlForm {
    Q_OBJECT
    Q_PROPERTY(QString klikx MEMBER klikx)
    Q_PROPERTY(QString kliky MEMBER kliky)
public:
    explicit Tgrafoutputs(QWidget* parent = nullptr);
    static constexpr int kDrawLeft = 216, kDrawWidth = 753, kDrawHeight = 601;

    TTable* Table1;  // "grafout.dbf"
    TTable* Table2;  // "graftree.dbf"
    QTableView* DBGrid1 = nullptr;   // over grafout.dbf
    QTableView* DBGrid2 = nullptr;   // over graftree.dbf
    QTimer* Timer1 = nullptr;   // 50 ms: releases the TCP receive gate
    int verversen = 0;          // 1: a Set or Reset arrived, refresh once
    QString klikx, kliky;       // where the installer last asked for a new button

    // Controls.
    QWidget* Panel1;                 // logo panel shown under the supervision lock
    QTreeWidget* TreeView1;
    GrafTekening* maakscherm = nullptr;   // the drawing of the shown room
    QLineEdit *xpos, *ypos, *igroep, *iadres, *inaam, *ikamer, *Typ, *afbeelding, *itid, *aanpassen;
    QComboBox *fct, *val, *vals;
    QLineEdit *verdiep, *kamer, *aanpassentekst;   // the input boxes "Tekst verdiep/kamer/aanpassen"
    QLabel *verdieplabel, *kamerlabel, *aanpassenlabel;
    QPushButton *verdiepok, *verdiepesc, *kamerok, *kameresc, *aanpassenok, *aanpassenesc;
    QPushButton *wissenboxen, *refresh, *wisicon, *zeticon;
    QToolButton *zoekimage, *statuslijst;
    QCheckBox* change;
    QRadioButton *verwijderknop, *functie, *positie;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Toevoegenverdiep1, *Toevoegenkamer1, *Aanpassen1, *verwijderen, *Krimpen1, *Rekken1, *Load, *Save,
        *Tekeningladen1;
    QAction *Aanmaken1, *Wijzigpositie1, *AanmakenDimmeradressen1;
    QAction *dbopen, *dbclose, *Treeopenen1, *Treesluiten1, *Editoropenen1, *Help2, *Sluiten1;
    QGroupBox* dimbox;   // "Maak alle dimmeradressen van de groep aan"
    QComboBox* dimselgroep;
    QPushButton *Button2, *BitBtn4;

    // Tree, drawings, window.
    void FormActivate() override;
    void FormClose() override;
    void TreeView1Click();
    void TreeView1DragDrop(QTreeWidgetItem* dragged, QPoint pos);
    void Toevoegenverdiep1Click();
    void Toevoegenkamer1Click();
    void Aanpassen1Click();
    void verwijderenClick();
    void Krimpen1Click();
    void Rekken1Click();
    void LoadClick();
    void SaveClick();
    void Tekeningladen1Click();
    void zoekimageClick() { Tekeningladen1Click(); }
    void verdiepokClick();
    void kamerokClick();
    void aanpassenokClick();
    void verdiepescClick();
    void kamerescClick();
    void aanpassenescClick();
    void wissenboxenClick();
    void maakschermMouseMove(int x, int y);
    void Image1MouseMove(int x, int y) { maakschermMouseMove(x, y); }
    void statuslijstClick();
    void dbopenClick();
    void dbcloseClick();
    void Treeopenen1Click();
    void Treesluiten1Click();
    void Editoropenen1Click();
    void Help2Click();
    void Sluiten1Click();
    void refreshClick();
    void Timer1Timer();

    // Buttons.
    void zeticonClick();
    void welkeMouseMove(QPushButton* b);
    void zendMouseDown(QPushButton* b);
    void zendstopMouseUp(QPushButton* b);
    void changeClick();
    void verwijderknopClick();
    void functieClick();
    void positieClick();
    void fctChange();
    void Aanmaken1Click();
    void Wijzigpositie1Click();
    void AanmakenDimmeradressen1Click();
    void BitBtn4Click();
    void Button2Click();
    void wisiconClick();
    void maakschermClick();

    // Fills the button editor for a change of the named button of a room.
    void fillEditor(const QString& naam, const QString& room, bool position);

    // The shown buttons, by name.
    QList<GrafKnop*> knoppen() const;
    GrafKnop* knop(const QString& naam) const;
    QString treeFile() const;
    QString programPicture(const QString& name) const;   // program folder picture\graf\<name>
    static QImage loadDrawing(const QString& path);       // scaled to the drawing; null when unusable

private:
    QList<graf::TreeLine> treeLines() const;
    void setTreeLines(const QList<graf::TreeLine>& lines);
    bool addNode(const QString& text, QTreeWidgetItem* parent);
    void showPicture(const QString& path);
    void hideBox(int which);
    void applyLock();
    bool supervision() const;
    bool held() const;
    QList<int> shownRecNos_;
    bool pressSent_ = false;
    QString shownRoom_;
    TableModel* gridModel = nullptr;
    TableModel* treeModel = nullptr;
};

} // namespace vtl
