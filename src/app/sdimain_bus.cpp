// The main window's side of the bus link: the send path, the receive paths (serial and TCP), the
// receive decoder with its routes to the waiting windows, the answer collection and the
// one-second timer (watchdog of the status list, daily archive of the bus monitor's table).
#include "app/sdimain.h"
#include "app/sdimain_bus.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "core/forms.h"
#include "logic/and_blok.h"
#include "logic/or_blok.h"
#include "app/graflogic.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "app/testadaptor.h"
#include "app/uitlees.h"
#include "core/adrescache.h"
#include "inputs/klavier.h"
#include "bus/telegram.h"
#include "inputs/licht_cel.h"
#include "dbf/fieldmatch.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "moduledialogs/answerservice.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "touch/klok_dom.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <array>

namespace vtl {

BusState* busStateOf(Tmainform& m)
{
    if (!m.busState_)
        m.busState_ = std::make_unique<BusState>();
    return m.busState_.get();
}

namespace {

// One received telegram, split up and named.
struct Received {
    int function = 0;
    int group = 0;
    int address = 0;
    QString functionName;
    QString groupText;
    QString addressText;
    QString name;
    QString timeText;   // h:m:s
    QString dateText;   // d/m/yyyy
    int second = 0;
};

// The texts of 0..255, made once: a telegram's group and address texts are shared, not built.
const QString& numberText(int v)
{
    static const auto texts = [] {
        std::array<QString, 256> t;
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = QString::number(i);
        return t;
    }();
    return texts[size_t(v & 0xFF)];
}

// The time and date texts of a telegram, made again only when the second changes.
void timeTexts(const QTime& t, const QDate& d, QString* time, QString* date)
{
    static QTime shownTime;
    static QDate shownDate;
    static QString timeText, dateText;
    if (!shownTime.isValid() || t.second() != shownTime.second() || t.minute() != shownTime.minute() ||
        t.hour() != shownTime.hour() || d != shownDate) {
        timeText = QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
        dateText = QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
        shownTime = t;
        shownDate = d;
    }
    *time = timeText;
    *date = dateText;
}

// Functions whose name is looked up in the address cache; the others show " ".
bool namedFunction(int function)
{
    switch (function) {
    case bus::Reset: case bus::Toggle: case bus::Set: case bus::Status: case bus::Analoog:
    case bus::Techniek: case bus::Select: case bus::Program:
        return true;
    default:
        return false;
    }
}

// The monitor lists telegrams only while a link is open (a test link counts as open).
bool linkOpen(const Tmainform& m)
{
    if (m.testLink && m.testLink->isOpen())
        return true;
    if (m.ComPort1 && m.ComPort1->isOpen())
        return true;
    return m.tcpclient && m.tcpclient->connected();
}

// ---- answer slots ----------------------------------------------------------------------------

struct Slot {
    QLineEdit* f;
    QLineEdit* g;
    QLineEdit* a;
};

Slot slotOf(Tmainform& m, int k)
{
    switch (k) {
    case 1: return {m.chkf1, m.chkg1, m.chka1};
    case 2: return {m.chkf2, m.chkg2, m.chka2};
    case 3: return {m.chkf3, m.chkg3, m.chka3};
    default: return {m.chkf4, m.chkg4, m.chka4};
    }
}

bool slotEmpty(Tmainform& m, int k)
{
    return slotOf(m, k).f->text().isEmpty();
}

// Function, then group, then address: the group edit of slot 2 reacts to its new text.
void fillSlot(Tmainform& m, int k, const Received& t)
{
    const Slot s = slotOf(m, k);
    s.f->setText(t.functionName);
    s.g->setText(t.groupText);
    s.a->setText(t.addressText);
}

// Fills the first empty slot among 1..last; false when all were filled.
bool fillFirstEmpty(Tmainform& m, int last, const Received& t)
{
    for (int k = 1; k <= last; ++k) {
        if (slotEmpty(m, k)) {
            fillSlot(m, k, t);
            return true;
        }
    }
    return false;
}

// ---- routes, one per function ----------------------------------------------------------------
// A window that waits for an answer of a function gets its route here when the window is added:
// the flag it raises is tested in the route of that function, in the order the windows ask.

void routeBasis(Tmainform&, const Received& t)
{
    // The code keypad's read-back: its answers carry their value in the address byte, so only a
    // query of the keypad window that is still open takes them.
    if (TKlavier* k = forms().Klavier; k && k->waiting())
        k->basisAnswer(t.address);
}

// Reset and Set: answer slots 1 and 2, then the switch state in the overview's table.
void routeResetSet(Tmainform& m, const Received& t, int onoff)
{
    // While the status list waits, only the asked module's answer counts.
    const bool expected = m.checkmodus != 8 || forms().proout->statuslijstVerwacht(t.group, t.address);
    if (m.checkfuncties->isChecked() && expected) {
        if (slotEmpty(m, 1)) {
            fillSlot(m, 1, t);
        } else if (slotEmpty(m, 2)) {
            m.antwoordstap = 2;
            fillSlot(m, 2, t);
        }
    }
    Tgrafoutputs* g = forms().grafoutputs;
    TTable* table = g->Table1;
    if (!table->Active())
        table->Open();
    const int adres = table->FieldByName("adres").index();
    const int groep = table->FieldByName("groep").index();
    TField state = table->FieldByName("onoff");
    // The rows of the module through the table's index; with an edit open in the overview the
    // rows are found by a walk that reads the edited row as it stands. A project without an
    // overview has no rows to look up (and a look-up asks the system whether the file changed).
    QList<int> rows;
    if (table->state() != TTable::dsBrowse)
        rows = recNosWhere(table, {{adres, t.addressText}, {groep, t.groupText}});
    else if (table->PhysicalCount() > 0)
        rows = table->recNosOf(RecordKey().trimmedText(adres, t.addressText).trimmedText(groep, t.groupText));
    for (int recno : rows) {
        table->setRecNo(recno);
        table->Edit();
        state.setAsInteger(onoff);
        table->Post();
    }
    // Within a batch of received telegrams the windows follow once, after the batch; a telegram
    // of a module without rows changed nothing for them to show (the overview's 50 ms timer still
    // refreshes after every Set and Reset).
    if (rows.isEmpty())
        return;
    if (BusState* s = busStateOf(m); s->decoding)
        s->overviewStale = true;
    else
        g->refreshClick();
}

// Pager: the first matching row of mail.dbf is mailed. Returns true when the decoding of this
// telegram ends here.
bool routePager(Tmainform&, const Received& t)
{
    Tmail* mail = forms().mail;
    TTable* table = mail->Table1;
    if (!table->Active())
        table->Open();
    TField adres = table->FieldByName(QStringLiteral("adres"));
    TField groep = table->FieldByName(QStringLiteral("groep"));
    table->First();
    while (!table->Eof()) {
        if (adres.AsString().trimmed() == t.addressText && groep.AsString().trimmed() == t.groupText) {
            mail->leesgegClick();
            mail->zendClick();
            return true;
        }
        table->Next();
    }
    return false;
}

void routeStatus(Tmainform& m, const Received& t)
{
    // The watchdog's deadline: two seconds on, round the minute. While the status list waits,
    // only the asked module moves it (the list set it when it asked).
    if (m.checkmodus != 8 || forms().proout->statuslijstVerwacht(t.group, t.address))
        m.wachtseconde = (t.second + 2) % 60;
    if (m.checkfuncties->isChecked() && slotEmpty(m, 1)) {
        m.antwoordstap = 1;
        fillSlot(m, 1, t);
    }
    if (m.checkmodus == 8) {
        forms().proout->statuslijstadres->setText(t.addressText);
        forms().proout->statuslijstgroep->setText(t.groupText);
    }
}

// While the clock window reads a clock back, slot 3 is kept for the clock's own answer.
bool clockReadBack()
{
    const Tklok_dom* k = forms().klok_dom;
    return k && k->leesklokBezig();
}

void routeDataSelect(Tmainform& m, const Received& t)
{
    if (m.checkfuncties->isChecked())
        fillFirstEmpty(m, clockReadBack() ? 2 : 3, t);
}

void routeMeetwaarde(Tmainform&, const Received& t)
{
    // Light sensors: the light cell's open question first, then the questions of the module
    // windows (the light sensor's measured value).
    if (Tlicht_cel* cel = forms().licht_cel; cel && cel->meetwaardeAnswer(t.address, t.group))
        return;
    moduledialogs::AnswerService::instance().offer(bus::Meetwaarde, t.address, t.group);
}

void routeKlok(Tmainform& m, const Received& t)
{
    // Memory read-out of the read-out window.
    forms().uitlees->eepromValue(t.addressText);
    // Questions of the module windows, before the counter steps.
    moduledialogs::AnswerService::instance().offer(bus::Klok, t.address, t.group);
    // The input module's read-backs (TQOR.leesblok, TQOR.leesknop) are added here, before the
    // counter steps, with that window.
    ++m.klokteller;
}

// Techniek answers to module windows: while a window's flag box is checked, the address text
// goes into its edit and the flag is lowered. Add one row per flag, in this order, as the windows
// are added: Tand_blok.vraag/info, Tor_blok.vraag/info, TWindsens.vraagin/antwin,
// TWindsens.vraagand/antwand, THAZ.vraagin/antwin, THAZ.vraagand/antwand, TGUX.vraagin/antwin,
// TGUX.vraagand/antwand, TQOR.vraagblok/vraagblokres, TQOR.vraagio/vraagiot,
// TQOR.vraagoc/vraagoct, TQOR.vraagaansl/vraagaan.
struct FlagRoute {
    QCheckBox* flag;
    QLineEdit* edit;
};

QList<FlagRoute> techniekAnswerRoutes(Forms& f)
{
    return {{f.and_blok->vraag, f.and_blok->info}, {f.or_blok->vraag, f.or_blok->info}};
}

void routeTechniek(Tmainform& m, const Received& t)
{
    Tklok_dom* klok = forms().klok_dom;
    // A clock question whose time ran out takes no late answer.
    if (klok)
        klok->leesklokTijdControle();
    if (m.checkfuncties->isChecked()) {
        if (clockReadBack()) {
            // Only the asked clock's group can answer, and only into slot 3.
            if (klok->leesklokVerwacht(t.group) && slotEmpty(m, 3)) {
                fillSlot(m, 3, t);
                m.chkf3Click();
            }
        } else {
            fillFirstEmpty(m, 4, t);
            m.chkf3Click();
        }
    }
    // Module scan and version query of the read-out window.
    forms().uitlees->scanAnswer(t.functionName, t.group, t.addressText);
    forms().uitlees->versionAnswer(t.group, t.addressText);
    for (const FlagRoute& r : techniekAnswerRoutes(forms())) {
        if (r.flag && r.flag->isChecked()) {
            r.edit->setText(t.addressText);
            r.flag->setChecked(false);
        }
    }
    // Questions of the module windows: one telegram answers one question.
    moduledialogs::AnswerService::instance().offer(bus::Techniek, t.address, t.group);
}

// ---- receive ---------------------------------------------------------------------------------

// Largest read decoded at once; the rest follows from the event loop, so a flood of telegrams
// does not freeze the windows.
constexpr qint64 kReadChunk = 16384;

void drainLinks(Tmainform& m);

void queueDrain(Tmainform& m)
{
    BusState* s = busStateOf(m);
    if (s->drainQueued)
        return;
    s->drainQueued = true;
    QTimer::singleShot(0, &m, [&m] {
        busStateOf(m)->drainQueued = false;
        drainLinks(m);
    });
}

// Reads what the links hold and decodes every whole telegram, one at a time, in arrival order.
// A read that arrives while a telegram is being decoded (a message box or a pause runs the
// event loop) is not decoded inside it: the running batch reads those bytes when it is done.
void drainLinks(Tmainform& m)
{
    BusState* s = busStateOf(m);
    if (s->decoding)
        return;
    s->decoding = true;
    auto done = qScopeGuard([s] { s->decoding = false; });
    // The monitor shows the lines of the batch together when it ends.
    const QPointer<TTestadaptor> mon = forms().Testadaptor;
    if (mon)
        mon->beginLines();
    auto shown = qScopeGuard([mon] {
        if (mon)
            ui::guarded([&mon] { mon->endLines(); });
    });
    qint64 decodedBytes = 0;
    for (;;) {
        if (forms().Config->nocom->isChecked())
            return;   // nothing is read: the bytes wait in the link
        bus::Link* link = nullptr;
        bus::TelegramPairer* pairer = nullptr;
        if (m.testLink) {
            link = m.testLink;
            pairer = &m.serialPairer;
        } else if (m.ComPort1 && m.ComPort1->bytesAvailable() > 0) {
            link = m.ComPort1.get();
            pairer = &m.serialPairer;
        } else if (m.tcpclient && m.tcpclient->bytesAvailable() > 0) {
            link = m.tcpclient.get();
            pairer = &m.tcpPairer;
        }
        if (!link || link->bytesAvailable() <= 0)
            return;
        if (decodedBytes >= kReadChunk) {
            queueDrain(m);
            return;
        }
        const QByteArray bytes = link->read(std::min(link->bytesAvailable(), kReadChunk));
        if (bytes.isEmpty())
            return;
        decodedBytes += bytes.size();
        for (const auto& [first, second] : pairer->feed(bytes)) {
            m.ontvangenadres = first;
            m.ontvangenfunctiegroep = second;
            // A telegram whose route fails shows its error (after the lines before it); the
            // next ones are still decoded.
            ui::guarded([&m, &mon] {
                try {
                    m.vertaaldata();
                } catch (...) {
                    if (mon)
                        mon->flushLines();
                    throw;
                }
            });
        }
        if (s->overviewStale) {
            s->overviewStale = false;
            ui::guarded([] { forms().grafoutputs->refreshClick(); });
        }
    }
}

void linkLostLine(Tmainform& m, const QString& message)
{
    // What was received before the loss is decoded first.
    drainLinks(m);
    TTestadaptor* mon = forms().Testadaptor;
    if (mon) {
        mon->flushLines();
        mon->asciicodes->addItem(message);
    }
}

// ---- daily archive of adaptor.dbf -----------------------------------------------------------

QString projectFile(Tmainform& m, const QString& name)
{
    return m.projectFolder() + kSep + name;
}

bool moveFile(const QString& from, const QString& to)
{
    return QFile::rename(resolveCase(from), toNative(to));
}

// True when the day's rotation is done (also when there was no adaptor.dbf to move); false
// when it failed, so that it can run again that day.
bool rotateMonitorTable(Tmainform& m, const QDate& day)
{
    TTestadaptor* mon = forms().Testadaptor;
    if (m.projectnaam.isEmpty())
        return false;   // no project: no table to archive
    // The lines collected so far belong to the day that ends: they go into the table first.
    mon->schrijfClick();
    m.tabelsluiten(mon->BusMTable);

    const QString archive = QStringLiteral("Busmonitor_%1_%2_%3.dbf")
                                .arg(day.year()).arg(day.month()).arg(day.day());
    const QString archivePath = projectFile(m, archive);
    if (fileExists(archivePath)) {
        // An archive of that name moves aside to "A" + name, or the first free of "B" .. "Z".
        QString aside;
        for (char c = 'A'; c <= 'Z' && aside.isEmpty(); ++c) {
            const QString candidate = projectFile(m, QChar(c) + archive);
            if (!fileExists(candidate))
                aside = candidate;
        }
        if (aside.isEmpty() || !moveFile(archivePath, aside)) {
            if (fileExists(projectFile(m, QStringLiteral("adaptor.dbf"))))
                m.tabelopenen(mon->BusMTable);
            ui::error(QStringLiteral("Het busmonitorbestand kan niet gearchiveerd worden: %1 bestaat al "
                                     "en kan niet hernoemd worden.").arg(archive));
            return false;
        }
    }
    const QString adaptor = projectFile(m, QStringLiteral("adaptor.dbf"));
    if (!fileExists(adaptor))
        return true;   // nothing to archive; the table stays closed
    if (!moveFile(adaptor, archivePath)) {
        m.tabelopenen(mon->BusMTable);
        ui::error(QStringLiteral("Het busmonitorbestand kan niet gearchiveerd worden als %1.").arg(archive));
        return false;
    }
    if (!writeEmptyTable(schemaAdaptor(), toNative(adaptor)))
        ui::messageDlg(QStringLiteral("Er is een fout voorgekomen!"), ui::Kind::Error, ui::Ok);
    m.tabelopenen(mon->BusMTable);
    return true;
}

} // namespace

// ---- send path -------------------------------------------------------------------------------

void Tmainform::SendrClick()
{
    state.SendrClick();
}

void Tmainform::MonleegClick()
{
    state.MonleegClick();
}

void Tmainform::functieChange()
{
    state.functieChange();
}

// ---- receive paths ---------------------------------------------------------------------------

void Tmainform::ComPort1RxChar(int)
{
    drainLinks(*this);
}

void Tmainform::tcpReadyRead()
{
    drainLinks(*this);
}

void Tmainform::shutdownTcp()
{
    if (Timer2)
        Timer2->stop();
    tcpbezig = 1;
    if (tcpclient) {
        bus::TcpLink* link = tcpclient.release();
        link->blockSignals(true);
        link->disconnectFromHost();
        link->deleteLater();
    }
    tcpPairer.reset();
}

// ---- receive decoder -------------------------------------------------------------------------

void Tmainform::vertaaldata()
{
    Forms& f = forms();
    if (f.Config->nocom->isChecked())
        return;
    // Only the second of the clock is shown and used.
    const QDateTime now = clock::nowToTheSecond();
    Received t;
    t.function = ontvangenfunctiegroep >> 4;
    t.group = ontvangenfunctiegroep & 0x0F;
    t.address = ontvangenadres;
    ontvangenfunctiegroep = uint8_t(t.group);
    t.functionName = bus::functionName(t.function);
    t.groupText = numberText(t.group);
    t.addressText = numberText(t.address);
    t.name = namedFunction(t.function) ? adresNaam(state, t.group, t.address) : QStringLiteral(" ");
    const QTime time = now.time();
    t.second = time.second();
    timeTexts(time, now.date(), &t.timeText, &t.dateText);

    if (linkOpen(*this)) {
        TTestadaptor* mon = f.Testadaptor;
        // The line in one piece: one allocation, no string per part.
        const QLatin1String sp3("   ");
        QString line;
        line.reserve(t.functionName.size() + t.groupText.size() + t.addressText.size() + t.name.size()
                     + t.timeText.size() + t.dateText.size() + 16);
        line.append(t.functionName).append(sp3).append(t.groupText).append(sp3).append(t.addressText)
            .append(sp3).append(t.name).append(sp3).append(t.timeText).append(QLatin1String("    "))
            .append(t.dateText);
        mon->addLine(line, t.groupText, t.addressText, t.functionName, t.name, t.timeText, t.dateText);
        // Beyond 300 lines the lines go into adaptor.dbf. When the table cannot be opened the
        // lines stay; the next try follows after another 301 lines.
        const qsizetype n = mon->fct.size();
        if (n > 300 && (n - 301) % 301 == 0)
            mon->linesDue();
    }

    switch (t.function) {
    case bus::Basis:
        routeBasis(*this, t);
        break;
    case bus::Reset:
        routeResetSet(*this, t, 0);
        break;
    case bus::Set:
        routeResetSet(*this, t, 1);
        break;
    case bus::Pager:
        // The mail's own line in the monitor follows the lines before it.
        if (TTestadaptor* mon = f.Testadaptor)
            mon->flushLines();
        if (routePager(*this, t))
            return;
        break;
    case bus::Status:
        routeStatus(*this, t);
        break;
    case bus::Data:
    case bus::Select:
        routeDataSelect(*this, t);
        break;
    case bus::Meetwaarde:
        routeMeetwaarde(*this, t);
        break;
    case bus::Klok:
        routeKlok(*this, t);
        break;
    case bus::Techniek:
        routeTechniek(*this, t);
        break;
    default:
        break;   // Toggle, Misc, Sturing, Analoog, Teller, Program: listed only
    }

    if (t.function == bus::Set || t.function == bus::Reset)
        f.grafoutputs->verversen = 1;
}

// ---- answer collection -----------------------------------------------------------------------

void Tmainform::StartcheckClick()
{
    state.StartcheckClick();
}

void Tmainform::chkf3Click()
{
    if (chkf3->text().isEmpty())
        return;
    if (checkmodus < 1 || checkmodus > 6)
        return;
    // Only the clock window's running read-back takes a step: a late answer changes nothing.
    Tklok_dom* k = forms().klok_dom;
    if (!k || !k->leesklokBezig())
        return;
    checkfuncties->setChecked(false);
    // checkmodus 1..6 = seconds, minutes, hours, day of the week, day of the month, month; the
    // value goes into its edit and the next value is asked; the month ends the read-back.
    const int mode = checkmodus;
    QLineEdit* const into[6] = {k->sec1, k->min1, k->uur1, k->dag1, k->datum1, k->maand1};
    into[mode - 1]->setText(chka3->text());
    switch (mode) {
    case 1: k->vraagminClick(); break;
    case 2: k->vraaguurClick(); break;
    case 3: k->vraagdagClick(); break;
    case 4: k->vraagdatumClick(); break;
    case 5: k->vraagmaandClick(); break;
    default: k->leesklokKlaar(); break;
    }
}

void Tmainform::chkg2Change()
{
    if (antwoordstap != 2 || chkg2->text().isEmpty())
        return;
    const QString f = chkf2->text();
    if (f != QLatin1String("Reset") && f != QLatin1String("Set"))
        return;
    // res1 of the asked module's own record.
    forms().proout->statuslijstAntwoord(f == QLatin1String("Set") ? 1 : 0);
    checkfuncties->setChecked(false);
    checkmodus = 0;
    antwoordstap = 0;
    forms().proout->statuslijst2Click();
}

// ---- the one-second timer --------------------------------------------------------------------

void Tmainform::sturing()
{
    BusState* s = busStateOf(*this);
    const QDateTime now = clock::now();
    QDateTime previous = s->previousTick;
    if (!previous.isValid() || previous >= now || previous.secsTo(now) > 120)
        previous = now.addSecs(-1);
    s->previousTick = now;

    // Did the moment `at` (whole seconds) pass since the previous tick? A tick that comes late
    // or early still sees the second it was waiting for, and only once.
    auto passed = [&](const QDateTime& at) { return at > previous && at <= now; };
    const QDateTime nowSecond = now.addMSecs(-now.time().msec());

    // Watchdog of the installation status list: two seconds after the last Status telegram.
    if (checkfuncties->isChecked() && checkmodus == 8 && !s->watchdogShowing) {
        bool due = false;
        for (QDateTime sec = nowSecond; sec > previous && !due; sec = sec.addSecs(-1))
            due = sec.time().second() == wachtseconde;
        if (due) {
            s->watchdogShowing = true;
            auto showing = qScopeGuard([s] { s->watchdogShowing = false; });
            const int answer = ui::messageDlg(
                QStringLiteral("De relaismodule antwoordt niet.\nKijk na of de module in de installatie "
                               "aanwezig is.\nVoer de test bij twijfel opnieuw uit\nKlik op ja om door te gaan."),
                ui::Kind::Warning, ui::Ok | ui::Cancel);
            if (answer == ui::Ok) {
                forms().proout->statuslijst2Click();
            } else {
                checkfuncties->setChecked(false);
                checkmodus = 0;
                forms().proout->statuslijstGestopt();
            }
        }
    }

    // Daily archive of the bus monitor's table, once a day at second 1 of the set minute.
    TConfig* cfg = forms().Config;
    if (cfg->monitor_on->isChecked()) {
        bool okHour = false, okMin = false;
        const int hour = cfg->monhour->text().trimmed().toInt(&okHour);
        const int minute = cfg->monmin->text().trimmed().toInt(&okMin);
        if (okHour && okMin && hour >= 0 && hour < 24 && minute >= 0 && minute < 60) {
            const QDateTime at(now.date(), QTime(hour, minute, 1));
            // Marked as done only after it succeeded: a failed rotation runs again that day when
            // the set moment passes again (the installer sets a later time).
            if (passed(at) && s->lastRotation != now.date() && rotateMonitorTable(*this, now.date()))
                s->lastRotation = now.date();
        }
    }
}

// ---- link signals --------------------------------------------------------------------------

// Connects a freshly created link's signals to the receive path.
void connectLinkToMainform(Tmainform& m, bus::Link* link, bool tcp)
{
    if (tcp)
        QObject::connect(link, &bus::Link::rxChar, &m, [&m](int) { m.tcpReadyRead(); });
    else
        QObject::connect(link, &bus::Link::rxChar, &m, [&m](int count) { m.ComPort1RxChar(count); });
    QObject::connect(link, &bus::Link::linkLost, &m, [&m](const QString& message) {
        ui::guarded([&m, &message] { linkLostLine(m, message); });
    });
}

} // namespace vtl
