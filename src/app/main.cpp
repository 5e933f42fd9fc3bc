// The desktop program: the application object and the main window.
#include <QApplication>

#include "ui/mainMorvel.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvel"));
    TmMorvel window;
    window.show();
    return QApplication::exec();
}
