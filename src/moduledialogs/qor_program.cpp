// TQOR: programming a line, a switch and the timers; reading a switch back and comparing it.
#include "moduledialogs/qor.h"

#include "core/forms.h"
#include "core/shared.h"
#include "bus/telegram.h"
#include "logic/programming_run.h"
#include "platform/a11y.h"
#include "platform/ui.h"
#include "moduledialogs/fieldcheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

using namespace qor;
using moduledialogs::rangeMessage;

void TQOR::buildProgramming()
{
    // The register button is built, wired and kept hidden; only the switch button is added to the
    // column.
    progreg = new QPushButton(QStringLiteral("Programmeer Register"), this);
    progreg->setVisible(false);
    progschak = new QPushButton(QStringLiteral("Programmeer Drukknop"), this);
    connect(progreg, &QPushButton::clicked, this, [this] { ui::guarded([this] { progregClick(); }); });
    connect(progschak, &QPushButton::clicked, this, [this] { ui::guarded([this] { progschakClick(); }); });
    leftColumn_->addWidget(progschak);

    uitlezenLabel = new QPushButton(QStringLiteral("Uitlezen ...."), this);
    uitlezenLabel->setFlat(true);
    connect(uitlezenLabel, &QPushButton::clicked, this, [this] { ui::guarded([this] { uitlezenLabelClick(); }); });
    rightColumn_->addWidget(uitlezenLabel);

    GroupBox7 = new QGroupBox(this);
    a11y::name(GroupBox7, QStringLiteral("Uitlezen"));
    auto* gl = new QGridLayout(GroupBox7);
    const QString hint = QStringLiteral("Vraag de gegevens van de module op voor deze schakelaar. Indien de gegevens "
                                        "overeenkomen met de database wordt dit aangegeven met 'OK' boven de knop.");
    // Eight read-back buttons are laid out: 1 to 6 for the connections and 7 and 8 for the
    // auxiliary buttons, and leesClick receives the 1-based number.
    for (int i = 0; i < 8; ++i) {
        w[size_t(i)] = new QLabel(QStringLiteral("Dk%1").arg(i + 1), GroupBox7);
        w[size_t(i)]->setObjectName(QStringLiteral("w%1").arg(i + 1));
        w[size_t(i)]->setVisible(false);
        const QString caption = i < 6 ? QStringLiteral("Drukknop%1").arg(i + 1) : QStringLiteral("Hulpknop%1").arg(i + 1);
        leesknoppen[size_t(i)] = new QPushButton(caption, GroupBox7);
        leesknoppen[size_t(i)]->setToolTip(hint);
        // Two rows of four switches, each with its mark above it.
        gl->addWidget(w[size_t(i)], (i / 4) * 2, i % 4);
        gl->addWidget(leesknoppen[size_t(i)], (i / 4) * 2 + 1, i % 4);
        connect(leesknoppen[size_t(i)], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { leesClick(i + 1); }); });
    }
    // The bar starts at 5 and gains one step for each answer telegram, so after 31 answers it
    // would pass 33; leesClick caps it at the maximum.
    bezig = new QProgressBar(GroupBox7);
    bezig->setRange(0, 33);
    bezig->setVisible(false);
    a11y::name(bezig, QStringLiteral("Bezig met uitlezen"));
    gl->addWidget(bezig, 4, 0, 1, 4);
    GroupBox7->setVisible(false);
    rightColumn_->addWidget(GroupBox7);
    // Hidden edits hold the 16 values of one switch: m holds those received and s those expected,
    // compared pairwise by vergelijkClick.
    for (int i = 0; i < 16; ++i) {
        m[size_t(i)] = new QLineEdit(this);
        m[size_t(i)]->setObjectName(QStringLiteral("m%1").arg(i + 1));
        m[size_t(i)]->setVisible(false);
        s[size_t(i)] = new QLineEdit(this);
        s[size_t(i)]->setObjectName(QStringLiteral("s%1").arg(i + 1));
        s[size_t(i)]->setVisible(false);
    }
    // This hidden box is handed to the read-back question as its flag and is unchecked once all 31
    // answers have arrived.
    leesknop = new QCheckBox(this);
    leesknop->setObjectName(QStringLiteral("leesknop"));
    leesknop->setVisible(false);
}

bool TQOR::send(const QByteArray& bytes, bool clearMonitor)
{
    QList<QByteArray> parts;
    // Splits the bytes into 2-byte telegrams, so a 12-byte line becomes six telegrams; a trailing
    // odd byte is not sent.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        parts << bytes.mid(i, 2);
    return logic::ProgrammingRun::sendTelegrams(parts, clearMonitor);
}

std::optional<int> TQOR::pulsesEdit()
{
    // Used wherever a Pulsteller line is sent or compared; on a bad value the caller stops before
    // anything goes out.
    const auto v = number(T2->text(), 0, 255);
    if (!v)
        ui::warning(rangeMessage(QStringLiteral("Pulsen"), 0, 255), ui::Ok);
    return v;
}

void TQOR::progregClick()
{
    if (!haveLine())
        return;
    const Line l = readLine(*qortable);
    // The current record must belong to the loaded module and pass checkLine before any telegram
    // is built.
    if (!module_.owns(l)) {
        ui::warning(outsideModuleMessage(), ui::Ok);
        return;
    }
    const QString why = checkLine(l);
    if (!why.isEmpty()) {
        ui::warning(why, ui::Ok);
        return;
    }
    int pulses = 0;
    // The pulse edit is read only for a pulse-counter line, so a bad value there does not block
    // other lines.
    if (l.flank == QLatin1String("Pulsteller")) {
        const auto p = pulsesEdit();
        if (!p)
            return;
        pulses = *p;
    }
    send(lineTelegrams(l, pulses));
}

bool TQOR::programSwitch(const std::vector<int>& lines, int pulses)
{
    QByteArray all;
    // All lines go out in a single send, and every Pulsteller line of the switch gets the same
    // count.
    for (int r : lines)
        all += lineTelegrams(lineAt(*qortable, r), pulses);
    return send(all);
}

void TQOR::progschakClick()
{
    const std::vector<int> lines = currentSwitch();
    if (lines.empty())
        return;
    bool needPulses = false;
    // Every line is checked before anything is sent, so a switch is never half programmed.
    for (int r : lines) {
        const Line l = lineAt(*qortable, r);
        const QString why = checkLine(l);
        if (!why.isEmpty()) {
            ui::warning(why, ui::Ok);
            return;
        }
        needPulses = needPulses || l.flank == QLatin1String("Pulsteller");
    }
    int pulses = 0;
    if (needPulses) {
        const auto p = pulsesEdit();
        if (!p)
            return;
        pulses = *p;
    }
    // The cursor is put on register 1 before the grid is synced.
    qortable->setRecNo(lines.front());
    programSwitch(lines, pulses);
    syncGrid();
}

void TQOR::SpeedButton3Click()
{
    if (!haveLine())
        return;
    const auto a = number(T1->text(), 0, 255);
    if (!a) {
        ui::warning(rangeMessage(QStringLiteral("Druktijd"), 0, 255), ui::Ok);
        return;
    }
    const auto b = pulsesEdit();
    if (!b)
        return;
    // The module address and group must fit into the one byte of the timer telegram.
    if (module_.printad > 255 || module_.printgr > 15) {
        ui::warning(rangeMessage(QStringLiteral("Adres van de module"), 0, 255), ui::Ok);
        return;
    }
    const Module mod = module_;
    const int fAd = qortable->FieldByName(QStringLiteral("Printad")).index();
    const int fGr = qortable->FieldByName(QStringLiteral("Printgr")).index();
    grid->setVisible(false);
    // Collects every record whose Printad and Printgr numbers match, without comparing Naammodule;
    // a blank Printad is skipped so it does not match module address 0.
    std::vector<int> own;
    for (int r = 1; r <= qortable->PhysicalCount(); ++r) {
        if (qortable->isDeletedRecNo(r))
            continue;
        if (qortable->valueAtRecNo(r, fAd).trimmed().toInt() == mod.printad &&
            qortable->valueAtRecNo(r, fGr).trimmed().toInt() == mod.printgr &&
            !qortable->valueAtRecNo(r, fAd).trimmed().isEmpty())
            own.push_back(r);
    }
    // Every line of the module gets the times in one change: all of them, or none, and then
    // nothing is sent.
    const bool stood = writeAsOne(own, [&] {
        for (int r : own) {
            qortable->setRecNo(r);
            qortable->Edit();
            qortable->FieldByName(QStringLiteral("T1")).setAsInteger(*a);
            qortable->FieldByName(QStringLiteral("T2")).setAsInteger(*b);
            qortable->Post();
        }
    });
    grid->setVisible(true);
    // mod was copied before the writes, so the key and the telegram use the values that passed the
    // checks.
    selectModule(QString::number(mod.printad) + QLatin1Char(',') + mod.naam);
    // The timer telegram is sent only when writeAsOne reports that every line took the new times.
    if (stood)
        send(timerTelegrams(mod.printad, mod.printgr, *a, *b));
}

// ---- read-back ------------------------------------------------------------------------------

void TQOR::uitlezenLabelClick()
{
    GroupBox7->setVisible(true);
}

void TQOR::leesClick(int n)
{
    if (!haveLine() || n < 1 || n > kSwitches)
        return;
    // The module's block is found by its key, then the switch's register 1, then its four lines;
    // if any of the three steps fails, nothing is asked.
    const int first = findModule(*qortable, QString::number(module_.printad) + QLatin1Char(',') + module_.naam);
    const int start = first ? switchStart(*qortable, module_, first, n) : 0;
    const std::vector<int> lines = start ? switchLines(*qortable, module_, start) : std::vector<int>{};
    if (lines.empty()) {
        ui::warning(outsideModuleMessage(), ui::Ok);
        return;
    }
    bool needPulses = false;
    // Checks all four lines and looks for a Pulsteller line as programming does, so the expected
    // values match what would be programmed.
    for (int r : lines) {
        const Line l = lineAt(*qortable, r);
        const QString why = checkLine(l);
        if (!why.isEmpty()) {
            ui::warning(why, ui::Ok);
            return;
        }
        needPulses = needPulses || l.flank == QLatin1String("Pulsteller");
    }
    int pulses = 0;
    if (needPulses) {
        const auto p = pulsesEdit();
        if (!p)
            return;
        pulses = *p;
    }
    schakelaar = n;
    qortable->setRecNo(lines.front());
    syncGrid();
    std::array<QString, 16> expected;
    for (size_t r = 0; r < lines.size(); ++r) {
        const Line l = lineAt(*qortable, lines[r]);
        const auto e = expectedBytes(l, pulses);
        for (size_t k = 0; k < 4; ++k)
            expected[r * 4 + k] = QString::number(e[k]);
        if (r == 0) {
            flankcode = flankCode(l.flank, l.functie);
            functiecode = functionCode(l.functie);
            pulsen = pulseCount(l, pulses);
        }
    }
    const Module mod = module_;
    // Shown at once; the values of this switch go into the edits when the module answers, so
    // a read-back that waits behind another does not disturb that one's comparison.
    bezig->setRange(0, 33);
    bezig->setValue(5);
    bezig->setVisible(true);
    // The counter is shared by the answer and timeout callbacks so they all see how many telegrams
    // have arrived.
    auto count = std::make_shared<int>(0);
    moduledialogs::Question q;
    q.function = bus::Klok;
    q.groep = mod.printgr;
    q.adres = mod.printad;
    q.owner = this;
    q.flag = leesknop;
    // The switch number picks the command, 0x18 for switch 1 up to 0x1F for switch 8, and it is
    // sent as two 2-byte telegrams.
    q.telegrams = {bus::ModuleCommand(0x17 + n, mod.printad, mod.printgr).left(2),
                   bus::ModuleCommand(0x17 + n, mod.printad, mod.printgr).mid(2, 2)};
    q.take = [this, n, expected, count](int value, int) {
        const int c = ++*count;
        if (c > 31)
            return moduledialogs::Take::Done;   // the module's closing telegram carries no value
        // The first answer also records which switch is being read, for vergelijkClick's mark, and
        // resets the shared klokteller to 1.
        if (c == 1) {
            leesschakelaar = n;
            shared().klokteller = 1;
            for (size_t i = 0; i < 16; ++i) {
                s[i]->setText(expected[i]);
                m[i]->clear();
            }
            bezig->setValue(5);
            bezig->setVisible(true);
        }
        bezig->setValue(std::min(bezig->maximum(), bezig->value() + 1));
        // Only odd answers carry values: answer 1 goes to m[0], 3 to m[1], and so on up to answer
        // 31, which goes to m[15].
        if (c % 2 == 1)
            m[size_t((c + 1) / 2 - 1)]->setText(QString::number(value));
        if (c == 31) {
            leesknop->setChecked(false);
            vergelijkClick();
        }
        return moduledialogs::Take::Keep;
    };
    q.timeoutText = [count, mod] {
        if (*count >= 31)
            return QString();   // complete; only the closing telegram did not come
        // For example, after 7 answers 4 values have arrived; with none, the module's usual
        // timeout message is shown.
        const int values = (*count + 1) / 2;
        if (values == 0)
            return moduledialogs::AnswerService::timeoutMessage(mod.printgr, mod.printad);
        return QStringLiteral("Onvolledig antwoord van de module: %1 van de 16 waarden ontvangen.").arg(values);
    };
    q.timedOut = [this, count] {
        // After a complete answer the comparison has already hidden the bar, so it is touched only
        // when the answer is incomplete.
        if (*count < 31)
            bezig->setVisible(false);
    };
    moduledialogs::AnswerService::instance().ask(std::move(q));
}

void TQOR::vergelijkClick()
{
    bool same = true;
    // All 16 pairs must match as text; an edit left empty matches only an empty expected value.
    for (size_t i = 0; i < 16; ++i)
        same = same && m[i]->text() == s[i]->text();
    // The OK or Niet OK mark goes above the switch that was actually read; if no valid switch was
    // recorded, the bar is only hidden.
    if (leesschakelaar >= 1 && leesschakelaar <= kSwitches) {
        QLabel* l = w[size_t(leesschakelaar - 1)];
        l->setText(same ? QStringLiteral("OK") : QStringLiteral("Niet OK"));
        l->setStyleSheet(same ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
        l->setVisible(true);
    }
    bezig->setVisible(false);
}

} // namespace vtl
