// The sizes a window is drawn at, in order: the first is the size the installer sees it open at,
// and a second one means that it changed size after it was on the screen.
#pragma once
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace testutil {

class DrawnSizes : public QObject {
public:
    // Watches the whole application: the window's platform window is made as it first shows.
    explicit DrawnSizes(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }
    ~DrawnSizes() override { qApp->removeEventFilter(this); }
    const QList<QSize>& sizes() const { return sizes_; }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The size the window system is asked to put on the screen, as it is asked, and every
        // size the window is drawn at after that.
        if (e->type() == QEvent::Show && o->isWindowType() && o == window_->windowHandle())
            note(static_cast<QWindow*>(o)->size());
        else if (o == window_ && e->type() == QEvent::Paint)
            note(window_->size());
        return false;
    }

    // The window is maximised, fills the work area of its screen less its frame, and was drawn
    // at that size only: from the first time it showed, and again now.
    ::testing::AssertionResult onlyMaximised()
    {
        if (!window_->isMaximized())
            return ::testing::AssertionFailure() << "the window is not maximised";
        window_->repaint();
        const QSize now = window_->size();
        const QMargins frame = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
        const QSize work = window_->screen()->availableGeometry().size().shrunkBy(frame);
        QStringList drawn;
        for (const QSize& s : sizes_)
            drawn << QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
        if (now != work)
            return ::testing::AssertionFailure() << "the window is " << now.width() << "x" << now.height()
                                                 << ", the work area less the frame " << work.width() << "x"
                                                 << work.height();
        if (sizes_ != QList<QSize>{now})
            return ::testing::AssertionFailure() << "the window was drawn at " << drawn.join(QStringLiteral(", ")).toStdString();
        return ::testing::AssertionSuccess();
    }

private:
    void note(QSize size)
    {
        if (sizes_.isEmpty() || sizes_.last() != size)
            sizes_ << size;
    }
    QWidget* window_;
    QList<QSize> sizes_;
};

} // namespace testutil
