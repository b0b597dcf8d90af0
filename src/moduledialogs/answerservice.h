// Questions to modules and their answers. A window asks through the service; the service sends
// the question, ticks the window's flag, hands the next telegram of the expected function to
// that one question, writes the answer (the telegram's address byte as decimal text) into the
// window's answer edit and then unticks the flag, so the edit's change handler decodes it.
//
// The answer's value sits in its address byte, so its sender cannot be read; the service makes
// it the asked module's answer instead:
// - one open question per answer function across all windows; a later question of the same
//   function waits and is sent when the open one ends;
// - one telegram answers one question, never every ticked flag;
// - a value that cannot be the answer (the question's plausibility check) is not taken;
// - no answer within 3 s: "Geen antwoord van de module (groep g, adres a).", the flag unticked,
//   later telegrams ignored;
// - a window that loads another module or closes drops its questions.
//
// Time comes from the clock seam: a question's limit is measured with clock::now(), checked by
// a short timer and before every telegram, so a test moves the fake time and calls
// checkTimeouts().
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace vtl::moduledialogs {

// What a question does with a telegram of its function.
enum class Take {
    Ignore,   // not a possible answer: left alone, the question stays open
    Keep,     // taken, the question stays open for more (a read-back of several telegrams)
    Done,     // taken, the question ends
};

struct Question {
    int function = 11;            // the answer's bus function (Techniek 11, Meetwaarde 7, Klok 9)
    int groep = 0;                // the asked module, for the message
    int adres = 0;
    QObject* owner = nullptr;     // the asking window; drop(owner) ends its questions
    QList<QByteArray> telegrams;  // the question, sent when it goes out
    bool clearMonitor = true;     // shared().MonleegClick before the question
    QPointer<QCheckBox> flag;     // ticked while the question waits, unticked when it ends
    QPointer<QLineEdit> answer;   // receives the address byte as decimal text (when `take` is not set)
    QPointer<QLineEdit> answerGroup;  // optionally receives the group as decimal text, before `answer`
    // A value that cannot be the answer is not taken (address byte, group nibble).
    std::function<bool(int adres, int groep)> plausible;
    // Instead of writing `answer`: the question's own handling of a telegram.
    std::function<Take(int adres, int groep)> take;
    // Runs after the time-out message (the flag is already unticked).
    std::function<void()> timedOut;
    // The time-out message of this question instead of the standard one; an empty text shows
    // nothing (a read-back that got all its values and misses only its closing telegram).
    std::function<QString()> timeoutText;
    int timeoutMs = 3000;         // from sending, and again after every telegram taken with Keep
};

class AnswerService : public QObject {
    Q_OBJECT
public:
    // The service of the current window registry (it lives as long as the main window).
    static AnswerService& instance();

    explicit AnswerService(QObject* parent = nullptr);

    // Asks: sends at once when no question of that function is open, else queues it. Returns
    // the question's id (0 when it could not be sent: nothing was sent, the flag stays clear).
    int ask(Question q);

    // A telegram of `function` arrived: true when a question took it.
    bool offer(int function, int adres, int groep);

    // Ends the owner's questions, open or waiting, without a message.
    void drop(QObject* owner);
    // Ends one question without a message.
    void drop(int id);

    // Ends the questions whose time is up (with the message) and sends the next ones.
    void checkTimeouts();

    bool waiting(QObject* owner) const;   // the owner has a question open or queued
    bool isOpen(int id) const;
    int openCount() const;

    static QString timeoutMessage(int groep, int adres);

private:
    struct Entry {
        int id = 0;
        Question q;
        QPointer<QObject> owner;
        QDateTime deadline;
        bool sent = false;
    };
    bool send(Entry& e);
    void finish(std::deque<Entry>::iterator it, bool timedOut);
    void sendNext(int function);
    void updateTimer();
    void watch(QObject* owner);

    std::deque<Entry> entries_;   // in asking order; the first sent one of a function is open
    int nextId_ = 1;
    QTimer timer_;
    QList<QObject*> watched_;
};

} // namespace vtl::moduledialogs
