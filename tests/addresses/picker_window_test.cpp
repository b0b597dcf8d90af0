// The address picker's window codes on stand-in windows: the registry's named controls placed on
// the registered windows (a window that already has a control of that name keeps its own).
#include "picker_fixture.h"

#include "core/pickertarget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>

namespace {

using namespace pickertest;

// Outputs added to the table for every test here; each case picks one of these.
const Out kListedLamp{"Lamp", 1, 10, "XOT"};
const Out kStuur{"Stuur", 3, 15, "Ulo"};
const Out kDimmer{"Dimmer", 3, 30, "HOL5T"};
// The two roller records each hold the other's address (21 and 20) in their fifth field, both in
// group 2; the roller-pair case expects a pick of one to fill both slots.
const Out kRolOp{"Rolluik op", 2, 20, "XOT", "21", "2"};
const Out kRolNeer{"Rolluik neer", 2, 21, "XOT", "20", "2"};

using Snapshot = QMap<QString, QString>;   // "Window.control" -> text, check boxes "1"/"0"

class PickerWindowTest : public PickerFixture {
protected:
    // Gives every registered window a control for each name of both slots of its window codes, so
    // each pick has somewhere to write and snap() can read it back.
    void SetUp() override
    {
        PickerFixture::SetUp();
        addOutputs({kListedLamp, kStuur, kDimmer, kRolOp, kRolNeer});
        for (int code : assignedPickCodes()) {
            const PickCode* e = pickCode(code);
            // Overview-button codes are left out here; OverviewTest builds the controls for their
            // two windows itself.
            if (!e->isWindowCode() || e->variant == PickVariant::OverviewButton)
                continue;
            QWidget* w = Tkiesuitgang::callerWindow(e->window);
            // A fatal failure here returns from SetUp, so a code naming an unknown window fails
            // the test instead of crashing on a null window.
            ASSERT_NE(w, nullptr) << qPrintable(e->window);
            for (const PickSlot* s : {&e->slot, &e->next})
                for (const QString& n : s->controls()) {
                    controls.insert(e->window + QLatin1Char('.') + n);
                    // A window's own control of that name is kept; shown() and clearAll() read and
                    // write it through NamedControlsTarget when it is no line edit or check box.
                    if (w->findChild<QWidget*>(n))
                        continue;
                    // The slot's check name gets a check box and every other name a line edit; the
                    // static_cast gives both branches of ?: the common type QWidget*.
                    QWidget* c = n == s->check ? static_cast<QWidget*>(new QCheckBox(n, w)) : new QLineEdit(w);
                    c->setObjectName(n);
                }
        }
        // Runs only once every control exists, so each key maps to a widget.
        findControls();
    }

    static QWidget* control(const QString& key)
    {
        // Splits the key at its first dot, e.g. "TFEV.s1n8" gives window "TFEV" and control
        // "s1n8".
        const QString win = key.section(QLatin1Char('.'), 0, 0), name = key.section(QLatin1Char('.'), 1);
        return Tkiesuitgang::callerWindow(win)->findChild<QWidget*>(name);
    }
    // What the user sees in a control: a check box's state, else its text.
    static QString shown(QWidget* c)
    {
        // Checkable buttons are reported as "1"/"0", the form the expected Snapshots use.
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable())
            return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return e->text();
        if (auto* cb = qobject_cast<QComboBox*>(c))
            return cb->currentText();
        // Any other kind, such as a combo or spin box the window already had, is read through
        // NamedControlsTarget by its object name on its top-level window.
        return NamedControlsTarget(c->window()).text(c->objectName());
    }
    // The controls are looked up once: searching the windows for each of them before and after
    // every pick made this the slowest test of the program.
    void findControls()
    {
        // std::as_const keeps the range-for from detaching the shared QSet.
        for (const QString& key : std::as_const(controls))
            found.insert(key, control(key));
    }
    Snapshot snap() const
    {
        Snapshot s;
        for (auto it = found.begin(); it != found.end(); ++it)
            s[it.key()] = shown(it.value());
        return s;
    }
    // Blanks every control, so a pick that writes the value a control already held still shows up
    // in pickChanges, which reports differences only.
    void clearAll()
    {
        for (auto it = found.begin(); it != found.end(); ++it) {
            QWidget* c = it.value();
            if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable())
                b->setChecked(false);
            else if (auto* e = qobject_cast<QLineEdit*>(c))
                e->setText(QString());
            else
                NamedControlsTarget(c->window()).setText(it.key().section(QLatin1Char('.'), 1), QString());
        }
    }
    // What a pick changed: only the controls whose value differs.
    Snapshot pickChanges(int code, const Out& o)
    {
        // A control missing from before reads as an empty string in the comparison below.
        const Snapshot before = snap();
        // Cleared first, so only the follow-ups of this pick are checked afterwards.
        recorded.clear();
        picker->request(code, QStringLiteral("ALL"));
        // EXPECT rather than ASSERT: the diff is still returned and compared when the pick fails.
        EXPECT_TRUE(pick(o)) << code;
        const Snapshot after = snap();
        Snapshot diff;
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) != it.value())
                diff[it.key()] = it.value();
        return diff;
    }
    QLineEdit* edit(const char* window, const char* name) const
    {
        return Tkiesuitgang::callerWindow(QString::fromLatin1(window))->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QCheckBox* check(const char* window, const char* name) const
    {
        return Tkiesuitgang::callerWindow(QString::fromLatin1(window))->findChild<QCheckBox*>(QString::fromLatin1(name));
    }

    QSet<QString> controls;
    QHash<QString, QWidget*> found;   // controls by key
};

// For every window code except overview buttons: blank all controls, build the expected changes
// from the code's variant, pick, then compare the diff, messages, follow-up and the picker's
// visibility.
TEST_F(PickerWindowTest, EveryWindowCodeChangesExactlyItsControls)
{
    int checked = 0;
    for (int code : assignedPickCodes()) {
        const PickCode* e = pickCode(code);
        if (!e->isWindowCode() || e->variant == PickVariant::OverviewButton)
            continue;
        SCOPED_TRACE(testing::Message() << "code " << code);
        clearAll();
        const QString w = e->window + QLatin1Char('.');
        Snapshot want;
        // Adds an expected entry only when the slot has that control and the value is not empty;
        // e.g. in the dim pair the first slot has no address, so it gets no address entry.
        auto slot = [&](const PickSlot& s, const QString& n, const QString& g, const QString& a, bool tick) {
            if (!s.name.isEmpty() && !n.isEmpty()) want[w + s.name] = n;
            if (!s.group.isEmpty() && !g.isEmpty()) want[w + s.group] = g;
            if (!s.address.isEmpty() && !a.isEmpty()) want[w + s.address] = a;
            if (tick && !s.check.isEmpty()) want[w + s.check] = QStringLiteral("1");
        };
        Out chosen = kListedLamp;
        FollowUpKind kind = FollowUpKind::None;
        int value = 0;
        switch (e->variant) {
        case PickVariant::DimPair:
            chosen = kStuur;
            // The first slot expects "Stuur" in group 1 with no address, though kStuur is in group
            // 3 at address 15.
            slot(e->slot, QStringLiteral("Stuur"), QStringLiteral("1"), QString(), true);
            want[w + e->slot.function] = QStringLiteral("Data");
            // The second slot expects "Data niveau" at 3/28, not an address of kStuur's own.
            slot(e->next, QStringLiteral("Data niveau"), QStringLiteral("3"), QStringLiteral("28"), true);
            want[w + e->next.function] = QStringLiteral("Analoog");
            kind = FollowUpKind::DimPercent;
            // The dim follow-up carries the code's second value; the timer case below carries its
            // first.
            value = e->second;
            break;
        case PickVariant::RollerPairSlots:
            chosen = kRolOp;
            // The picked kRolOp goes into the code's next slot and its partner kRolNeer into the
            // first slot, both ticked.
            slot(e->next, kRolOp.name, QStringLiteral("2"), QStringLiteral("20"), true);
            slot(e->slot, kRolNeer.name, QStringLiteral("2"), QStringLiteral("21"), true);
            break;
        case PickVariant::TimerSlot:
            kind = FollowUpKind::Timer;
            value = e->first;
            slot(e->slot, QStringLiteral("Lamp"), QStringLiteral("1"), QStringLiteral("10"), true);
            break;
        default:
            slot(e->slot, QStringLiteral("Lamp"), QStringLiteral("1"), QStringLiteral("10"), true);
            break;
        }
        EXPECT_EQ(pickChanges(code, chosen), want);
        EXPECT_TRUE(ui->messages.isEmpty()) << qPrintable(ui->texts().join(QLatin1Char('|')));
        // The follow-up's fields are checked only when exactly one was recorded, so a wrong count
        // cannot index past the list.
        if (kind == FollowUpKind::None) {
            EXPECT_TRUE(recorded.isEmpty());
        } else {
            EXPECT_EQ(recorded.size(), 1);
        }
        if (kind != FollowUpKind::None && recorded.size() == 1) {
            EXPECT_EQ(recorded[0].kind, kind);
            EXPECT_EQ(recorded[0].value, value);
            EXPECT_EQ(recorded[0].kiescode, code);
        }
        EXPECT_FALSE(picker->isVisible());
        ++checked;
    }
    // Guards against the loop passing by skipping nearly every code.
    EXPECT_GT(checked, 200);
}

TEST_F(PickerWindowTest, LastTimerCodeFillsSlotEight)
{
    // Code 174 writes the listed lamp into slot 8 and leaves slot 7 untouched; its one follow-up
    // carries 33.
    const Snapshot diff = pickChanges(174, kListedLamp);
    EXPECT_EQ(diff.value(QStringLiteral("TFEV.s1n8")), QStringLiteral("Lamp"));
    EXPECT_EQ(diff.value(QStringLiteral("TFEV.s1act8")), QStringLiteral("1"));
    EXPECT_FALSE(diff.contains(QStringLiteral("TFEV.s1n7")));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].value, 33);
}

TEST_F(PickerWindowTest, InputFunctionLineOneHasNoCheckBox)
{
    EXPECT_EQ(pickChanges(119, kListedLamp),
              (Snapshot{{"Tinp_fct.tl1", "Lamp"}, {"Tinp_fct.gl1", "1"}, {"Tinp_fct.al1", "10"}}));
    EXPECT_EQ(pickChanges(120, kListedLamp), (Snapshot{{"Tinp_fct.tl2", "Lamp"},
                                                 {"Tinp_fct.gl2", "1"},
                                                 {"Tinp_fct.al2", "10"},
                                                 {"Tinp_fct.a2", "1"}}));
}

TEST_F(PickerWindowTest, DimPercentagePairOlderFamilyAndHol5t)
{
    // Code 183 with kStuur fills both halves of the pair, as in the DimPair case above, and
    // records a follow-up of 14.
    EXPECT_EQ(pickChanges(183, kStuur), (Snapshot{{"TFEV.s1n1", "Stuur"},
                                                  {"TFEV.s1g1", "1"},
                                                  {"TFEV.s1f1", "Data"},
                                                  {"TFEV.s1act1", "1"},
                                                  {"TFEV.s1n2", "Data niveau"},
                                                  {"TFEV.s1g2", "3"},
                                                  {"TFEV.s1a2", "28"},
                                                  {"TFEV.s1f2", "Analoog"},
                                                  {"TFEV.s1act2", "1"}}));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].value, 14);

    clearAll();
    // Sets the second slot's function control to "Set" through whatever control carries that name
    // on the FEV window.
    NamedControlsTarget(forms().FEV).setText(QStringLiteral("s1f2"), QStringLiteral("Set"));
    // With kDimmer and "s1f2" holding "Set", only the first slot's tick changes there, the second
    // slot gets the dimmer's own name and 3/30, and the follow-up becomes 15.
    EXPECT_EQ(pickChanges(183, kDimmer), (Snapshot{{"TFEV.s1act1", "1"},
                                                   {"TFEV.s1n2", "Dimmer"},
                                                   {"TFEV.s1g2", "3"},
                                                   {"TFEV.s1a2", "30"},
                                                   {"TFEV.s1act2", "1"}}));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].value, 15);
}

TEST_F(PickerWindowTest, MotionDetectorCodesOfBothControlsFillTheSameSlot)
{
    const Snapshot a = pickChanges(212, kListedLamp);
    // Without this, the second pick would write the same values again and its diff would be empty.
    clearAll();
    // Codes 212 and 244 give the same changes, both in TGUX slot 1.
    const Snapshot b = pickChanges(244, kListedLamp);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.value(QStringLiteral("TGUX.s1n1")), QStringLiteral("Lamp"));
}

TEST_F(PickerWindowTest, WindSensorRollerPair)
{
    // Code 202 with kRolOp: the picked roller goes into slot 2 and its partner into slot 1.
    EXPECT_EQ(pickChanges(202, kRolOp), (Snapshot{{"TWindsens.s1n2", "Rolluik op"},
                                                  {"TWindsens.s1g2", "2"},
                                                  {"TWindsens.s1a2", "20"},
                                                  {"TWindsens.s1act2", "1"},
                                                  {"TWindsens.s1n1", "Rolluik neer"},
                                                  {"TWindsens.s1g1", "2"},
                                                  {"TWindsens.s1a1", "21"},
                                                  {"TWindsens.s1act1", "1"}}));
}

// The address search window with its search routine, standing in for the real one.
class ZoekStandIn : public Tzoekadres {
    Q_OBJECT
public:
    // One entry per zoekClick call: "address/group/name", then " open" or " dicht" for whether the
    // picker window was visible during the search.
    QStringList calls;
    // Q_INVOKABLE puts the method in the meta-object, so it can also be called by name.
    Q_INVOKABLE void zoekClick()
    {
        calls << findChild<QLineEdit*>(QStringLiteral("zadres"))->text() + QLatin1Char('/')
                     + findChild<QLineEdit*>(QStringLiteral("zgroep"))->text() + QLatin1Char('/')
                     + findChild<QLineEdit*>(QStringLiteral("znaam"))->text()
                     + (forms().kiesuitgang->isVisible() ? QStringLiteral(" open") : QStringLiteral(" dicht"));
    }
};

TEST_F(PickerWindowTest, AddressSearchFillsItsFieldsRunsTheSearchThenCloses)
{
    ZoekStandIn zoek;
    // The three fields zoekClick reads; findChild would give null without them.
    for (const char* n : {"zadres", "zgroep", "znaam"})
        (new QLineEdit(&zoek))->setObjectName(QString::fromLatin1(n));
    // Destroyed before zoek, so forms().zoekadres points back at the real window before this
    // object goes away.
    struct Restore {
        Tzoekadres* real;
        ~Restore() { forms().zoekadres = real; }
    } restore{forms().zoekadres};
    forms().zoekadres = &zoek;
    picker->request(157, QStringLiteral("ALL"));
    EXPECT_TRUE(pick(kListedLamp));
    // The fields got kListedLamp's address 10, group 1 and name, and the search ran while the
    // picker was still visible.
    EXPECT_EQ(zoek.calls, QStringList{QStringLiteral("10/1/Lamp open")});
    EXPECT_FALSE(picker->isVisible());
}

class OverviewTest : public PickerWindowTest {
protected:
    // Strips the names from any existing controls of these names on both windows, so each
    // findChild below finds only the new plain ones; the while loop handles several controls
    // sharing a name.
    void SetUp() override
    {
        PickerWindowTest::SetUp();
        QWidget* ov = forms().grafoutputs;
        QWidget* ed0 = forms().confgrafoutput;
        // Plain stand-ins in place of the windows' own controls of these names.
        for (QWidget* w : {ov, ed0})
            for (const char* n : {"igroep", "iadres", "inaam", "Typ", "change", "aanpassen", "groep", "adres", "labl",
                                  "naam", "typ", "links", "boven", "kamer", "fct", "lab"})
                while (QWidget* old = w->findChild<QWidget*>(QString::fromLatin1(n)))
                    old->setObjectName(QString());
        for (const char* n : {"igroep", "iadres", "inaam", "Typ"})
            (new QLineEdit(ov))->setObjectName(QString::fromLatin1(n));
        auto* change = new QCheckBox(QStringLiteral("change"), ov);
        change->setObjectName(QStringLiteral("change"));
        change->setChecked(true);
        auto* room = new QComboBox(ov);
        room->setObjectName(QStringLiteral("aanpassen"));
        room->addItems({QStringLiteral("Keuken"), QStringLiteral("Salon")});
        // These come back as the editor's "links" and "boven", 120 and 45, in the test below.
        ov->setProperty("klikx", 120);
        ov->setProperty("kliky", 45);
        QWidget* ed = forms().confgrafoutput;
        for (const char* n : {"groep", "adres", "labl", "naam", "typ", "links", "boven", "kamer", "fct"})
            (new QLineEdit(ed))->setObjectName(QString::fromLatin1(n));
        auto* lab = new QCheckBox(QStringLiteral("lab"), ed);
        lab->setObjectName(QStringLiteral("lab"));
        lab->setChecked(true);
        // Preset to "Toggle" so a pick that sets "Analoog" shows up in the editor.
        ed->findChild<QLineEdit*>(QStringLiteral("fct"))->setText(QStringLiteral("Toggle"));
    }
    QString ed(const char* n) const
    {
        return forms().confgrafoutput->findChild<QLineEdit*>(QString::fromLatin1(n))->text();
    }
};

// For each record: reset the editor and overview, choose room index 1 ("Salon"), request code 278
// and pick, then check that the editor was shown modally once, with the picker still open, and
// filled from the record and the overview.
TEST_F(OverviewTest, NewOverviewButtonFillsBothWindowsThenShowsTheEditor)
{
    struct Case {
        Out chosen;
        QString fct;
    };
    // "Toggle" stays for the XOT lamp; the Ulo and HOL5T records set "Analoog".
    const Case cases[] = {{kListedLamp, "Toggle"}, {kStuur, "Analoog"}, {kDimmer, "Analoog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.version.toStdString());
        // Reset on each pass, since the previous case changed both.
        forms().confgrafoutput->findChild<QLineEdit*>(QStringLiteral("fct"))->setText(QStringLiteral("Toggle"));
        forms().grafoutputs->findChild<QCheckBox*>(QStringLiteral("change"))->setChecked(true);
        QStringList atModal;
        // Records each modal window and whether the picker was visible when it opened.
        ui->onModal = [&](QWidget* w) {
            atModal << w->objectName() + (picker->isVisible() ? QStringLiteral(" open") : QStringLiteral(" dicht"));
            EXPECT_EQ(w, forms().confgrafoutput);
            return 0;
        };
        forms().grafoutputs->findChild<QComboBox*>(QStringLiteral("aanpassen"))->setCurrentIndex(1);
        picker->request(278, QStringLiteral("ALL"));
        ASSERT_TRUE(pick(c.chosen));
        EXPECT_TRUE(ui->messages.isEmpty()) << qPrintable(ui->texts().join(QLatin1Char('|')));
        ui->messages.clear();
        EXPECT_EQ(atModal.size(), 1);
        EXPECT_TRUE(atModal.value(0).endsWith(QStringLiteral(" open")));
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(ed("groep"), QString::number(c.chosen.group));
        EXPECT_EQ(ed("adres"), QString::number(c.chosen.address));
        EXPECT_EQ(ed("labl"), c.chosen.name);
        // "naam" is expected to hold "t" for each record.
        EXPECT_EQ(ed("naam"), QStringLiteral("t"));
        EXPECT_EQ(ed("typ"), c.chosen.version);
        EXPECT_EQ(ed("links"), QStringLiteral("120"));
        EXPECT_EQ(ed("boven"), QStringLiteral("45"));
        EXPECT_EQ(ed("kamer"), QStringLiteral("Salon"));
        EXPECT_EQ(ed("fct"), c.fct);
        EXPECT_FALSE(forms().confgrafoutput->findChild<QCheckBox*>(QStringLiteral("lab"))->isChecked());
        // Both check boxes were ticked in SetUp and are expected unticked after the pick.
        EXPECT_FALSE(forms().grafoutputs->findChild<QCheckBox*>(QStringLiteral("change"))->isChecked());
    }
}

// The room changes from index 0 to 1 between request and pick: the pick is refused, with no editor
// shown, nothing filled and one message, and the picker still closes.
TEST_F(OverviewTest, AnotherRoomShownSinceTheRequestIsRefused)
{
    auto* room = forms().grafoutputs->findChild<QComboBox*>(QStringLiteral("aanpassen"));
    room->setCurrentIndex(0);
    picker->request(278, QStringLiteral("ALL"));
    room->setCurrentIndex(1);
    ASSERT_TRUE(pick(kListedLamp));
    EXPECT_TRUE(ui->modalShown.isEmpty());
    EXPECT_TRUE(ed("labl").isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_FALSE(picker->isVisible());
}

} // namespace

#include "picker_window_test.moc"
