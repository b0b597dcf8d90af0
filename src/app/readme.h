// Treadme: "Tips & Trics", an information page about the main screen, shown once per program
// version unless the installer declines it.
#pragma once
#include "core/vtlform.h"

class QCheckBox;
class QToolButton;

namespace vtl {

class Treadme : public VtlForm {
    Q_OBJECT
public:
    explicit Treadme(QWidget* parent = nullptr);

    QCheckBox* CheckBox1;        // "Deze informatie de volgende keer niet meer weergeven."
    QToolButton* BitBtn1;        // close
    QToolButton* Image2;         // the list of changes

    void BitBtn1Click();
    void Image2Click();
};

} // namespace vtl
