// Ttestlijnen: "Testlijnen verzenden", up to eight hand-made telegrams sent in one go.
#pragma once
#include "core/vtlform.h"

#include <QByteArray>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vtl {

// One test line as the window holds it: texts of its fields.
struct TestLijn {
    bool send = false;
    QString function;   // the function byte as text (0, 16 .. 240)
    QString group;      // 0..15
    QString address;    // 0..255
};

// The telegrams of the checked lines, in line order. Every checked line is checked first: a
// line whose group, address or function byte is no number in its range is refused with a
// Dutch message naming the line (1-based), and then no telegram is returned at all.
QByteArray testTelegrams(const std::array<TestLijn, 8>& lines, QString* error);

class Ttestlijnen : public VtlForm {
    Q_OBJECT
public:
    explicit Ttestlijnen(QWidget* parent = nullptr);

    QComboBox *l1, *l2, *l3, *l4, *l5, *l6, *l7, *l8;                 // function names
    QLineEdit *fct1, *fct2, *fct3, *fct4, *fct5, *fct6, *fct7, *fct8; // hidden: function bytes
    QLineEdit *gr1, *gr2, *gr3, *gr4, *gr5, *gr6, *gr7, *gr8;         // groups
    QLineEdit *ad1, *ad2, *ad3, *ad4, *ad5, *ad6, *ad7, *ad8;         // addresses
    QCheckBox *zend1, *zend2, *zend3, *zend4, *zend5, *zend6, *zend7, *zend8;

    void FormCreate();
    void l1Change() { lChange(1); }
    void l2Change() { lChange(2); }
    void l3Change() { lChange(3); }
    void l4Change() { lChange(4); }
    void l5Change() { lChange(5); }
    void l6Change() { lChange(6); }
    void l7Change() { lChange(7); }
    void l8Change() { lChange(8); }
    void ZendClick();
    void Afsluiten1Click() { Close(); }

    std::array<QComboBox*, 8> l() const { return {l1, l2, l3, l4, l5, l6, l7, l8}; }
    std::array<QLineEdit*, 8> fct() const { return {fct1, fct2, fct3, fct4, fct5, fct6, fct7, fct8}; }
    std::array<QLineEdit*, 8> gr() const { return {gr1, gr2, gr3, gr4, gr5, gr6, gr7, gr8}; }
    std::array<QLineEdit*, 8> ad() const { return {ad1, ad2, ad3, ad4, ad5, ad6, ad7, ad8}; }
    std::array<QCheckBox*, 8> zend() const { return {zend1, zend2, zend3, zend4, zend5, zend6, zend7, zend8}; }

private:
    void lChange(int n);
    bool creating_ = true;
};

} // namespace vtl
