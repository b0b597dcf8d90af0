/*
 * Declares the dialog for one graphic button of the overview. The constructor creates the public
 * widgets and the handler methods are connected to them, while the private helpers validate
 * numbers and look up and show pictures.
 */
#pragma once
#include "core/vtlform.h"

class QLineEdit;
class QComboBox;
class QCheckBox;
class QPushButton;
class QLabel;

namespace vtl {

// "Configureer grafische component": makes or changes one button of the overview.
class Tconfgrafoutput : public VtlForm {
    Q_OBJECT
public:
    explicit Tconfgrafoutput(QWidget* parent = nullptr);

    // Group, address, name, room and type; the constructor creates them disabled, so they are
    // shown but not typed into.
    QLineEdit *groep, *adres, *naam, *kamer, *typ;
    // Size, and position as the button's centre, in pixels; readNumbers checks them.
    QLineEdit *breedte, *hoogte, *links, *boven;
    // File names of the Set and Reset pictures.
    QLineEdit *afbeelding, *afbeelding1;
    QLabel *Image1, *Image2;   // previews of the Set and Reset pictures
    // Function, Timer value 1 to 254, and unit; value and unit are editable only for the Timer
    // function.
    QComboBox *fct, *val, *vals;
    QLineEdit* labl;
    QCheckBox* lab;
    QPushButton *opslaan, *pasaan, *verlaten, *editor, *zoekimage, *zoekimage1, *Verwijder, *verwijder1;

    void FormActivate() override;
    void breedteChange();
    void hoogteChange();
    void zoekimageClick();
    void zoekimage1Click();
    void VerwijderClik();
    void verwijder1Click();
    void fctChange();
    void opslaanClick();
    void pasaanClick();
    void verlatenClick();
    void editorClick();

private:
    // Writes the five numbers through the pointers, or shows an error and returns false.
    bool readNumbers(int* w, int* h, int* x, int* y, int* v);
    void preview(QLabel* target, const QString& file);
    QString pictureFile(const QString& name) const;
    QString programPicture(const QString& name) const;
};

} // namespace vtl
