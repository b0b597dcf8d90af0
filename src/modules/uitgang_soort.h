/*
 * Declares the form that creates a new module or address: public widget pointers, menu actions and
 * one handler per control, with typeTable, searchFree, writeFamily and other private helpers
 * behind them. Each type button handler forwards a fixed name to typeClick, and each of the four
 * connection handlers passes its own checkbox to connectionClick. Adding a type or a connection
 * therefore means adding both the widget and the handler that names it. refuseRange and
 * writeFamily both take a creation::Request with a creation::Family. writeFamily reports a stop
 * through its bool pointer, separately from its return value.
 */
#pragma once
#include "core/vtlform.h"
#include "modules/creation.h"

#include <QMap>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vtl {

class TTable;
class UpDown;

// "Aanmaken nieuwe module of adres": names a new module or address, checks it against the
// address database and writes its rows into every table of its family.
class Tuitgang_soort : public VtlForm {
    Q_OBJECT
public:
    explicit Tuitgang_soort(QWidget* parent = nullptr);

    QLineEdit* naammodule;
    QLineEdit* groep_veld;
    UpDown* UpDown1;
    QLineEdit* adres_veld;
    UpDown* UpDown2;
    QComboBox* selectmodule;
    QComboBox* versiebox;
    // P2, P4, P6 and P8 each have a handler below that hands that same checkbox to
    // connectionClick, so they share one code path.
    QCheckBox *P2, *P4, *P6, *P8;
    QLabel *ptekst, *Label6, *Label5;
    QComboBox* Hulpstuur;
    QGroupBox* keuzevenster;
    QPushButton *zoekvrijadres, *vrijhulpadres;
    QToolButton* aanmaken;
    QLabel* helpok;
    QLineEdit* kontakt;
    QCheckBox* standtek;
    QLineEdit* afbeelding;
    QLabel* Image;
    QToolButton *zoekimage, *Verwijder, *editor;
    QProgressBar* waiting;
    QAction *Afsluiten, *help2, *Expertmodeaan, *HulpStuurAdressenTonen;
    // The type buttons by name ("trivomaxel", "Hol5t", ...).
    QMap<QString, QPushButton*> typeButtons;

    QString terugsoort;        // caller tag: "output4_scr" from the two-outputs window
    QString remembered;        // the remembered version

    void FormActivate() override;
    void FormClose() override;
    void selectmoduleChange();
    void versieboxChange();
    // Runs the type button of that name (the handlers trivomaxelClick, dimmerClick, ...).
    void typeClick(const QString& button);
    // Each string is the button's name as typeClick receives it. The spellings differ in case, as
    // "Muzdisp" beside "muziek" and "Touchsc" beside "tscreen", and must be kept exactly as they
    // are.
    void trivomaxelClick() { typeClick(QStringLiteral("trivomaxel")); }
    void dimmerClick() { typeClick(QStringLiteral("dimmer")); }
    void qormClick() { typeClick(QStringLiteral("qorm")); }
    void dataClick() { typeClick(QStringLiteral("data")); }
    void meetwaardeClick() { typeClick(QStringLiteral("meetwaarde")); }
    void muziekClick() { typeClick(QStringLiteral("muziek")); }
    void MuzdispClick() { typeClick(QStringLiteral("Muzdisp")); }
    void tempClick() { typeClick(QStringLiteral("temp")); }
    void tdisplClick() { typeClick(QStringLiteral("tdispl")); }
    void tscreenClick() { typeClick(QStringLiteral("tscreen")); }
    void TouchscClick() { typeClick(QStringLiteral("Touchsc")); }
    void P2Click() { connectionClick(P2); }
    void P4Click() { connectionClick(P4); }
    void P6Click() { connectionClick(P6); }
    void P8Click() { connectionClick(P8); }
    void aanmakenClick();
    void helpokClick();
    void standtekClick();
    void zoekimageClick();
    void VerwijderClick();
    void editorClick();
    void ExpertmodeaanClick();
    void help2Click();
    void Sluiten1Click();
    void zoekvrijadresClick();
    void vrijhulpadresClick();
    void hulpadresClick();
    void HulpstuurChange();

private:
    // TypeEntry is only declared here. typeTable hands out a const reference, so the list it
    // returns has to outlive the call rather than be built per call.
    struct TypeEntry;
    static const QList<TypeEntry>& typeTable();
    void connectionClick(QCheckBox* box);
    void pictureStep(const QString& picture, bool always = false);
    void showPicture(const QString& name, const QString& standard);
    void fillFromColumn(const QString& column);
    void setFixedList(const QStringList& names, const QString& selected);
    void setVersionText(const QString& text);
    void setConnectionsVisible(bool p2, bool p4, bool p6, bool p8, bool labels);
    // An empty optional is how searchFree reports that it found no value for the given group.
    std::optional<int> searchFree(int group);
    bool refuseRange(const creation::Request& r, creation::Family f);
    bool tablesWritable(const QList<TTable*>& tables);
    // The return value and the stopped flag are two separate results; a caller needs to check
    // both.
    bool writeFamily(const creation::Request& r, creation::Family f, bool* stopped);
    bool writePreset(const QString& text);
    void finish();
    bool settingVersion_ = false;
};

} // namespace vtl
