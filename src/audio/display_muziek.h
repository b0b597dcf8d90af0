// "Audio": one four-channel music amplifier at a time (its muziek.dbf record, 28 settings,
// relay targets, test keys, programming) and the music display that belongs to it (texts in
// the display's register block or its push-button line, display keys, programming).
#pragma once
#include "core/pickertarget.h"
#include "core/vtlform.h"
#include "audio/amplifier.h"
#include "dbf/table.h"

#include <array>
#include <optional>

// Declares the form that edits one four-channel amplifier record and its music display side by
// side. The 28 amplifier settings form a grid of four channels by seven settings, and each setting
// is an edit paired with a track bar. edits_ and tracks_ hold that grid, so trackChange and
// editChange can couple a pair by index, and settingEdit and settingTrack read it. The test and
// display buttons are thin wrappers that pass fixed code pairs to amplifierKey or displayKey. A
// picker fills the relay targets through the PickerTarget overrides, which forward each call by
// control name to named_.
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTableView;

namespace vtl {

class TableModel;

// VtlForm supplies the FormActivate and FormClose hooks and Close. PickerTarget lets a picker read
// and write this form's relay fields by control name.
class Tdisplay_muziek : public VtlForm, public PickerTarget {
    Q_OBJECT
public:
    explicit Tdisplay_muziek(QWidget* parent = nullptr);
    TTable* Table1;  // "muziek.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    // ---- amplifier box ----------------------------------------------------------------------
    QGroupBox* versterker;
    QComboBox* zoekversterker;
    QLineEdit *groepverst, *adresverst, *v_verst;
    QPushButton *versiem, *cold_res, *prog_muziek, *prog1, *Prog2;
    QPushButton *laadadressen, *ladenversterker, *aanmakenversterker, *ladentrackbar, *oude, *nieuwe;
    QGroupBox* GroupBox1;   // "Testknoppen"
    QPushButton *Button18, *Button20, *Button21, *Button22, *Button23, *Button1, *Button2, *Button3, *Button4,
        *Button24, *Button25;

    // ---- channels ---------------------------------------------------------------------------
    QGroupBox* kanaalinstellingen;
    QRadioButton *kan1, *kan2, *kan3, *kan4;
    QPushButton *basis, *bewaren;
    QGroupBox *Kanaal1, *Kanaal2, *kanaal3, *kanaal4;
    // Twenty-eight track bars: seven name stems times the suffixes 1 to 4, matching the 4 × 7 grid
    // in tracks_.
    QSlider *vi1, *vi2, *vi3, *vi4, *vm1, *vm2, *vm3, *vm4, *vin1, *vin2, *vin3, *vin4, *ul1, *ul2, *ul3, *ul4,
        *ur1, *ur2, *ur3, *ur4, *sb1, *sb2, *sb3, *sb4, *st1, *st2, *st3, *st4;
    // Three fields per channel, gathered in relays_ in the order gk, ak, vk. Double-clicking a vk
    // field calls relayPick with that channel.
    QLineEdit *gk1, *gk2, *gk3, *gk4, *ak1, *ak2, *ak3, *ak4, *vk1, *vk2, *vk3, *vk4;
    QGroupBox* param;       // "Parameters versterker"
    // Twenty-eight edits, one per setting. The numbering skips 17 to 19, and code reaches them by
    // grid position through edits_, not by the number in the name.
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16, *Edit20, *Edit21, *Edit22, *Edit23, *Edit24, *Edit25, *Edit26,
        *Edit27, *Edit28, *Edit29, *Edit30, *Edit31;
    QGroupBox* database;    // "Versterker Database"

    // ---- display box ------------------------------------------------------------------------
    QGroupBox* disp;
    QComboBox* zoekprint;
    QLineEdit *groepmuziek, *adresmuziek, *v_disp;
    QPushButton *Versie, *Cold_reset, *prog_disp, *progdom, *proginp, *ladendispdom, *ladendispinp;
    QGroupBox* testdisp;
    QPushButton *kanaal_1, *Kanaal_2, *Kanaal_3, *Kanaal_4, *Afzetten, *Volume_up, *Volume_down;
    QGroupBox* dispteksten;
    QLineEdit *tk1, *tk2, *tk3, *tk4, *tuit, *top, *taf;

    // ---- menus ------------------------------------------------------------------------------
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Wijzigdisplay1, *Wijzigversterker1, *Wisdisplay1, *Wisversterker1, *help2, *expertmode;
    QMenu* PopupMenu1;
    QAction *Wijzigdisplay2, *Wijzigversterker2, *Kopierendisplayteksten1, *Plakkendisplayteksten1,
        *Kopierenversterkerparameters1, *Plakkenversterkerparameters1, *Adresaamaken1,
        *Nieuwvrijhulpadresaanmaken1, *Wisdisplay2, *Wisversterker2;

    // The edit and track bar of setting s (0..6) of channel c (0..3).
    QLineEdit* settingEdit(int c, int s) const { return edits_[size_t(c)][size_t(s)]; }
    // Neither accessor checks bounds. A c outside 0..3 or an s outside 0..6 indexes past the
    // std::array, and a slot that was never assigned returns nullptr.
    QSlider* settingTrack(int c, int s) const { return tracks_[size_t(c)][size_t(s)]; }

    // ---- handlers (amplifier) -------------------------------------------------------------------
    void FormActivate() override;
    void FormClose() override;
    void FormShow();
    void laadadressenClick();
    void zoekversterkerChange();
    void zoekversterkerClick();
    void ladenversterkerClick();
    void DBGrid1CellClick();
    void aanmakenversterkerClick();
    bool bewarenClick();
    void basisClick();
    void ladentrackbarClick();
    // Each channel radio button passes its zero-based channel to channelBox.
    void kan1Click() { channelBox(0); }
    void kan2Click() { channelBox(1); }
    void kan3Click() { channelBox(2); }
    void kan4Click() { channelBox(3); }
    void oudeClick();
    void nieuweClick();
    void prog_muziekClick();
    void prog1Click();
    void Prog2Click();
    // Each test key passes a fixed command and second code to amplifierKey with clearMonitor set.
    void versiemClick() { amplifierKey(0x0F, 0xE0, true); }
    void cold_resClick() { amplifierKey(0x10, 0xE0, true); }
    void Button18Click() { amplifierKey(0x3F, 0x40, true); }
    void Button20Click() { amplifierKey(0xFF, 0x44, true); }
    void Button21Click() { amplifierKey(0x3F, 0x45, true); }
    void Button22Click() { amplifierKey(0xBF, 0x44, true); }
    void Button23Click() { amplifierKey(0x0C, 0x44, true); }
    void Button1Click() { amplifierKey(0x16, 0x44, true); }
    void Button2Click() { amplifierKey(0x17, 0x44, true); }
    void Button3Click() { amplifierKey(0x19, 0x44, true); }
    void Button4Click() { amplifierKey(0x18, 0x44, true); }
    // Button24 and Button25 send the same code pair on press and on release. Only clearMonitor
    // differs: true on mouse-down, false on mouse-up.
    void Button24MouseDown() { amplifierKey(0x10, 0x44, true); }
    void Button24MouseUp() { amplifierKey(0x10, 0x44, false); }
    void Button25MouseDown() { amplifierKey(0x11, 0x44, true); }
    void Button25MouseUp() { amplifierKey(0x11, 0x44, false); }
    void Kopierenversterkerparameters1Click();
    void Plakkenversterkerparameters1Click();
    void vk1DblClick() { relayPick(0); }
    void vk2DblClick() { relayPick(1); }
    void vk3DblClick() { relayPick(2); }
    void vk4DblClick() { relayPick(3); }
    // The coupling of one setting: track bar moved / edit changed (channel 0..3, setting 0..6).
    void trackChange(int c, int s);
    void editChange(int c, int s);
    void expertmodeClick();
    void help2Click();
    void Afsluiten1Click() { Close(); }
    void Wijzigversterker1Click();
    // The popup-menu entries delegate to the main-menu handlers, so both paths run the same code.
    void Wijzigversterker2Click() { Wijzigversterker1Click(); }
    void Wisversterker1Click();
    void Wisversterker2Click() { Wisversterker1Click(); }
    void Adresaamaken1Click();
    void Nieuwvrijhulpadresaanmaken1Click();

    // ---- handlers (display) ---------------------------------------------------------------------
    void zoekprintChange();
    void ladendispdomClick();
    void ladendispinpClick();
    void Prog_dispClick();
    void progdomClick();
    void proginpClick();
    // Every display key sends its code once, except Volume_up and Volume_down, which pass a count
    // of 2.
    void VersieClick() { displayKey(0x0F, 1); }
    void Cold_resetClick() { displayKey(0x10, 1); }
    void kanaal_1Click() { displayKey(0x05, 1); }
    void Kanaal_2Click() { displayKey(0x06, 1); }
    void Kanaal_3Click() { displayKey(0x07, 1); }
    void Kanaal_4Click() { displayKey(0x08, 1); }
    void AfzettenClick() { displayKey(0x09, 1); }
    void Volume_upClick() { displayKey(0x0A, 2); }
    void Volume_downClick() { displayKey(0x0B, 2); }
    void Kopierendisplayteksten1Click();
    void Plakkendisplayteksten1Click();
    void Wijzigdisplay1Click();
    void Wisdisplay1Click();
    void Wisdisplay2Click() { Wisdisplay1Click(); }

    // PickerTarget: the relay targets are filled by name; the window shows the amplifier.
    QWidget* window() const override { return const_cast<Tdisplay_muziek*>(this); }
    // These PickerTarget calls forward unchanged to named_, which is constructed with this form.
    bool hasControl(const QString& name) const override { return named_.hasControl(name); }
    void setText(const QString& name, const QString& text) override { named_.setText(name, text); }
    QString text(const QString& name) const override { return named_.text(name); }
    void setChecked(const QString& name, bool on) override { named_.setChecked(name, on); }
    QVariant value(const QString& name) const override { return named_.value(name); }
    QString shows() const override;

    // Refusal texts are static, so they are available without a form instance.
    static QString chooseFirstMessage() { return QStringLiteral("Kies eerst een versterker uit de lijst."); }
    static QString noRecordMessage() { return QStringLiteral("De versterker zit niet in de database."); }
    static QString noLinesMessage() { return QStringLiteral("De display heeft geen lijnen in de logische database."); }

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void channelBox(int c);
    void amplifierKey(int command, int second, bool clearMonitor);
    void displayKey(int code, int times);
    void relayPick(int c);
    bool versionIn(const QString& versie, int from, int to) const;
    // The amplifier in the box, checked: group and address whole numbers in range.
    bool amplifierTarget(int* groep, int* adres);
    // All settings (and relay fields when asked) checked; a refusal is shown.
    bool checkedSettings(audio::ChannelValues* values, std::array<audio::Relay, 4>* relays);
    bool program(bool newer);
    void clearAmplifier();
    // The re-address and delete requests for the amplifier or the display.
    void readdress(QComboBox* naam, QLineEdit* adres, QLineEdit* groep, QLineEdit* versie, const QString& terugsoort);
    void deleteModule(QComboBox* naam, QLineEdit* adres, QLineEdit* groep);
    // The display's first block line (record number) when it owns a whole block; 0 otherwise.
    int displayBlock(int lines);

    // Indexed [channel][setting] and value-initialised, so each slot stays nullptr until it is
    // assigned.
    std::array<std::array<QLineEdit*, 7>, 4> edits_{};
    std::array<std::array<QSlider*, 7>, 4> tracks_{};
    std::array<QGroupBox*, 4> boxes_{};
    std::array<std::array<QLineEdit*, 3>, 4> relays_{};  // gk, ak, vk
    std::array<QLineEdit*, 7> texts_{};                   // block order: tuit, tk1..tk4, top, taf
    NamedControlsTarget named_{this};
    bool loading_ = false;
    bool amplifierKnown_ = false;
    // An empty optional means nothing has been copied, which is distinct from a copied empty list.
    // Parameters and display texts keep separate clipboards.
    std::optional<QStringList> paramClipboard_;
    std::optional<QStringList> textClipboard_;
};

} // namespace vtl
