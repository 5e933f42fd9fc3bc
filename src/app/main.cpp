// The desktop program: the application object and the main window. Files named on the command line are
// opened as Open opens them, in the order given, so that "morvel iris.d iris.t" opens a training/test pair.
#include <QApplication>
#include <QCommandLineParser>

#include "core/ZeroedAllocator.h"
#include "ui/FileCommands.h"
#include "ui/PolishTranslations.h"
#include "ui/ProgramIcon.h"
#include "ui/mainMorvel.h"

int main(int argc, char** argv) {
    bigmem::configureHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvel"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setWindowIcon(programIcon());
    installPolishTranslations(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Morvel: edytor zbiorów danych dla programów klasyfikujących (formaty KNN, FSM, C4.5 "
                       "i własne)."));
    // Qt's own help option describes itself in English; this one says the same in Polish.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Wyświetla opis wywołania programu."));
    parser.addOption(help);
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("pliki"),
        QStringLiteral("Pliki danych do otwarcia; plik treningowy i testowy o tej samej "
                       "nazwie (np. iris.d iris.t) tworzą parę."),
        QStringLiteral("[pliki...]"));
    parser.process(app);
    if (parser.isSet(help)) parser.showHelp();

    TmMorvel window;
    window.show();
    window.files()->openFiles(parser.positionalArguments());
    return QApplication::exec();
}
