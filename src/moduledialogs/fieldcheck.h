// The one refusal form of the module windows: every value an action writes or sends is read
// and range-checked first; the first value that does not fit is named in one Dutch sentence
// ("Groep van lijn 3 moet een geheel getal van 0 tot 15 zijn.") and nothing is written or sent.
//
//     FieldCheck c;
//     const int g = c.number(s1g3->text(), QStringLiteral("Groep van lijn 3"), 0, 15);
//     ...
//     if (!c.passOrShow())
//         return;   // the installer saw the message; no table or bus was touched
#pragma once
#include <QString>
#include <optional>

namespace vtl::moduledialogs {

// A strict whole number: optional surrounding blanks, an optional minus sign and decimal
// digits only ("", "abc", "1,5", "+3", "0x10" are not numbers).
std::optional<int> wholeNumber(const QString& text);

// "<what> moet een geheel getal van <lo> tot <hi> zijn."
QString rangeMessage(const QString& what, int lo, int hi);

class FieldCheck {
public:
    // The number in `text` when it lies in lo..hi; otherwise the refusal is recorded (the first
    // one is kept) and lo is returned, so the caller can go on collecting without branching.
    int number(const QString& text, const QString& what, int lo, int hi);
    // A value the caller computed (e.g. from a codec): checked against lo..hi alike.
    int value(int v, const QString& what, int lo, int hi);
    // A refusal with a text of its own ("Selecteer eerst een functie voor lijn 2.").
    void fail(const QString& message);

    bool ok() const { return message_.isEmpty(); }
    const QString& message() const { return message_; }
    // True when every value fitted; otherwise shows the refusal (warning, OK) and returns false.
    bool passOrShow() const;

private:
    QString message_;
};

} // namespace vtl::moduledialogs
