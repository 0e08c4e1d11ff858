#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream(stdout) << "Vorlan Piechart: the viewer window is not built yet.\n";
    return 0;
}
