// The shell: open a page or document, a mail link, start a program. Tests record instead.
#pragma once
#include <QString>
#include <QStringList>

namespace vtl::shell {

enum class Show { Normal, Maximized };

struct Request { enum Type { Open, Mail, Run } type; QString target; Show show; QStringList args; };

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool execute(const Request& r) = 0;
};

Backend* setBackend(Backend* b);  // nullptr restores the real one
bool open(const QString& fileOrUrl, Show show = Show::Normal);   // ShellExecute "open"
bool mail(const QString& mailtoUrl);                             // "mailto:" link
bool run(const QString& program, const QStringList& args = {});  // start, nothing awaited

// The platform's plain-text editor (the default program for text/plain, whatever program a
// file's extension names): a full path, or an empty text when there is none.
QString plainTextEditor();
// Tests: a fixed editor path (an empty text restores the lookup).
void setPlainTextEditor(const QString& path);

class Recorder : public Backend {
public:
    QList<Request> requests;
    bool execute(const Request& r) override { requests.append(r); return true; }
};

} // namespace vtl::shell
