#pragma once
#include "core/vtlform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vtl {

// "Tijd kort - lang drukken": the time that separates a short from a long press, written into
// the five lines of the push-button window's current switch.
class Tkort_lang : public VtlForm {
    Q_OBJECT
public:
    explicit Tkort_lang(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* tijd;
    QLabel* duiding;
    QPushButton* ok;

    void FormActivate() override;
    void okClick();
};

} // namespace vtl
