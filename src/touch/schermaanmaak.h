// Tschermaanmaak, "Touchscreen": the touch-screen designer. One screen of one touch screen at a
// time, given by the current row of graf_touch.dbf (shared with the text-screen window and the
// table window): its picture, the transfer of that picture into the module, the module commands,
// and on four tab pages the settings of the touch screen's register block (start screens,
// waiting times, sixteen sensor fields) with positions picked on the screen image.
#pragma once
#include "core/vtlform.h"
#include "logic/programming_run.h"
#include "touch/touch_settings.h"

#include <QImage>
#include <QLabel>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace vtl {

class TTable;

// A picture area that reports the pointer and clicks in its own coordinates.
class PictureArea : public QLabel {
    Q_OBJECT
public:
    explicit PictureArea(QWidget* parent = nullptr);
    std::function<void(int x, int y)> onMove;
    std::function<void()> onClick;
protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class Tschermaanmaak : public VtlForm {
    Q_OBJECT
public:
    explicit Tschermaanmaak(QWidget* parent = nullptr);
    ~Tschermaanmaak() override;

    // ---- the screen shown ---------------------------------------------------------------------
    QComboBox* zoekprint;
    QLineEdit *grnr, *adnr, *versie, *schermnr, *bestand, *dataadr, *datagr;
    PictureArea* Image1;      // the picture of the screen shown
    PictureArea* Image2;      // the overlay that picks a text position
    QCheckBox* passend;       // "Passend in venster": the picture stretched to its frame
    QLineEdit *Edit1, *Xpos, *Ypos, *kleur, *tpos;
    QProgressBar* waiting;
    QPushButton *bewaren, *prog_scherm, *plus1, *min1, *SpeedButton1, *laadscherm, *zetscherm, *editor;
    // "Test de module", "Activeer scherm"
    QGroupBox *GroupBoxTest, *GroupBoxActiveer, *GroupBoxTxt, *GroupBoxGraf;
    QPushButton *opvrversie, *opvrkoudereset;
    std::array<QPushButton*, 9> txtKnop{};    // "Txt" 1..8 (index 1..8)
    std::array<QPushButton*, 17> grafKnop{};  // "Graf " 1..16 (index 1..16)
    // "Extra instellingen"
    QGroupBox* GroupBoxExtra;
    QPushButton *klokdbf, *knoppenscherm, *tekstscherm;
    // menus
    QMenuBar* MainMenu1;
    QAction *dbaseopenen, *Tekstschermenopenen1, *Afsluiten1, *wijzigen, *ouchscreenkopieren1, *Help2;

    // ---- settings (index 1..16 is the field number) -------------------------------------------
    QTabWidget* PageControl1;
    QComboBox *startgraf, *starttekst, *kortewacht, *langewacht;
    QCheckBox* klokactief;
    std::array<QLineEdit*, 17> gs{}, as{}, bs{}, ps{}, ss{}, bi{}, pi{}, si{}, kt{}, ak{};
    std::array<QComboBox*, 17> ts{};
    std::array<QPushButton*, 17> zs{}, zi{}, wisSensor{}, wisInstelling{};
    std::array<QLabel*, 17> L{};
    std::array<QPushButton*, 9> sd{};
    QPushButton* bewarensens;
    QPushButton* ladensensor;   // hidden

    // The picture in Image1, as read from its file: what "Programmeer scherm" transfers.
    QImage picture;
    QString picturePath;        // the file it was read from
    int poscode = 0;

    // ---- handlers ------------------------------------------------------------------------------
    void FormActivate() override;
    void zoekprintChange();
    void laadschermClick();
    void SpeedButton1Click();
    void bewarenClick();
    void plus1Click();
    void min1Click();
    void prog_schermClick();
    void klokdbfClick();
    void editorClick();
    void Help2Click();
    void wijzigenClick();
    void ouchscreenkopieren1Click();
    void dbaseopenenClick();
    void Tekstschermenopenen1Click();
    void tekstschermClick();
    void knoppenschermClick();
    void Afsluiten1Click() { Close(); }
    void passendClick();
    void Image1MouseMove(int x, int y);
    void Image1Click() {}
    // module commands
    void opvrversieClick();
    void opvrkouderesetClick();
    void zetschermClick();
    void activeer1Click() { activeerTekst(1); }
    void activeer2Click() { activeerTekst(2); }
    void Activeer3Click() { activeerTekst(3); }
    void activeer4Click() { activeerTekst(4); }
    void activeer5Click() { activeerTekst(5); }
    void activeer6Click() { activeerTekst(6); }
    void activeer7Click() { activeerTekst(7); }
    void activeer8Click() { activeerTekst(8); }
    void activeer9Click() { activeerGraf(1); }
    void activeer10Click() { activeerGraf(2); }
    void activeer11Click() { activeerGraf(3); }
    void activeer12Click() { activeerGraf(4); }
    void actief13Click() { activeerGraf(5); }
    void activeer14Click() { activeerGraf(6); }
    void activeer15Click() { activeerGraf(7); }
    void activeer16Click() { activeerGraf(8); }
    void activeer17Click() { activeerGraf(9); }
    void activeer18Click() { activeerGraf(10); }
    void activeer19Click() { activeerGraf(11); }
    void activeer20Click() { activeerGraf(12); }
    void activeer21Click() { activeerGraf(13); }
    void activeer22Click() { activeerGraf(14); }
    void activeer23Click() { activeerGraf(15); }
    void activeer24Click() { activeerGraf(16); }
    void activeerTekst(int s);
    void activeerGraf(int s);
    // settings
    void ladensensorClick();
    void bewarensensClick();
    void startgrafChange();
    void starttekstChange();
    void tsChange(int n);              // ts1Change .. ts16Change
    void sdClick(int n);               // sd1Click .. sd8Click ("Koppel disp1" .. "Koppel disp8")
    void wisSensorClick(int n);        // SpeedButton3..10 (1..8), SpeedButton27..34 (9..16)
    void wisInstellingClick(int n);    // SpeedButton11..18 (1..8), SpeedButton26..19 (9..16)
    void zsClick(int n);               // zs1Click .. zs16Click
    void ziClick(int n);               // zi1Click .. zi16Click
    void Image2MouseMove(int x, int y);
    void Image2Click();

    // The settings as the edits hold them, and back.
    touch::SettingsTexts settingsTexts() const;
    void showSettings(const touch::SettingsTexts& s);

private:
    TTable* graf() const;
    void showRow();                    // the designer's fields from the current graf_touch row
    void passToTextWindow();
    int findRow(int adres, int groep, int scherm) const;   // 0 when none
    int findRowByName(const QString& naam) const;
    void setFound(bool found);
    bool sendCommand(int code, int commandGroup, bool clearMonitor);
    std::optional<int> numberIn(QLineEdit* e, const QString& what) const;
    void showPicture();
    void stepWaiting();

    class WaitingProgress;
    WaitingProgress* waitingProgress_ = nullptr;
};

} // namespace vtl
