/*
 * Maps status-text message numbers to Polish strings. Most come straight from a table indexed by
 * the number, while the deletion text and the unchanged-transformation text are built from param.
 * Also composes the line that names the format used by a document's next save.
 */
#include "ui/StatusTexts.h"

#include <QFile>

#include "dataset/mApp.h"
#include "tasks/mTasks.h"

namespace {

const char* const kStatusTexts[] = {
    "Wyświetlam dane ",
    "Dane wyświetlone ",
    "Usuwanie wierszy i kolumn",
    nullptr,  // 3 depends on the row or column
    "Wykonuję proste zastępowanie danych",
    "Wykonuję transformację PCA",
    "Tworzę kombinację liniową danych",
    "Kopiowanie wierszy i kolumn",
    nullptr,  // 8 depends on the transformation and its documents
};

// A transformation that changed nothing: it says so, and that nothing is there to take back.
QString unchangedText(long param) {
    // param packs two parts: the last decimal digit is the transformation type and the rest is the
    // scope. For example, 21 gives type 1 with UnchangedScope(2).
    const long type = param % 10;
    const char* where = "";
    switch (UnchangedScope(param / 10)) {
        case UnchangedScope::Training:
            where = " pliku treningowego";
            break;
        case UnchangedScope::Test:
            where = " pliku testowego";
            break;
        case UnchangedScope::Pair:
            where = " w plikach pary";
            break;
        case UnchangedScope::Document:
            break;
    }
    return QStringLiteral("Transformacja typ%1 nie zmieniła żadnej kolumny%2; nie ma czego cofać")
        .arg(type)
        .arg(QString::fromUtf8(where));
}

}  // namespace

std::optional<QString> statusText(long number, long param) {
    // Numbers outside 0 to Unchanged give no text at all, so the caller can tell an unknown number
    // from an empty text.
    if (number < 0 || number > long(StatusText::Unchanged)) return std::nullopt;
    if (number == long(StatusText::Deleted))
        return param ? QStringLiteral("Wiersz usunięty") : QStringLiteral("Kolumna usunięta");
    if (number == long(StatusText::Unchanged)) return unchangedText(param);
    return QString::fromUtf8(kStatusTexts[number]);
}

QString saveFormatText(const mApp& data) {
    const FormatType type = data.getOption().formatType;
    const QString name =
        type == FormatType::User ? QStringLiteral("własnym") : QString::fromLatin1(namedFormat(type).name);
    // Only the file's name part is shown, decoded with the local file-name encoding.
    const std::string file(fileNamePart(data.fileName()));
    return QStringLiteral("Plik %1 zostanie zapisany w formacie %2")
        .arg(QFile::decodeName(QByteArray::fromStdString(file)), name);
}
