// The frame every module window shares: the selected module (name, address, group, version),
// module commands and state questions through the answer service, factory programming, the
// parameter programming request of the address database, and the menu actions that hand the
// module to the module administration (re-address, delete, create, free help address).
//
// A window derives from ModuleFrame, gives its numbers through the virtual functions below, and
// places the frame's controls in its own layout (frameBox() holds the selection controls).
#pragma once
#include "core/vtlform.h"
#include "moduledialogs/answerservice.h"
#include "moduledialogs/fieldcheck.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>
#include <optional>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace vtl {
class TTable;
}

namespace vtl::moduledialogs {

// The module a window has loaded, checked: group 0-15, address 0-255.
struct ModuleId {
    int groep = 0;
    int adres = 0;
};

class ModuleFrame : public VtlForm {
    Q_OBJECT
public:
    explicit ModuleFrame(const QString& caption, QWidget* parent = nullptr);
    ~ModuleFrame() override;

    // ---- the window's numbers ----
    virtual QString modelCode() const = 0;                 // "GUX": first letters of `versie`
    virtual QString tag() const = 0;                       // re-address tag ("gux")
    virtual int factoryAddress() const { return 0; }       // 0: no factory programming
    virtual QString helpPage() const { return {}; }        // "\haz\haz.htm"; empty: no Help page

    // ---- controls of the frame ----
    QGroupBox* selectBox = nullptr;       // the selection group (zoekprint, address, group, version)
    QComboBox* zoekprint = nullptr;
    QLineEdit* tc_adr = nullptr;
    QLineEdit* tc_grp = nullptr;
    QLineEdit* tc_versie = nullptr;
    QProgressBar* bezig = nullptr;
    QPushButton* Button1 = nullptr;       // "Fabrieksprogrammatie", hidden until the Help menu shows it
    QPushButton* opvrversie = nullptr;    // "Versie"
    QPushButton* opvrkoudereset = nullptr;// "Reboot module"
    QPushButton* laadadressen = nullptr;  // hidden entry point of laadadressenClick
    QCheckBox* vraagin = nullptr;         // question flags (hidden)
    QCheckBox* vraagand = nullptr;
    QLineEdit* antwin = nullptr;          // answers (hidden)
    QLineEdit* antwand = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* Bestand1 = nullptr;
    QMenu* Help1 = nullptr;
    QMenu* PopupMenu1 = nullptr;          // the context menu
    QAction* Afsluiten1 = nullptr;
    QAction* Fabrieksprogrammatie1 = nullptr;   // Help > "Fabrieks programmatie" (Ctrl+Q)
    QAction* Help2 = nullptr;                   // Help > "Help" (F1)
    QAction* Wijzigmodule1 = nullptr;           // "Wijzig module" (Ctrl+F1)
    QAction* Nieuwadresaanmaken1 = nullptr;     // "Nieuw adres aanmaken" (Ctrl+A)
    QAction* Nieuwvrijhulpadresaanmaken1 = nullptr;
    QAction* Wissendrukknopprint1 = nullptr;    // "Verwijder een module/adres" (Ctrl+F2)

    // ---- handlers of the frame ----
    void FormActivate() override;
    void FormClose() override;
    virtual void laadadressenClick();     // refills the module list (windows add their own steps)
    void opvrversieClick();               // VersionRequest
    void opvrkouderesetClick();           // ColdReset
    void Button1Click();                  // factory programming (windows extend factoryProgramming)
    void Fabrieksprogrammatie1Click();
    void Help2Click();
    void Wijzigmodule1Click();
    void Nieuwadresaanmaken1Click();
    void Nieuwvrijhulpadresaanmaken1Click();
    void Wissendrukknopprint1Click();
    void Afsluiten1Click();

    // ---- services for the windows ----
    // The loaded module's group and address, or nullopt with the refusal recorded in `check`.
    std::optional<ModuleId> module(FieldCheck& check) const;
    // Same, showing the refusal.
    std::optional<ModuleId> moduleOrShow() const;

    // A module command [code][0xE0], [adres][0xD0 + groep] after the monitor is cleared; the
    // module is checked first, so nothing goes out for a bad address or group.
    bool sendModuleCommand(int code);
    // Loose telegrams to the bus (the caller checked every value), after MonleegClick when asked.
    static bool sendTelegrams(const QList<QByteArray>& telegrams, bool clearMonitor = true);
    // A question to the module: the module command `code`, answered by the next telegram of
    // `function` (bus::Techniek unless said), written into `answer` while `flag` is ticked.
    // Returns the question's id, 0 when nothing was asked.
    int askModule(int code, QCheckBox* flag, QLineEdit* answer, std::function<bool(int, int)> plausible = {},
                  int function = 11);
    // Drops this window's questions (another module is loaded, or the window closes).
    void dropQuestions();

    // FactoryAddress(factoryAddress()) without MonleegClick. Windows whose factory programming
    // goes on override factoryProgramming().
    bool sendFactoryAddress();
    virtual void factoryProgramming();

    // The outputs.dbf row whose Naammodule is `naam` (the last one wins); 0 when none.
    static int moduleRowByName(const QString& naam);
    // The first outputs.dbf row whose adres and groep texts equal the module's; 0 when none.
    static int moduleRowByAddress(int groep, int adres);
    // The parameter programming request: positions the address database on the module's row,
    // loads it, sets the sixteen boxes (bits[0] = parameter1) and programs them; every box that
    // changes stores its field, so the row holds what was sent. False (the not-found warning
    // shown, nothing sent) when no row has the module's address and group.
    bool programParameters(const std::array<bool, 16>& bits);
    // Its first half: the row stores the bits and their telegrams are returned, unsent.
    std::optional<QList<QByteArray>> prepareParameters(const std::array<bool, 16>& bits);

    // outlogic.dbf (the logic window's table) and its block index.
    static TTable* logicTable();
    // Runs `work`, which writes the logic lines `recnos` (and the tables `others`), as one change:
    // all of it stands, or none. False, with the reason shown, when it did not stand.
    static bool writeAsOne(const std::vector<int>& recnos, const std::function<void()>& work,
                           const QList<TTable*>& others = {});

    // Names of the outputs.dbf rows whose version begins with modelCode(), in table order.
    QStringList moduleNames() const;

protected:
    // The frame's hidden controls and menus; the window lays out selectBox and the buttons.
    QWidget* hiddenBox = nullptr;

    // Controls that come and go (a group a parameter shows, a test button, the progress bar):
    // their room is kept while they are hidden, so the window is as large as it will ever be as
    // it opens, and nothing moves or resizes when one of them shows.
    static void keepRoom(std::initializer_list<QWidget*> controls);
    // The window's groups side by side: each list is a column, its groups at their natural
    // heights from the top, the columns as wide as their widest group. Added to `lay`.
    static void columns(QBoxLayout* lay, std::initializer_list<std::initializer_list<QWidget*>> cols);
};

} // namespace vtl::moduledialogs
