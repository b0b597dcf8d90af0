// Tdosier_opties: "Dossier Gegevens", the customer's and the installer's contact data of the
// open project (dosgeg.ini in the project folder) and the project's log book.
#pragma once
#include "core/vtlform.h"

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vtl {

class Tdosier_opties : public VtlForm {
    Q_OBJECT
public:
    explicit Tdosier_opties(QWidget* parent = nullptr);

    // Klant gegevens
    QLineEdit *naambox, *straatbox, *nrbox, *pcbox, *gemeentebox, *telefoonbox, *faxbox, *gsmbox,
        *emailbox;
    // Installateur gegevens
    QLineEdit *instnaambox, *inststraatbox, *instnrbox, *instpcbox, *instgemeentebox,
        *insttelefoonbox, *instfaxbox, *instgsmbox, *instemailbox, *contact;
    QLabel* Label1;              // the path of dosgeg.ini
    QToolButton* logfile;        // "Log file"
    QAction *Bewaren1, *Logfile1, *afsluiten;

    void FormActivate() override;
    void FormClose() override { bewarenClick(); }
    void bewarenClick();
    void logfileClick();

    // The nineteen boxes with their section and key, in the file's order.
    struct Key {
        const char* section;
        const char* key;
        QLineEdit* box;
    };
    std::array<Key, 19> keys() const;

private:
    QString iniPath() const;     // empty when no project is open
};

} // namespace vtl
