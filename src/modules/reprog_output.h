#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Wijzig adres"
class Treprog_output : public VtlForm {
    Q_OBJECT
public:
    explicit Treprog_output(QWidget* parent = nullptr);

    QString oudadres;
    QString oudgroep;
    QString oudenaam;
    QString oudeversie;
    QString terugsoort;
    int terugoffset = 0;  // record number to return to ("logicactie", "inputsactie")
};

} // namespace vtl
