#pragma once
#include "core/vtlform.h"

#include <QPointer>

class QPushButton;

namespace vtl {

class TTable;

// "Kies een Misc RS232 adres": one of the sixteen commands of an audio gateway (OXL: Nuvo,
// UFR: Art Sound) for the command line that the address picker left current.
class Tkiesmisc : public VtlForm {
    Q_OBJECT
public:
    explicit Tkiesmisc(QWidget* parent = nullptr);

    int misccode = 0;

    // The command line of the request: the owner table and its record. A click writes only there,
    // and only when misccode names that table.
    void bind(TTable* table, int recno);

    QPushButton* Button[16];   // Button0 .. Button15
    QPushButton* kiesnuvo;     // hidden: captions and enabled states for OXL
    QPushButton* kiesufr;      // hidden: the same for UFR

    void FormActivate() override;
    void FormClose() override;
    void kiesnuvoClick();
    void kiesufrClick();
    void ButtonClick(int n);   // Button0Click .. Button15Click: command n
    void Button0Click() { ButtonClick(0); }
    void Button1Click() { ButtonClick(1); }
    void Button2Click() { ButtonClick(2); }
    void Button3Click() { ButtonClick(3); }
    void Button4Click() { ButtonClick(4); }
    void Button5Click() { ButtonClick(5); }
    void Button6Click() { ButtonClick(6); }
    void Button7Click() { ButtonClick(7); }
    void Button8Click() { ButtonClick(8); }
    void Button9Click() { ButtonClick(9); }
    void Button10Click() { ButtonClick(10); }
    void Button11Click() { ButtonClick(11); }
    void Button12Click() { ButtonClick(12); }
    void Button13Click() { ButtonClick(13); }
    void Button14Click() { ButtonClick(14); }
    void Button15Click() { ButtonClick(15); }

    // The table component that a misccode writes into (nullptr for 0 and unknown codes).
    static TTable* tableFor(int misccode);

private:
    void setCaptions(bool ufr);
    QPointer<TTable> table_;
    int recno_ = 0;
};

} // namespace vtl
