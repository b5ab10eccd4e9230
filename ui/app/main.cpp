/*
 * Runs Qt's event loop between InitInstance and ExitInstance.
 */
#include "CtarvelApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Declared after QApplication, so destroyed before it.
    CtarvelApp app;
    app.InstallPlatformServices();
    // mid(1) drops the program name; failure skips the event loop.
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitInstance(1);
    return app.ExitInstance(QApplication::exec());
}
