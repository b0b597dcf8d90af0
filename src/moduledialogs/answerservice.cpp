/*
 * Sends questions to modules and routes their answers back, one sent question per function number
 * at a time. ask sends a question straight away, or queues it behind an open question with the
 * same function. offer takes an answer from the decoder and gives it to the open question of that
 * function, either through its handler or by writing group and address into the question's edits.
 * Ending a question in any way (an answer, a timeout, a drop or its owner being destroyed)
 * unchecks its flag and sends the next waiting question of that function. A 100 ms timer runs
 * while any question is open and ends overdue ones with a warning.
 */
#include "moduledialogs/answerservice.h"

#include "core/forms.h"
#include "core/shared.h"
#include "logic/programming_run.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace vtl::moduledialogs {

// The service is found by object name among the main window's direct children and created if
// absent. The QPointer empties when the service dies with its window, and the parent check notices
// a different main window.
AnswerService& AnswerService::instance()
{
    QWidget* m = shared().mainWindow;
    // The decoder asks for the service with many telegrams: the one found last is kept while it
    // belongs to this main window (it goes with its main window).
    static QPointer<AnswerService> last;
    if (last && last->parent() == m)
        return *last;
    auto* s = m->findChild<AnswerService*>(QStringLiteral("answerService"), Qt::FindDirectChildrenOnly);
    if (!s)
        s = new AnswerService(m);
    last = s;
    return *s;
}

AnswerService::AnswerService(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("answerService"));
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] { ui::guarded([this] { checkTimeouts(); }); });
}

QString AnswerService::timeoutMessage(int groep, int adres)
{
    return QStringLiteral("Geen antwoord van de module (groep %1, adres %2).").arg(groep).arg(adres);
}

// Each owner gets a single destroyed connection; a null owner is never watched.
void AnswerService::watch(QObject* owner)
{
    if (!owner || watched_.contains(owner))
        return;
    watched_.append(owner);
    connect(owner, &QObject::destroyed, this, [this, owner] {
        watched_.removeAll(owner);
        // The window is gone: its questions end without touching its controls.
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->q.owner == owner) {
                const int f = it->q.function;
                const bool wasOpen = it->sent;
                it = entries_.erase(it);
                // Removing an open question frees its function, so the next waiting question of
                // that function is sent.
                if (wasOpen)
                    sendNext(f);
            } else {
                ++it;
            }
        }
        updateTimer();
    });
}

// Returns the question's id, or 0 when an immediate send fails. A queued question gets its id
// without being sent and without starting the timer.
int AnswerService::ask(Question q)
{
    Entry e;
    e.id = nextId_++;
    e.owner = q.owner;
    e.q = std::move(q);
    watch(e.q.owner);
    if (e.q.flag)
        e.q.flag->setChecked(true);
    bool busy = false;
    for (const Entry& o : entries_)
        busy = busy || (o.sent && o.q.function == e.q.function);
    const int id = e.id;
    // The flag was checked above, so a queued question already shows as pending.
    if (busy) {
        entries_.push_back(std::move(e));
        return id;
    }
    if (!send(e)) {
        if (e.q.flag)
            e.q.flag->setChecked(false);
        return 0;
    }
    entries_.push_back(std::move(e));
    updateTimer();
    return id;
}

bool AnswerService::send(Entry& e)
{
    // sent and the deadline are set even when sending fails; every caller removes an entry whose
    // send failed.
    e.sent = true;
    e.deadline = clock::now().addMSecs(e.q.timeoutMs);
    return logic::ProgrammingRun::sendTelegrams(e.q.telegrams, e.q.clearMonitor);
}

void AnswerService::sendNext(int function)
{
    // Tries the first waiting question of the function; each one that cannot be sent is removed
    // and its flag unchecked, then the next is tried.
    for (;;) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [function](const Entry& e) { return e.q.function == function; });
        if (it == entries_.end() || it->sent)
            break;
        if (send(*it))
            break;
        // Not sent (a programming run is busy or the link failed; the installer saw why).
        QPointer<QCheckBox> flag = it->q.flag;
        entries_.erase(it);
        if (flag)
            flag->setChecked(false);
    }
    updateTimer();
}

void AnswerService::finish(std::deque<Entry>::iterator it, bool timedOut)
{
    // The entry is moved out before anything else, so the callbacks below cannot see it in the
    // queue.
    Entry e = std::move(*it);
    entries_.erase(it);
    if (e.q.flag)
        e.q.flag->setChecked(false);
    if (timedOut) {
        // A custom timeout text may be empty, which suppresses the warning. The timedOut callback
        // runs only while the owner still exists.
        const QString text = e.q.timeoutText ? e.q.timeoutText() : timeoutMessage(e.q.groep, e.q.adres);
        if (!text.isEmpty())
            ui::warning(text, ui::Ok);
        if (e.q.timedOut && e.owner)
            e.q.timedOut();
    }
    sendNext(e.q.function);
}

bool AnswerService::offer(int function, int adres, int groep)
{
    // Overdue questions end first, so a late answer never goes to a question that has already
    // expired.
    checkTimeouts();
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [function](const Entry& e) { return e.sent && e.q.function == function; });
    if (it == entries_.end())
        return false;
    // A question whose plausibility check refuses this group and address does not take the answer.
    if (it->q.plausible && !it->q.plausible(adres, groep))
        return false;
    if (it->q.take) {
        const auto take = it->q.take;   // a copy: the handler may ask or drop questions
        const int id = it->id;
        // The answer has arrived: no time limit ends the question while its handler runs (a
        // message box the handler shows runs timers in its own event loop).
        const QDateTime limit = it->deadline;
        it->deadline = QDateTime(QDate(9999, 12, 31), QTime(0, 0));
        const Take r = take(adres, groep);
        // The entry is looked up again by id, because the handler may have changed the queue and
        // so invalidated the iterator.
        auto again = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        // Ignore gives the question back its old deadline and leaves the answer untaken. Keep
        // starts a fresh time limit so further answers can arrive. Any other result ends the
        // question normally.
        if (r == Take::Ignore) {
            if (again != entries_.end())
                again->deadline = limit;
            return false;
        }
        // If the handler removed the question itself, the answer still counts as taken.
        if (again == entries_.end())
            return true;
        if (r == Take::Keep) {
            again->deadline = clock::now().addMSecs(again->q.timeoutMs);
            return true;
        }
        finish(again, false);
        return true;
    }
    // The answer is taken: the question ends before its edit is written, so a handler that asks
    // again finds the function free.
    Entry e = std::move(*it);
    entries_.erase(it);
    if (e.q.answerGroup)
        e.q.answerGroup->setText(QString::number(groep));
    if (e.q.answer)
        e.q.answer->setText(QString::number(adres));
    if (e.q.flag)
        e.q.flag->setChecked(false);
    sendNext(function);
    return true;
}

void AnswerService::drop(QObject* owner)
{
    if (!owner)
        return;
    QList<int> functions;
    QList<QPointer<QCheckBox>> flags;
    // Flags and functions are collected first; they are unchecked and resent only after the loop
    // has finished changing the queue.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->q.owner == owner) {
            if (it->sent)
                functions.append(it->q.function);
            flags.append(it->q.flag);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& f : flags)
        if (f)
            f->setChecked(false);
    for (int f : functions)
        sendNext(f);
    updateTimer();
}

void AnswerService::drop(int id)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end())
        return;
    // Only an open question frees its function for the next one in the queue.
    Entry e = std::move(*it);
    entries_.erase(it);
    if (e.q.flag)
        e.q.flag->setChecked(false);
    if (e.sent)
        sendNext(e.q.function);
    updateTimer();
}

void AnswerService::checkTimeouts()
{
    // Without an open question nothing times out, and the clock (a local time) is not asked.
    if (std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.sent; })) {
        updateTimer();
        return;
    }
    const QDateTime now = clock::now();
    // The search starts again after each finish, since finish can change the queue.
    for (;;) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&now](const Entry& e) { return e.sent && e.deadline <= now; });
        if (it == entries_.end())
            break;
        finish(it, true);
    }
    updateTimer();
}

// Counts queued questions as well as open ones.
bool AnswerService::waiting(QObject* owner) const
{
    return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.q.owner == owner; });
}

bool AnswerService::isOpen(int id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

// Counts only questions that have been sent.
int AnswerService::openCount() const
{
    return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.sent; }));
}

void AnswerService::updateTimer()
{
    // The timer runs only while some question is open, so queued questions alone never time out.
    const bool any = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.sent; });
    if (any && !timer_.isActive())
        timer_.start();
    else if (!any && timer_.isActive())
        timer_.stop();
}

} // namespace vtl::moduledialogs
