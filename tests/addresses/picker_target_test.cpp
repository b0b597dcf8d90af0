// The seam between the picker and its caller windows: the default finds controls by name; a
// window that implements PickerTarget itself is served through its own implementation.
#include "picker_fixture.h"

#include "core/pickertarget.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

using namespace pickertest;

TEST(NamedControls, FillsEditsCombosSpinBoxesAndTicksCheckBoxes)
{
    // A plain window holding one control of each kind NamedControlsTarget handles, plus a dynamic
    // property; the target finds them only by object name.
    QWidget w;
    w.setWindowTitle(QStringLiteral("Module A"));
    auto* e = new QLineEdit(&w);
    e->setObjectName(QStringLiteral("naam"));
    auto* fixed = new QComboBox(&w);
    fixed->setObjectName(QStringLiteral("fct"));
    // A fixed combo: "Analoog" is one of its items, so setText has to select that item, since the
    // combo cannot take free text.
    fixed->addItems({QStringLiteral("Set"), QStringLiteral("Analoog")});
    auto* free = new QComboBox(&w);
    free->setObjectName(QStringLiteral("kamer"));
    // An editable combo takes "Zolder" though it is not in its list, and currentText shows it.
    free->setEditable(true);
    auto* spin = new QSpinBox(&w);
    spin->setObjectName(QStringLiteral("groep"));
    auto* c = new QCheckBox(&w);
    c->setObjectName(QStringLiteral("act"));
    // A dynamic property, not a control: value() must answer it from the window itself.
    w.setProperty("klikx", 17);

    NamedControlsTarget t(&w);
    int changes = 0;
    // Counts textChanged on the line edit only; the single change expected below shows setText
    // fires the signal once, as typing would.
    QObject::connect(e, &QLineEdit::textChanged, [&] { ++changes; });
    t.setText(QStringLiteral("naam"), QStringLiteral("Lamp"));
    t.setText(QStringLiteral("fct"), QStringLiteral("Analoog"));
    t.setText(QStringLiteral("kamer"), QStringLiteral("Zolder"));
    t.setText(QStringLiteral("groep"), QStringLiteral("12"));
    t.setChecked(QStringLiteral("act"), true);
    EXPECT_EQ(e->text(), QStringLiteral("Lamp"));
    EXPECT_EQ(changes, 1);   // the window's change handler runs as for a typed text
    EXPECT_EQ(fixed->currentText(), QStringLiteral("Analoog"));
    EXPECT_EQ(free->currentText(), QStringLiteral("Zolder"));
    EXPECT_EQ(spin->value(), 12);
    EXPECT_TRUE(c->isChecked());
    EXPECT_TRUE(t.hasControl(QStringLiteral("act")));
    EXPECT_FALSE(t.hasControl(QStringLiteral("onbekend")));
    // No control is called "klikx", so value() reads the window property; for "naam" the next line
    // shows it reads the control's text instead.
    EXPECT_EQ(t.value(QStringLiteral("klikx")).toInt(), 17);
    EXPECT_EQ(t.value(QStringLiteral("naam")).toString(), QStringLiteral("Lamp"));
    // An unknown name gives an invalid QVariant, not an empty string.
    EXPECT_FALSE(t.value(QStringLiteral("onbekend")).isValid());
    // Without a "pickerShows" property shows() answers the window title; once that property is
    // set, it wins over the title.
    EXPECT_EQ(t.shows(), QStringLiteral("Module A"));
    w.setProperty("pickerShows", QStringLiteral("Keuken"));
    EXPECT_EQ(t.shows(), QStringLiteral("Keuken"));
}

// A light-sensor window that answers the picker itself, without controls of the usual names.
class OwnFev : public TFEV, public PickerTarget {
public:
    // Each write the picker makes, by control name, so one map comparison checks all of them.
    QMap<QString, QString> texts;
    // What shows() reports; the test changes it between a request and its pick.
    QString module = QStringLiteral("Sensor 1");
    // window() is const, so the const_cast is needed to return the object as a mutable QWidget.
    QWidget* window() const override { return const_cast<OwnFev*>(this); }
    // Every name is claimed, so the picker writes through the methods below without any real
    // controls of those names.
    bool hasControl(const QString&) const override { return true; }
    void setText(const QString& n, const QString& t) override { texts[n] = t; }
    QString text(const QString& n) const override { return texts.value(n); }
    // A tick is stored as "v" and an untick as an empty string; that is why "s1act2" reads "v"
    // below.
    void setChecked(const QString& n, bool on) override { texts[n] = on ? QStringLiteral("v") : QString(); }
    QVariant value(const QString&) const override { return {}; }
    QString shows() const override { return module; }
};

class OwnTargetTest : public PickerFixture {};

TEST_F(OwnTargetTest, WindowsOwnTargetIsUsedAndItsModuleBound)
{
    addOutputs({{"Lamp", 1, 10, "XOT"}});
    OwnFev fev;
    // Restore is declared after fev and is destroyed before it, so forms().FEV points back at the
    // real window before fev goes away, even when an ASSERT leaves early.
    struct Restore {
        TFEV* real;
        ~Restore() { forms().FEV = real; }
    } restore{forms().FEV};
    forms().FEV = &fev;
    picker->request(176, QStringLiteral("REL"));
    ASSERT_TRUE(pick({"Lamp", 1, 10, "XOT"}));
    // The pick went through OwnFev's own setText and setChecked: name, group and address of the
    // listed lamp, plus the tick, all in the slot-2 names.
    EXPECT_EQ(fev.texts, (QMap<QString, QString>{{"s1n2", "Lamp"}, {"s1g2", "1"}, {"s1a2", "10"}, {"s1act2", "v"}}));
    fev.texts.clear();
    // The request is made while the window shows "Sensor 1"; the module then changes before the
    // pick.
    picker->request(176, QStringLiteral("REL"));
    fev.module = QStringLiteral("Sensor 2");
    ASSERT_TRUE(pick({"Lamp", 1, 10, "XOT"}));
    // Nothing is written to a window now showing another module, and one message is given instead.
    EXPECT_TRUE(fev.texts.isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
}

} // namespace
