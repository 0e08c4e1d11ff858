#include "app/ProcessSetup.h"
#include "editor/MainWindow.h"
#include "resources/Resources.h"
#include "viewer/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    wz::setUpProcess();
    wz::initResources();
    QApplication application(argc, argv);
    Vorlan::Viewer::MainWindow window(nullptr);
    window.setEditorOpener(&Vorlan::Edit::MainWindow::openEditor);
    window.show();
    return application.exec();
}
