#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Verwijder een module"
class Tverwijderadres : public VtlForm {
    Q_OBJECT
public:
    explicit Tverwijderadres(QWidget* parent = nullptr);

    QString wisnaam;
    QString wisgroep;
    QString wisadres;
    QString terugrecord;
    bool wissenmodule = false;
};

} // namespace vtl
