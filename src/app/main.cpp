// The program: the windows in their creation order, the main window first, then the event loop
// until the main window is closed.
#include "app/forms.h"
#include "app/sdimain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    // The bus monitor and other windows stay open: the program ends with the main window.
    QApplication::setQuitOnLastWindowClosed(false);

    vtl::Forms* f = vtl::Forms::create();
    QObject::connect(f->mainform, &vtl::Tmainform::programEndRequested, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    f->mainform->show();
    const int rc = app.exec();
    vtl::Forms::destroy();
    return rc;
}
