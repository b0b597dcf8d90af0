#pragma once
#include "core/vtlform.h"

#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QProgressBar;
class QPushButton;

namespace vtl {

// "Wis de informatie uit de module": puts one module back to its factory values while it keeps
// its bus address: its memory over the bus (ModuleErase), its lines in outlogic.dbf and
// inputs.dbf, its flags and comments in outputs.dbf, then its parameter bytes again.
class Twislogica : public VtlForm {
    Q_OBJECT
public:
    explicit Twislogica(QWidget* parent = nullptr);
    ~Twislogica() override;

    QListWidget* ListBox1;
    QLineEdit *groep, *adres, *naam, *versie;
    QComboBox* nm;
    QProgressBar* Gauge1;
    QPushButton *laadadressen, *Start;
    QMenuBar* MainMenu1;
    QAction *Afsluiten1, *Help1;

    // The version prefixes (first three characters) of the modules the list offers.
    static const QStringList& prefixes();
    // "groep,  adres,  naam,  versie"
    static QString listItem(const QString& groep, const QString& adres, const QString& naam, const QString& versie);

    void FormActivate() override;
    void laadadressenClick();
    void nmChange();
    void StartClick();
    void Afsluiten1Click() { Close(); }
};

} // namespace vtl
