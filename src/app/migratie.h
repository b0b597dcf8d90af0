// Tmigratie: "Vantrel Software migratie oplossingen": reduces the picture names stored in the
// project tables to bare file names and copies the standard pictures into the project.
#pragma once
#include "core/vtlform.h"

#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vtl {

class TTable;

// A picture name without its folder: what follows the last "\", "/" or ":".
QString bareFileName(const QString& stored);

// Replaces `field` of every record of an open table by its bare file name; returns the
// number of records changed.
int bareFileNames(TTable* table, const QString& field);

class Tmigratie : public VtlForm {
    Q_OBJECT
public:
    explicit Tmigratie(QWidget* parent = nullptr);

    QLineEdit* standtek;         // "Directory waarin standaardtekeningen worden bewaard:"
    QLineEdit* standbron;        // "Directory waaruit standaardtekeningen worden gehaald."
    QPushButton *tekeningen, *overnemen, *kopieer, *Button3, *Button4, *BitBtn1;
    QLabel *labeltekening, *Label2;   // "Wat is dit?"
    QGroupBox* kopieerbox;       // "Standaard tekeningen kopieren naar project directory"
    std::array<QCheckBox*, 13> afbeeldingen{};   // one per standard picture, in table order

    void FormActivate() override;
    // Picture names to bare file names in every table, as one change; false (after a message)
    // when it could not be written, and then nothing changed.
    bool tekeningenClick();
    void overnemenClick();
    void kopieerClick();         // copies the selected standard pictures
    void Button3Click();         // none selected
    void Button4Click();         // all selected
    void BitBtn1Click();
    void labeltekeningClick();
    void Label2Click();

    // The standard pictures: file name and source folder under the program folder.
    struct Picture {
        const char* file;
        const char* folder;
    };
    static const std::array<Picture, 13>& pictures();
};

} // namespace vtl
