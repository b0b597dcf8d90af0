// Tmigratie: "Vantrel Software migratie oplossingen": reduces the picture names stored in the
// project tables to bare file names and copies the standard pictures into the project.
#pragma once
#include "app/vtlform.h"

namespace vtl {

class Tmigratie : public VtlForm {
    Q_OBJECT
public:
    explicit Tmigratie(QWidget* parent = nullptr);

    void tekeningenClick();      // picture names to bare file names
    void kopieerClick();         // copies the selected standard pictures
};

} // namespace vtl
