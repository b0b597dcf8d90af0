/*
 * Sends every modal question, file chooser, text prompt and modal window through one Backend
 * pointer. While no test backend is installed, a static QtBackend answers with real Qt dialogs.
 * The free functions only forward to backend(), and guarded reports exceptions through error(), so
 * those go through the installed backend too. Button answers are bit values; kOrder fixes both the
 * order of buttons in a box and the answer firstOffered falls back to.
 */
#include "platform/ui.h"

#include "platform/paths.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <exception>

namespace vtl::ui {

namespace {

// Order in which buttons stand in a message box; the first offered is the default.
constexpr Button kOrder[] = {Yes, Ok, No, Cancel, Abort, Retry, Ignore};

QString buttonText(Button b)
{
    switch (b) {
    case Yes: return QStringLiteral("Ja");
    case No: return QStringLiteral("Nee");
    case Ok: return QStringLiteral("OK");
    case Cancel: return QStringLiteral("Annuleren");
    case Abort: return QStringLiteral("Afbreken");
    case Retry: return QStringLiteral("Opnieuw");
    case Ignore: return QStringLiteral("Negeren");
    case Closed: return QStringLiteral("Sluiten");
    }
    return {};
}

QMessageBox::ButtonRole buttonRole(Button b)
{
    switch (b) {
    case Yes: return QMessageBox::YesRole;
    case No: return QMessageBox::NoRole;
    case Ok: return QMessageBox::AcceptRole;
    case Cancel: return QMessageBox::RejectRole;
    case Abort: return QMessageBox::RejectRole;
    case Retry: return QMessageBox::AcceptRole;
    case Ignore: return QMessageBox::AcceptRole;
    case Closed: return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

// Returns the first flag of kOrder set in buttons, or Ok when none is set, so Retry|Ignore gives
// Retry and No|Yes gives Yes whatever the bit values.
int firstOffered(int buttons)
{
    for (Button b : kOrder)
        if (buttons & b)
            return b;
    return Ok;
}

QString titleOf(Kind kind)
{
    switch (kind) {
    case Kind::Warning: return QStringLiteral("Waarschuwing");
    case Kind::Error: return QStringLiteral("Fout");
    case Kind::Information: return QStringLiteral("Informatie");
    case Kind::Confirmation: return QStringLiteral("Bevestiging");
    case Kind::Plain: break;
    }
    return QGuiApplication::applicationDisplayName();
}

QMessageBox::Icon iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Error: return QMessageBox::Critical;
    case Kind::Information: return QMessageBox::Information;
    case Kind::Confirmation: return QMessageBox::Question;
    case Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

// Texts written for Windows break lines with CR (or CR LF).
QString plainLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher : public QObject {
public:
    // Starts watching the window from construction; the loop is held by raw pointer and must
    // outlive the watcher.
    HideWatcher(QWidget* w, QEventLoop* loop) : loop_(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            loop_->quit();
        return false;
    }
private:
    QEventLoop* loop_;
};

class QtBackend : public Backend {
public:
    int message(const QString& text, Kind kind, int buttons) override
    {
        // A mask with no answer button, such as 0 or only Closed, gets a lone Ok, so made below is
        // never empty and first() is valid.
        if ((buttons & (Yes | No | Ok | Cancel | Abort | Retry | Ignore)) == 0)
            buttons = Ok;
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(titleOf(kind));
        box.setIcon(iconOf(kind));
        box.setTextFormat(Qt::PlainText);
        box.setText(plainLines(text));
        QList<QPair<QAbstractButton*, Button>> made;
        for (Button b : kOrder) {
            if (!(buttons & b))
                continue;
            QAbstractButton* pb = box.addButton(buttonText(b), buttonRole(b));
            made.append({pb, b});
        }
        // The first button in kOrder becomes the default; qobject_cast yields null if addButton
        // made something other than a push button.
        box.setDefaultButton(qobject_cast<QPushButton*>(made.first().first));
        QAbstractButton* closer = nullptr;
        if (buttons & Closed) {
            // Closing the box is an answer of its own: a hidden button takes the close button and Escape.
            closer = box.addButton(QStringLiteral("Sluiten"), QMessageBox::RejectRole);
            closer->hide();
            box.setEscapeButton(closer);
        }
        // Escape answers Cancel, else No, else the only button.
        for (Button esc : {Cancel, No, Abort}) {
            // Cancel is tried first, then No, then Abort, and the escapeButton() check keeps the
            // first match, so with No|Abort Escape answers No; a Closed closer set above blocks
            // all of them.
            for (const auto& m : made)
                if (m.second == esc && !box.escapeButton())
                    box.setEscapeButton(m.first);
        }
        // Only a one-button box lets Escape press its button; Yes|Retry, for example, ends with no
        // escape button.
        if (!box.escapeButton() && made.size() == 1)
            box.setEscapeButton(made.first().first);
        box.exec();
        for (const auto& m : made)
            if (box.clickedButton() == m.first)
                return m.second;
        if (buttons & Closed)
            return Closed;
        // Without Closed, a box closed some other way answers Cancel if offered, then No, then the
        // first offered button: Yes|Ok gives Yes.
        return (buttons & Cancel) ? Cancel : (buttons & No) ? No : firstOffered(buttons);
    }

    QString fileDialog(const FileDialogRequest& r) override
    {
        QFileDialog dlg(QApplication::activeWindow(), r.title);
        dlg.setNameFilter(qtFileFilter(r.filter));
        if (!r.initialDir.isEmpty())
            dlg.setDirectory(resolveCase(r.initialDir));
        if (!r.fileName.isEmpty())
            dlg.selectFile(toNative(r.fileName));
        if (r.save) {
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
        } else {
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        }
        // Cancel and an accepted dialog without a selection both give an empty text.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().first();
    }

    QString folderDialog(const QString& title, const QString& initialDir) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title,
                                                 resolveCase(initialDir));
    }

    int showModal(QWidget* window) override
    {
        if (!window)
            return 0;
        // The window may be deleted while the loop runs; the guard then turns null and nothing
        // below touches the dead object.
        QPointer<QWidget> guard(window);
        const Qt::WindowModality before = window->windowModality();
        window->setWindowModality(Qt::ApplicationModal);
        // Cleared so that a value left from an earlier showing is not returned when the window
        // hides without setting one.
        window->setProperty("modalResult", QVariant());
        QEventLoop loop;
        HideWatcher watcher(window, &loop);
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        // If show() left the window invisible, no Hide would ever arrive to quit the loop, so the
        // loop is skipped.
        if (window->isVisible())
            loop.exec(QEventLoop::DialogExec);
        if (!guard)
            return 0;
        // The watcher lives on this stack frame, so it is detached here; the old modality is
        // restored for later showings.
        window->removeEventFilter(&watcher);
        window->setWindowModality(before);
        const QVariant v = window->property("modalResult");
        return v.isValid() ? v.toInt() : 0;
    }

    QString inputText(const QString& title, const QString& prompt, const QString& def,
                      bool* ok) override
    {
        QInputDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(title);
        dlg.setLabelText(plainLines(prompt));
        dlg.setTextValue(def);
        dlg.setOkButtonText(QStringLiteral("OK"));
        dlg.setCancelButtonText(QStringLiteral("Annuleren"));
        const bool accepted = dlg.exec() == QDialog::Accepted;
        if (ok)
            *ok = accepted;
        // On cancel the default text comes back, so only ok tells a cancel from an accepted
        // default.
        return accepted ? dlg.textValue() : def;
    }
};

QtBackend& qtBackend()
{
    static QtBackend b;
    return b;
}

Backend*& current()
{
    static Backend* b = nullptr;
    return b;
}

} // namespace

// Reads the parts as description and pattern pairs. A pair with both sides empty is skipped; an
// empty or missing pattern part becomes *, so "Text|" gives "Text (*)"; a missing description is
// replaced by the patterns, so "|*.a;*.b" gives "*.a *.b (*.a *.b)".
QString qtFileFilter(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString desc = parts.at(i).trimmed();
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1).trimmed() : QString();
        if (desc.isEmpty() && patterns.isEmpty())
            continue;
        QStringList pats = patterns.split(u';', Qt::SkipEmptyParts);
        for (QString& p : pats)
            p = p.trimmed();
        pats.removeAll(QString());
        if (pats.isEmpty())
            pats << QStringLiteral("*");
        out << (desc.isEmpty() ? pats.join(u' ') : desc) + QStringLiteral(" (") + pats.join(u' ') +
                   u')';
    }
    return out.join(QStringLiteral(";;"));
}

Backend& backend()
{
    return current() ? *current() : qtBackend();
}

// The installed backend is not owned here and must outlive its installation; callers keep the
// returned pointer to restore it, as ScopedScriptedUi does.
Backend* setBackend(Backend* b)
{
    Backend* prev = current();
    current() = b;
    return prev;
}

bool installQtDutchTranslation()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Parented to the application, so an installed translator lives as long as the application;
    // after a failed load it is deleted here.
    auto* qt = new QTranslator(app);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!qt->load(QLocale(QLocale::Dutch, QLocale::Belgium), QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
        qWarning("Qt's Dutch translation (qtbase_nl.qm) was not found in %s", qPrintable(dir));
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

int messageDlg(const QString& text, Kind kind, int buttons)
{
    return backend().message(text, kind, buttons);
}

QString fileDialog(const FileDialogRequest& r)
{
    return backend().fileDialog(r);
}

int showModal(QWidget* window)
{
    return backend().showModal(window);
}

void keyOnly(QWidget* window, QAction* action)
{
    // Removes the action from every other widget it was added to, such as menus and toolbars.
    for (QObject* o : action->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != window)
            w->removeAction(action);
    // Kept visible because a hidden action's key stops working; WindowShortcut lets the key fire
    // anywhere within the window.
    action->setVisible(true);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!window->actions().contains(action))
        window->addAction(action);
}

// True only when fn returns normally; a std::exception with an empty what() and any non-standard
// exception both show the same fixed text.
bool guarded(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        error(text.isEmpty() ? QStringLiteral("Er is een fout voorgekomen!") : text);
    } catch (...) {
        error(QStringLiteral("Er is een fout voorgekomen!"));
    }
    return false;
}

// --- ScriptedUi ---------------------------------------------------------------------------

int ScriptedUi::message(const QString& text, Kind kind, int buttons)
{
    // Records first, then runs onMessage while the message counts as open, then answers from the
    // queue or with what a real box would default to.
    messages.append({text, kind, buttons});
    if (onMessage)
        onMessage(text);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return firstOffered(buttons);
}

QString ScriptedUi::fileDialog(const FileDialogRequest& request)
{
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedUi::folderDialog(const QString& title, const QString& initialDir)
{
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

int ScriptedUi::showModal(QWidget* window)
{
    // Every call is recorded, null windows included. With onModal and a window, the window is
    // shown, onModal gives the result, and the window is hidden unless onModal deleted it; without
    // onModal a window is just hidden and the result is 0.
    modalShown.append(window);
    int result = 0;
    if (onModal && window) {
        QPointer<QWidget> guard(window);
        window->show();
        result = onModal(window);
        if (guard)
            window->hide();
    } else if (onModal) {
        result = onModal(window);
    } else if (window) {
        window->hide();
    }
    return result;
}

QString ScriptedUi::inputText(const QString& title, const QString& prompt, const QString& def,
                              bool* ok)
{
    inputPrompts.append(prompt);
    const bool answered = !inputAnswers.isEmpty();
    if (ok)
        *ok = answered;
    return answered ? inputAnswers.takeFirst() : def;
}

QStringList ScriptedUi::texts() const
{
    QStringList out;
    for (const Shown& s : messages)
        out << s.text;
    return out;
}

} // namespace vtl::ui
