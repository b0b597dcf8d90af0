// TContact: "Contactpagina", the program version and the maker's contact links.
#pragma once
#include "core/vtlform.h"

class QLabel;
class QPushButton;

namespace vtl {

class TContact : public VtlForm {
    Q_OBJECT
public:
    explicit TContact(QWidget* parent = nullptr);

    QLabel* versie;              // the program version
    QLabel* Label2;              // the maker's e-mail address
    QLabel* Label1;              // the maker's web address
    QPushButton* Button1;        // "OK"

    void FormActivate() override;
    void Label2Click();
    void Label1Click();
    void Button1Click() { Close(); }
};

} // namespace vtl
