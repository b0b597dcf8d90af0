/*
 * Tests the ui layer in two ways. With a ScopedScriptedUi installed, message, file, folder, input
 * and modal requests are recorded and answered from queues, and an empty queue falls back to a
 * default button or a cancel. With no backend, the real Qt dialogs are driven from a zero-delay
 * timer that fires inside the dialog's own event loop. It also tests Windows filter conversion,
 * exceptions caught by guarded, and Qt's Dutch translation, which is loaded and then removed.
 */
#include "platform/ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include "qtprint.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vtl;
using namespace vtl::ui;

TEST(ScriptedUi, RecordsMessagesAndAnswersFromTheQueueThenTheFirstButton)
{
    ScopedScriptedUi ui;
    // The queue is consumed from the front; once it is empty the answer is the first button
    // offered.
    ui->answers = {No};
    EXPECT_EQ(warning("Aanmaken nieuwe database?", Yes | No), No);   // from the queue
    EXPECT_EQ(warning("Adres reeds in gebruik", Yes | No), Yes);     // queue empty: first offered
    struct Case { int buttons; int answer; };
    // The fallback is not simply the lowest flag: Ok wins over No, No over Cancel, and with no
    // buttons at all the answer is Ok.
    const Case cases[] = {
        {Yes | No | Cancel, Yes}, {No | Ok, Ok}, {No | Cancel, No}, {Cancel, Cancel},
        {Abort | Retry | Ignore, Abort}, {Retry | Ignore, Retry}, {0, Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageDlg("x", Kind::Confirmation, c.buttons), c.answer) << c.buttons;
    error("Er is een fout voorgekomen!");
    showMessage("Klaar");

    // Two warnings, seven cases, one error and one plain message make eleven, so index 9 is the
    // error and 10 the plain message.
    ASSERT_EQ(ui->messages.size(), 11);
    EXPECT_EQ(ui->messages[0].text, "Aanmaken nieuwe database?");
    EXPECT_EQ(ui->messages[0].kind, Kind::Warning);
    EXPECT_EQ(ui->messages[0].buttons, Yes | No);
    EXPECT_EQ(ui->messages[9].kind, Kind::Error);
    // error() offers Ok only.
    EXPECT_EQ(ui->messages[9].buttons, Ok);
    EXPECT_EQ(ui->messages[10].kind, Kind::Plain);
    EXPECT_EQ(ui->texts().first(), "Aanmaken nieuwe database?");
    EXPECT_EQ(ui->texts().last(), "Klaar");
}

TEST(ScriptedUi, FileFolderAndInputDialogsAnswerFromTheirQueuesOrCancel)
{
    ScopedScriptedUi ui;
    ui->fileAnswers = {"/p/Villa.vtl"};
    FileDialogRequest r;
    r.title = "Open project";
    r.filter = "VTL Files|*.vtl";
    EXPECT_EQ(fileDialog(r), "/p/Villa.vtl");
    // The file queue is now empty, so the dialog counts as cancelled; the request is still
    // recorded.
    EXPECT_EQ(fileDialog(r), "");                    // cancelled
    ASSERT_EQ(ui->fileRequests.size(), 2);
    EXPECT_EQ(ui->fileRequests[0].filter, "VTL Files|*.vtl");
    // mustExist is false unless it is set.
    EXPECT_FALSE(ui->fileRequests[0].mustExist);

    ui->folderAnswers = {"/backup"};
    EXPECT_EQ(backend().folderDialog("Map", "/"), "/backup");
    EXPECT_EQ(backend().folderDialog("Map", "/"), "");

    ui->inputAnswers = {"1234"};
    bool ok = false;
    EXPECT_EQ(backend().inputText("Code", "Geef de code", "0", &ok), "1234");
    EXPECT_TRUE(ok);
    // With the input queue empty, the default text comes back and ok is set to false.
    EXPECT_EQ(backend().inputText("Code", "Nog eens", "0", &ok), "0");
    EXPECT_FALSE(ok);
    EXPECT_EQ(ui->inputPrompts, (QStringList{"Geef de code", "Nog eens"}));
}

TEST(ScriptedUi, ModalWindowsAreRecordedShownDuringOnModalAndHiddenAfter)
{
    ScopedScriptedUi ui;
    QWidget w;
    // Without an onModal script the window is never left shown.
    EXPECT_EQ(showModal(&w), 0);                     // no script: returns at once
    EXPECT_FALSE(w.isVisible());

    bool visibleInside = false;
    // onModal runs while the window is shown; its return value becomes showModal's result, and the
    // window is hidden afterwards.
    ui->onModal = [&](QWidget* shown) {
        visibleInside = shown == &w && shown->isVisible();
        return 7;
    };
    EXPECT_EQ(showModal(&w), 7);
    EXPECT_TRUE(visibleInside);
    EXPECT_FALSE(w.isVisible());
    // Every showModal call is recorded, scripted or not.
    EXPECT_EQ(ui->modalShown, (QList<QWidget*>{&w, &w}));
}

TEST(ScriptedUi, ScopedUiRestoresThePreviousBackend)
{
    ScopedScriptedUi outer;
    {
        ScopedScriptedUi inner;
        showMessage("binnen");
        EXPECT_EQ(&backend(), &inner.get());
    }
    EXPECT_EQ(&backend(), &outer.get());
    showMessage("buiten");
    // The inner message went to the inner backend only.
    EXPECT_EQ(outer->texts(), QStringList{"buiten"});
}

TEST(Guarded, AnExceptionBecomesAnErrorBoxWithItsDutchText)
{
    ScopedScriptedUi ui;
    EXPECT_TRUE(guarded([] {}));
    EXPECT_FALSE(guarded([] {
        // The text is passed as UTF-8 bytes; the box must show it decoded, accents and dash
        // intact.
        throw std::invalid_argument(QStringLiteral("Adres 300 ligt buiten 0..255 — één").toStdString());
    }));
    // A thrown value that is not an exception gets the general error text.
    EXPECT_FALSE(guarded([] { throw 42; }));
    bool after = false;
    EXPECT_FALSE(guarded([&] {
        throw std::runtime_error("Bestand niet gevonden");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(ui->messages[0].text, QString::fromUtf8("Adres 300 ligt buiten 0..255 — één"));
    EXPECT_EQ(ui->messages[0].kind, Kind::Error);
    EXPECT_EQ(ui->messages[1].text, "Er is een fout voorgekomen!");
    EXPECT_EQ(ui->messages[2].text, "Bestand niet gevonden");
}

TEST(FileFilter, WindowsFilterTextsBecomeQtFilters)
{
    struct Case { QString windows; QString qt; };
    // Each description|patterns pair becomes "description (patterns)", pairs are joined by ";;",
    // semicolons between patterns become spaces, a trailing bar is dropped, and a pattern already
    // in the description is still appended.
    const Case cases[] = {
        {"VTL Files|*.vtl|Other Files|*.ppr", "VTL Files (*.vtl);;Other Files (*.ppr)"},
        {"Afbeeldingen|*.bmp;*.jpg", "Afbeeldingen (*.bmp *.jpg)"},
        {"Bitmaps (*.bmp)|*.bmp", "Bitmaps (*.bmp) (*.bmp)"},
        {"Alles|*.*", "Alles (*.*)"},
        {"Tabellen|*.dbf|", "Tabellen (*.dbf)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFileFilter(c.windows), c.qt) << c.windows.toStdString();
}

// The real backend, driven from inside its own event loop.
namespace {

template <class Fn>
void whenModalShows(Fn fn)
{
    // A zero timer posted before the dialog opens is delivered by the dialog's nested loop, so
    // activeModalWidget is the dialog by then.
    QTimer::singleShot(0, [fn] {
        QWidget* w = QApplication::activeModalWidget();
        // Without this, the nested loop would never end and the test would hang.
        if (!w) {
            // Never leave the dialog's loop running: close whatever dialog is up.
            ADD_FAILURE() << "no modal window";
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible())
                    d->reject();
            return;
        }
        fn(w);
    });
}

} // namespace

TEST(QtUi, MessageBoxesHaveDutchButtonsTheKindsIconAndReturnThePressedButton)
{
    // With no scripted backend left installed, the calls below use the real Qt dialogs.
    ASSERT_EQ(setBackend(nullptr), nullptr);
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString shownText;
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        shownText = box->text();
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Nee")
                b->click();
    });
    // The carriage return must be shown as a line break, and "<b>" must come back as written.
    EXPECT_EQ(messageDlg("Eerste lijn\rTweede lijn <b>", Kind::Warning, Yes | No | Cancel), No);
    // Sorting makes the check independent of the order the style lays out the buttons.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Annuleren", "Ja", "Nee"}));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(shownText, "Eerste lijn\nTweede lijn <b>");

    whenModalShows([&](QWidget* w) {
        icon = static_cast<QMessageBox*>(w)->icon();
        static_cast<QMessageBox*>(w)->reject();  // Escape / closed
    });
    // Closing a box that offers only Ok still answers Ok.
    EXPECT_EQ(messageDlg("Fout", Kind::Error, Ok), Ok);
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST(QtUi, ModalWindowRunsUntilHiddenAndGivesItsResult)
{
    QWidget w;
    // This runs inside showModal's loop; the modalResult property becomes its result, and hiding
    // the window ends the loop.
    QTimer::singleShot(0, &w, [&w] {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
        w.setProperty("modalResult", 2);
        w.hide();
    });
    EXPECT_EQ(showModal(&w), 2);
    EXPECT_FALSE(w.isVisible());
}

TEST(QtUi, OpenDialogTakesTheConvertedFilterAndMayAskForANewFile)
{
    QFileDialog::FileMode mode = QFileDialog::Directory;
    QStringList filters;
    // The dialog is rejected after reading it, so fileDialog returns an empty string.
    auto inspect = [&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        mode = dlg->fileMode();
        filters = dlg->nameFilters();
        dlg->reject();
    };
    FileDialogRequest r;
    r.filter = "VTL Files|*.vtl|Other Files|*.ppr";
    whenModalShows(inspect);
    EXPECT_EQ(fileDialog(r), "");
    // Without mustExist any name may be typed, including a new file; with it, only an existing
    // one.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(filters, (QStringList{"VTL Files (*.vtl)", "Other Files (*.ppr)"}));
    r.mustExist = true;
    whenModalShows(inspect);
    EXPECT_EQ(fileDialog(r), "");
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

// Qt's own dialogs speak Dutch (issue 7: "Open", "Cancel", "Look in" were English).
TEST(QtTranslation, QtsOwnTextsAreDutch)
{
    // Returns false when Qt's Dutch translation files cannot be found.
    ASSERT_TRUE(vtl::ui::installQtDutchTranslation()) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Openen"));
    // The exact Dutch wording is not fixed here, only that it is no longer the English text.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    // Removed again, so the other tests of this program see Qt's own texts.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
