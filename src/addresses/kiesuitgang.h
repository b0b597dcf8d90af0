#pragma once
#include "app/vtlform.h"

namespace vtl {

// "Selecteer een adres"
class Tkiesuitgang : public VtlForm {
    Q_OBJECT
public:
    explicit Tkiesuitgang(QWidget* parent = nullptr);

    // An address request: remembers who asked and what to offer, then shows the picker
    // without waiting.
    void request(int code, const QString& soort);

    int kiescode = 0;     // caller code: who asked and where the answer goes
    QString kiessoort;    // kind of address offered: "REL", "DIM", ..., "ALL", "MISC"
};

} // namespace vtl
