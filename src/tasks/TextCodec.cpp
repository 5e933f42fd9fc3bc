/*
 * Converts between Unicode and document bytes. Windows-1250 goes through a 256-entry table built
 * once from cp1250::toUnicode, and UTF-8 goes through Qt. notHeldBy finds the letters an encoding
 * would lose, so the message helpers can name them.
 */
#include "tasks/TextCodec.h"

#include <QList>
#include <array>

#include "core/cp1250.h"

namespace {

using Table = std::array<char16_t, 256>;

Table buildTable() {
    Table table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = char16_t(cp1250::toUnicode(static_cast<unsigned char>(b)));
    return table;
}

const Table& table() {
    // Built on the first call; the language guards that initialization against concurrent first
    // calls.
    static const Table kTable = buildTable();
    return kTable;
}

}  // namespace

QString fromCp1250(std::string_view bytes) {
    const Table& t = table();
    // Each byte maps to exactly one UTF-16 unit, so the string is sized to the bytes and filled in
    // place.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* data = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) data[i] = QChar(t[static_cast<unsigned char>(bytes[i])]);
    return out;
}

std::string toCp1250(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    // Works on code points, so a letter outside the BMP is a single lookup.
    for (char32_t cp : text.toUcs4()) out += cp1250::fromUnicode(cp);
    return out;
}

QString notInCp1250(const QString& text) {
    return notHeldBy(text, TextEncoding::Cp1250);
}

QString fromDocument(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Cp1250) return fromCp1250(bytes);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string toDocument(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Cp1250) return toCp1250(text);
    return text.toUtf8().toStdString();
}

QString notHeldBy(const QString& text, TextEncoding encoding) {
    QString out;
    auto add = [&](const QString& ch) {
        if (!out.contains(ch)) out += ch;
    };
    if (encoding == TextEncoding::Utf8) {
        // Every letter but half of a surrogate pair without its other half.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text[i];
            // A well-formed pair counts as one letter and is skipped; a high half with no low half
            // after it, or a lone low half, is reported.
            if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (ch.isSurrogate())
                add(QString(ch));
        }
        return out;
    }
    for (char32_t cp : text.toUcs4())
        if (cp != U'?' && cp1250::fromUnicode(cp) == '?') add(QString::fromUcs4(&cp, 1));
    return out;
}

QString encodingCaption(TextEncoding encoding, bool byteOrderMark) {
    if (encoding == TextEncoding::Cp1250) return QStringLiteral("Windows-1250");
    return byteOrderMark ? QStringLiteral("UTF-8 z BOM") : QStringLiteral("UTF-8");
}

QString notHeldMessage(const QString& letters, TextEncoding encoding, const QString& then) {
    return QStringLiteral("Znaków „%1” nie można zapisać w kodowaniu pliku (%2).\n%3")
        .arg(letters, encodingCaption(encoding), then);
}
