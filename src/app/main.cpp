// The program: the windows in their creation order, the main window first, then the event loop
// until the main window is closed.
#include "core/forms.h"
#include "app/sdimain.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

// For tests that start the program as a process: VTL_TEST_STEPS="Testadaptor1,ExitItem" triggers
// the main window's menu actions of those object names one after another (half a second apart,
// after the first activation); the step "close" closes the main window as its close button does.
void runTestSteps(vtl::Tmainform* main)
{
    const QStringList steps =
        qEnvironmentVariable("VTL_TEST_STEPS").split(u',', Qt::SkipEmptyParts);
    int delay = 500;
    for (const QString& step : steps) {
        QTimer::singleShot(delay, main, [main, step] {
            if (step == QLatin1String("close")) {
                main->close();
                return;
            }
            if (auto* a = main->findChild<QAction*>(step))
                a->trigger();
            else
                qWarning("VTL_TEST_STEPS: no action %s", qPrintable(step));
        });
        delay += 500;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    // Qt's own dialogs and buttons speak Dutch like the rest of the program.
    vtl::ui::installQtDutchTranslation();
    // The bus monitor and other windows stay open: the program ends with the main window.
    QApplication::setQuitOnLastWindowClosed(false);

    vtl::Forms* f = vtl::Forms::create();
    // The closing steps (tables closed, settings written) have run when the signal comes; the
    // program then ends whatever windows are open. exit(), not quit(): quit() asks every window
    // to close first and is refused by the windows that only hide on closing.
    QObject::connect(f->mainform, &vtl::Tmainform::programEndRequested, &app,
                     [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    f->mainform->show();
    runTestSteps(f->mainform);
    const int rc = app.exec();
    vtl::Forms::destroy();
    return rc;
}
