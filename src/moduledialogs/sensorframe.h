// The frame of the sensor windows (motion detector, voltage reader, light sensor, wind sensor,
// temperature sensor): address lines in groups of four, condition lines of an AND function,
// the preset panel that fills a line through the address picker, and the group save that
// writes four lines into the module's register block and programs them.
//
// A save checks everything first (module, block, every line's address, group and function) and
// writes and sends nothing when one value does not fit; then it writes the records and sends the
// lines' telegrams in one go.
#pragma once
#include "moduledialogs/moduleframe.h"
#include "moduledialogs/registerline.h"

#include <QStringList>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;

namespace vtl::moduledialogs {

// One line on screen: an address line (kind Address, 1..8) or a condition line (Condition, 1..4).
struct LineRef {
    enum Kind { Address, Condition } kind = Address;
    int n = 1;
};

// What a group save writes into one record and sends for it.
struct PlannedLine {
    int recno = 0;
    bool active = false;
    QString actadres, actgroep, actuitgang, functie;
    int fcttext = 0;              // the function's code + 1 (written when writeFcttext)
    bool writeFcttext = true;     // false: the record's own fcttext stays
    RegisterLine line;            // the telegrams' values
};

class SensorFrame : public ModuleFrame {
    Q_OBJECT
public:
    explicit SensorFrame(const QString& caption, int addressLines, int conditionLines, QWidget* parent = nullptr);

    // ---- the window's numbers ----
    virtual int nameCode(int n) const = 0;           // address line n, double click on its name
    virtual int presetCode(int n) const = 0;         // Toggle / Set / Reset preset of line n
    virtual int timerCode(int n) const = 0;          // timer preset of line n; 0: none
    virtual int dimCode(int n) const = 0;            // dim preset of line n; 0: none
    virtual int conditionCode(int k) const { return 0; }
    // The timer, dim and roller presets exist for lines 1, 2, 3, 5, 6 and 7: the index of the
    // line in that run (0..5), -1 for lines 4 and 8.
    static int pairIndex(int n) { return n >= 1 && n <= 3 ? n - 1 : n >= 5 && n <= 7 ? n - 2 : -1; }
    virtual QStringList functionNames() const;       // items of an address line's function box
    virtual QStringList conditionFunctionNames() const;
    // fcttext of a function name (the code + 1); nullopt for a name the window does not know.
    virtual std::optional<int> fcttextOf(const QString& name) const;

    // ---- controls (index 1..n; 0 unused) ----
    std::array<QLineEdit*, 9> s1a{}, s1g{}, s1n{};
    std::array<QComboBox*, 9> s1f{};
    std::array<QCheckBox*, 9> s1act{};
    std::array<QLineEdit*, 5> aa{}, ag{}, at{};
    std::array<QComboBox*, 5> af{};
    std::array<QCheckBox*, 5> aact{};
    QGroupBox* voorprog = nullptr;
    QPushButton *vptoggle = nullptr, *vpset = nullptr, *vpreset = nullptr, *vptimer = nullptr,
                *vpdimpercent = nullptr;
    QPushButton* rekfunc = nullptr;

    std::array<QLabel*, 5> ai{};         // "ACTIEF" beside condition k (windows with conditions)
    QLabel* au = nullptr;                // "Automatische sturing actief"
    // The AND condition's panel (windows with conditions; built by buildAndPanel).
    QGroupBox* GroupBox3 = nullptr;      // "Test adressen"
    std::array<QPushButton*, 5> sButton{}, rButton{};   // "S" / "R" of condition k
    QLabel *ai1 = nullptr, *ai2 = nullptr, *ai3 = nullptr, *ai4 = nullptr;
    QPushButton* SpeedButton3 = nullptr; // saves the condition lines (the window connects it)
    QCheckBox* CheckBox1 = nullptr;      // "Test de And functie"
    QLabel* Image1 = nullptr;
    QPushButton *toesting = nullptr, *toestand = nullptr;

    int gekozenlijn = 0;      // 1..8 address line, 9..12 condition line, 0 none
    QString functietekst;
    int functiecode = 0;

    // ---- handlers ----
    void laadadressenClick() override;
    void rekfuncClick();                  // functietekst -> functiecode (a name it does not know keeps the last code)
    virtual void s1gClick(int n);         // any control of address line n: select it
    virtual void s1nDblClick(int n);      // address picker for line n
    void s1actClick(int n);               // unticked: the line is cleared
    virtual void agClick(int k);          // any control of condition line k
    void atDblClick(int k);
    void aactClick(int k);
    void vptoggleClick();
    void vpsetClick();
    void vpresetClick();
    virtual void vptimerClick();
    virtual void vpdimpercentClick();
    // State questions of the AND function and their answers.
    void toestingClick();                // 0x02: inputs state into antwin
    void toestandClick();                // 0x03: AND state into antwand
    void antwinChange();                 // "0".."15": ai1..ai4 follow bits 0..3
    void antwandChange();                // "16" hides au, "48" shows it
    void testCondition(int k, bool set); // "S" / "R" of condition k
    void CheckBox1Click();               // shows or hides the test controls of the AND condition

    // ---- services ----
    int addressLines() const { return nLines_; }
    int conditionLines() const { return nConds_; }
    QString lineName(const LineRef& l) const;          // "lijn 3", "voorwaarde 2"
    void clearLine(const LineRef& l);
    // Fills a line from a record of outlogic.dbf; the box is ticked unless address and group are "0".
    void loadLine(const LineRef& l, int recno);
    // Empties every line ("0", unticked, no name or function).
    void emptyLines();
    // Plans the save of `lines` into the records `recnos` (same count); nullopt when a value does
    // not fit (recorded in `check`).
    std::vector<PlannedLine> planLines(const std::vector<LineRef>& lines, const std::vector<int>& recnos,
                                       const ModuleId& id, FieldCheck& check) const;
    // Writes the planned records (an inactive line is cleared as the logic window clears a line).
    // Run it inside writeAsOne: the lines are then one change.
    static void writePlanned(const std::vector<PlannedLine>& plan);
    static std::vector<int> records(const std::vector<PlannedLine>& plan);
    // The telegrams of planned lines, in order.
    static QList<QByteArray> telegramsOf(const std::vector<PlannedLine>& plan);
    // The group save: four lines from `offset` of the block; false when refused or not found.
    bool saveGroup(int offset, const std::vector<LineRef>& lines);
    // Its first half: everything checked, the records written, the telegrams returned (nullopt
    // with the refusal or warning shown, nothing written). A run that saves several groups
    // prepares them all and sends once, so no table work falls between its telegrams.
    std::optional<QList<QByteArray>> prepareGroup(int offset, const std::vector<LineRef>& lines);
    // Sends a prepared run with the progress bar shown.
    bool sendRun(const QList<QByteArray>& telegrams, bool clearMonitor = true);
    // The block's first line, checked; 0 with the not-found warning shown when it is not there.
    int blockFirstOrWarn(const ModuleId& id) const;
    // The records of `count` lines from `offset`; empty with the warning shown.
    std::vector<int> blockLinesOrWarn(const ModuleId& id, int offset, int count) const;
    // The selected module row's name, loaded by zoekprintChange: the row, or 0 when none.
    int loadModuleRow();
    // A parameter box and the outputs.dbf field it shows (a null box is skipped).
    struct ParamField {
        QCheckBox* box;
        const char* field;
    };
    // zoekprintChange's first steps: the chosen module's row (0 when no module has that name:
    // nothing changes), its questions dropped, its address, group and version shown and the
    // parameter boxes set from their fields.
    int showModuleRow(std::initializer_list<ParamField> params);
    // The shown module's first `count` block lines, checked; empty when they are not there.
    std::vector<int> shownBlock(int count) const;
    // The text of a field of outlogic.dbf's record `recno`.
    static QString logicField(int recno, const char* field);
    static QString outputsField(int recno, const char* field);
    // The property the address picker compares: what the window shows.
    void markShown();

protected:
    // Builds the controls of address line n / condition line k into a grid row.
    void addLineRow(QGridLayout* g, int row, int n);
    void addConditionRow(QGridLayout* g, int row, int k);
    // The group box of the AND condition: the condition lines with their "ACTIEF" marks, the save
    // button SpeedButton3, "Test de And functie" with the two state questions and "S"/"R" for
    // each condition. Hidden until the window's parameter shows it.
    QGroupBox* buildAndPanel(const QString& title, const char* objectName);
    // The preset panel's buttons (the window's own added last) in rows of `perRow`.
    void arrangePresets(int perRow);
    // Enables the preset buttons for the selected line.
    virtual void updatePresets();
    void pickerRequest(int code, const QString& soort);
    bool eventFilter(QObject* o, QEvent* e) override;

    QLineEdit* lineA(const LineRef& l) const { return l.kind == LineRef::Address ? s1a[l.n] : aa[l.n]; }
    QLineEdit* lineG(const LineRef& l) const { return l.kind == LineRef::Address ? s1g[l.n] : ag[l.n]; }
    QLineEdit* lineN(const LineRef& l) const { return l.kind == LineRef::Address ? s1n[l.n] : at[l.n]; }
    QComboBox* lineF(const LineRef& l) const { return l.kind == LineRef::Address ? s1f[l.n] : af[l.n]; }
    QCheckBox* lineAct(const LineRef& l) const { return l.kind == LineRef::Address ? s1act[l.n] : aact[l.n]; }

private:
    int nLines_ = 0;
    int nConds_ = 0;
};

// The six function names of the sensor windows and their fcttext ("Reset" 2 .. "Data" 15).
const QStringList& sensorFunctionNames();
std::optional<int> sensorFcttext(const QString& name);

} // namespace vtl::moduledialogs
