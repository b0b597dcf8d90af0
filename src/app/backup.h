// Tbackup: "Een Reservekopie maken", copies a folder into another without overwriting.
#pragma once
#include "core/vtlform.h"

class QLineEdit;
class QToolButton;

namespace vtl {

class Tbackup : public VtlForm {
    Q_OBJECT
public:
    explicit Tbackup(QWidget* parent = nullptr);

    QLineEdit* bron;             // source folder
    QLineEdit* doel;             // target folder
    QToolButton* SpeedButton3;   // chooser of the source
    QToolButton* SpeedButton1;   // chooser of the target
    QToolButton* startcopy;      // "Back up maken ( van Bron naar Doel)"

    void SpeedButton3Click();
    void SpeedButton1Click();
    void startcopyClick();

private:
    // The folder chooser, opened at the source; a typed folder that is not there is made after
    // a question. Empty when nothing was chosen.
    QString chooseFolder();
};

} // namespace vtl
