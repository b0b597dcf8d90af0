// The one seam for everything that asks the installer or shows him something modal:
// message boxes and questions, file dialogs and modal windows. Tests install a ScriptedUi.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace vtl::ui {

enum class Kind { Warning, Error, Information, Confirmation, Plain };

// Buttons and answers (bit set for the buttons, one value for the answer).
enum Button : int { Yes = 1, No = 2, Ok = 4, Cancel = 8, Abort = 16, Retry = 32, Ignore = 64,
                    // Offered as a flag: the box may be closed without an answer (its close button or
                    // Escape), which then answers Closed instead of No or Cancel.
                    Closed = 128 };

struct FileDialogRequest {
    QString title;
    QString filter;          // Windows filter text: "VTL Files|*.vtl|Other Files|*.ppr"
    QString initialDir;
    QString fileName;        // the dialog's file name before it is shown
    bool save = false;
    bool mustExist = false;  // open dialog: only an existing file can be chosen
};

// "VTL Files|*.vtl|Other Files|*.ppr;*.txt" -> "VTL Files (*.vtl);;Other Files (*.ppr *.txt)".
QString qtFileFilter(const QString& windowsFilter);

class Backend {
public:
    virtual ~Backend() = default;
    // MessageDlg: returns the button that was pressed.
    virtual int message(const QString& text, Kind kind, int buttons) = 0;
    // An open/save dialog: the chosen path, or an empty text on cancel.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    // A folder chooser: the chosen folder, or an empty text on cancel.
    virtual QString folderDialog(const QString& title, const QString& initialDir) = 0;
    // Shows a window modally; returns when it is hidden. The result is the window's dynamic
    // property "modalResult" when it has one, else 0.
    virtual int showModal(QWidget* window) = 0;
    // A question with a line of text to type (InputBox); ok=false on cancel.
    virtual QString inputText(const QString& title, const QString& prompt, const QString& def, bool* ok) = 0;
};

// The backend in use (the real Qt one unless a test installed another).
Backend& backend();
// Installs a backend; returns the previous one. nullptr restores the real backend.
Backend* setBackend(Backend* b);

// Convenience wrappers used by the windows.
int messageDlg(const QString& text, Kind kind, int buttons);
inline int warning(const QString& text, int buttons = Yes) { return messageDlg(text, Kind::Warning, buttons); }
inline void error(const QString& text) { messageDlg(text, Kind::Error, Ok); }
inline void showMessage(const QString& text) { messageDlg(text, Kind::Plain, Ok); }
QString fileDialog(const FileDialogRequest& r);
int showModal(QWidget* window);

// Loads Qt's own Dutch texts (file dialog, message box buttons: "Annuleren", "Zoeken in:") from
// Qt's translations folder (Debian: qt6-translations-l10n) and installs them in the running
// application. False, with a warning in the log, when the translation is not installed.
bool installQtDutchTranslation();

// A menu item that the installer does not see but whose key works: the action leaves its menus
// and belongs to the window itself (an action hidden with setVisible(false) loses its key too).
void keyOnly(QWidget* window, QAction* action);

// Runs fn; an exception it throws is shown in an error box as the platform would, and false is
// returned. Every handler that a user action or a timer starts goes through this.
bool guarded(const std::function<void()>& fn);

// Scriptable backend for tests: answers from queues, records what was shown.
class ScriptedUi : public Backend {
public:
    struct Shown { QString text; Kind kind; int buttons; };
    QList<Shown> messages;            // every message shown, in order
    QList<int> answers;               // next answers to message(); empty -> first button offered
    QStringList fileAnswers;          // next answers to fileDialog(); empty -> "" (cancel)
    QList<FileDialogRequest> fileRequests;
    QStringList folderAnswers;
    QStringList inputAnswers;
    QList<QWidget*> modalShown;       // windows shown modally
    std::function<int(QWidget*)> onModal;  // what happens while a window is "modal"; default: nothing
    std::function<void(const QString&)> onMessage;  // runs while a message is open (events meanwhile)
    QStringList inputPrompts;         // the prompts of inputText(), in order

    int message(const QString& text, Kind kind, int buttons) override;
    QString fileDialog(const FileDialogRequest& request) override;
    QString folderDialog(const QString& title, const QString& initialDir) override;
    int showModal(QWidget* window) override;
    QString inputText(const QString& title, const QString& prompt, const QString& def, bool* ok) override;

    QStringList texts() const;        // the texts of messages, in order
};

// Installs a ScriptedUi for the lifetime of the object.
class ScopedScriptedUi {
public:
    ScopedScriptedUi() : prev_(setBackend(&ui_)) {}
    ~ScopedScriptedUi() { setBackend(prev_); }
    ScriptedUi* operator->() { return &ui_; }
    ScriptedUi& get() { return ui_; }
private:
    ScriptedUi ui_;
    Backend* prev_;
};

} // namespace vtl::ui
