#pragma once
#include "addresses/pickercodes.h"
#include "addresses/pickertables.h"
#include "core/vtlform.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vtl {

class PickerTarget;
class TTable;

// A follow-up dialog that a choice opens, with the value it is given and the target the request
// was bound to (the owner table, left where the lines were written, or the window).
struct PickerFollowUp {
    FollowUpKind kind = FollowUpKind::None;
    int value = 0;
    int code = 0;               // the request's caller code
    TTable* table = nullptr;    // table codes: the owner table
    OwnerTable owner = OwnerTable::None;
    QWidget* window = nullptr;  // window codes: the caller window
};

// "Selecteer een adres": the address picker.
//
// A caller only makes its request: forms().kiesuitgang->request(code, soort). For a table code
// the owner's table stands on the line that is to receive the address; the request remembers
// that record, and the choice writes there (and around it) even when the cursor moved since.
// For a window code the request remembers what the window shows (PickerTarget::shows()) and
// the choice fills the window's controls of the names in pickercodes.cpp. A few codes need more
// of their caller, found by name as well:
// - TConf_ir: the remembered channel "startkanaal" (a property or a control of that name);
// - Tgrafoutputs: the click position "klikx"/"kliky" (properties) and the room "aanpassen";
// - TProinp, Ttouch_screen_knop: functieknopClick() and Tzoekadres: zoekClick(), as slots or
//   Q_INVOKABLE methods, which the timer-pair codes and code 157 run.
class Tkiesuitgang : public VtlForm {
    Q_OBJECT
public:
    explicit Tkiesuitgang(QWidget* parent = nullptr);

    // An address request: remembers who asked and what to offer, binds the request to the
    // caller's line or controls as they stand now, and shows the picker without waiting.
    void request(int code, const QString& soort);

    int kiescode = 0;     // caller code: who asked and where the answer goes
    QString kiessoort;    // kind of address offered: "REL", "DIM", ..., "ALL", "MISC"

    // Controls.
    QLabel* Label1;
    QListWidget* uitgangenlijst;
    QGroupBox* GroupBox3;
    QPushButton* Button1;    // "Meer..."
    QPushButton* Button18;   // "Alles"
    QPushButton* groupButtons[16];   // group 0..15: Button2, Button3, ... as named on the window
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QPushButton *rel, *Hulpadressen, *dim, *sfeer, *analoog, *misc, *verst, *mdisp, *tdisp, *tsens, *tscreen;
    QLabel* Label2;
    QListWidget* versiebox;
    QPushButton* BitBtn1;
    QPushButton *laad, *alleuitgangenladen, *groepselect, *autoselect;   // hidden entry points

    // State.
    QString vorigesoort;
    QString versiefilter[9];   // slots 1..8
    int kiesgroep = 0;
    QString gekozenrubriek9, gekozenrubriek10;

    void FormActivate() override;
    void FormClose() override;

    void uitgangenlijstClick();
    void laadClick();
    void alleuitgangenladenClick();
    void groepselectClick();
    void autoselectClick();
    void dimClick();
    void sfeerClick();
    void versieboxClick();
    void relClick();
    void HulpadressenClick();
    void analoogClick();
    void miscClick();
    void verstClick();
    void mdispClick();
    void tdispClick();
    void tsensClick();
    void tscreenClick();
    void groupClick(int group);   // the group buttons: Button2Click .. Button17Click
    void Button2Click() { groupClick(0); }
    void Button3Click() { groupClick(1); }
    void Button4Click() { groupClick(2); }
    void Button5Click() { groupClick(3); }
    void Button9Click() { groupClick(4); }
    void Button8Click() { groupClick(5); }
    void Button7Click() { groupClick(6); }
    void Button6Click() { groupClick(7); }
    void Button17Click() { groupClick(8); }
    void Button16Click() { groupClick(9); }
    void Button15Click() { groupClick(10); }
    void Button14Click() { groupClick(11); }
    void Button10Click() { groupClick(12); }
    void Button11Click() { groupClick(13); }
    void Button12Click() { groupClick(14); }
    void Button13Click() { groupClick(15); }
    void Button18Click() { alleuitgangenladenClick(); }
    void Button1Click();
    void BitBtn1Click();

    // Chooses the list line with this text, as a click on it does; false when it is not listed.
    bool choose(const QString& line);
    QStringList lines() const;

    // Whether a request is pending (made and neither answered nor dropped).
    bool hasRequest() const { return bound_ != nullptr; }

    // Opens a follow-up dialog as a choice does, for a caller whose own step leads into one (the
    // touch-screen button window's "Data" preset opens the music chooser); the hook below sees it.
    void followUp(const PickerFollowUp& f) { runFollowUp(f); }

    // Tests replace the follow-up dialogs: return true when the follow-up was handled.
    std::function<bool(const PickerFollowUp&)> followUpHook;

    // The window registered under a class name of the caller codes ("TFEV"), or nullptr.
    static QWidget* callerWindow(const QString& className);
    // The owner table component of a table code.
    static TTable* ownerTable(OwnerTable t);

private:
    struct Binding;
    void filterKind(std::initializer_list<const char*> prefixes);
    void buildList(const std::function<bool(const QString& version, int group, int address)>& test);
    bool findChoice(const QString& line, PickChoice* c);
    void runFollowUp(const PickerFollowUp& f);
    void drop(const QString& why);
    bool checkWindow(const std::shared_ptr<PickerTarget>& t, const QString& shows, const QStringList& controls);
    bool runTableCode(const PickChoice& c);
    bool runWindowCode(const PickChoice& c);
    bool runOverview(const PickChoice& c);
    void positionOutputs(const PickChoice& c);
    void layoutControls();
    void place();   // top left, as high as the main window (when it opens)

    std::shared_ptr<Binding> bound_;
    std::function<void()> lastList_;
};

} // namespace vtl
