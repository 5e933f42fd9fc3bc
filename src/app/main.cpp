// The desktop program: the application object and the main window.
#include <QApplication>

#include "core/ZeroedAllocator.h"
#include "ui/mainMorvel.h"

int main(int argc, char** argv) {
    bigmem::configureHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvel"));
    TmMorvel window;
    window.show();
    return QApplication::exec();
}
