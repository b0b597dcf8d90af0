// Base of every window but the main one: a single instance created at start and kept to the end.
// Show() opens it without waiting, ShowModal() through the modal seam; closing only hides it.
#pragma once
#include <QWidget>

#include <functional>

namespace vtl {

class VtlForm : public QWidget {
    Q_OBJECT
public:
    explicit VtlForm(const QString& caption, QWidget* parent = nullptr);

    void Show();          // show without waiting; runs FormActivate
    int ShowModal();      // through ui::showModal; runs FormActivate first
    void Close();         // runs FormClose, then hides
    bool Visible() const { return isVisible(); }

    // Activation steps, called by Show/ShowModal (activation events are not reliable everywhere).
    virtual void FormActivate() {}
    virtual void FormClose() {}

protected:
    // A window without border icons: its frame shows no buttons and its own button ("ok") ends
    // it. A window manager may draw a close button all the same, and Alt+F4 asks the same: such a
    // close request then does what that button does. `finish` writes and closes the window, or
    // leaves it open with its message when what it shows is refused.
    void withoutBorderIcons(std::function<void()> finish);

    void closeEvent(QCloseEvent* e) override;
    // A window that asks to be maximised (setWindowState) takes the work area before it shows.
    void showEvent(QShowEvent* e) override;
    // Every activation after the window was hidden or left runs FormActivate again.
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
private:
    bool closing_ = false;
    std::function<void()> finishOnClose_;
    bool activatePending_ = true;
};

} // namespace vtl
