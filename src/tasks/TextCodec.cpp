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
    static const Table kTable = buildTable();
    return kTable;
}

}  // namespace

QString fromCp1250(std::string_view bytes) {
    const Table& t = table();
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* data = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) data[i] = QChar(t[static_cast<unsigned char>(bytes[i])]);
    return out;
}

std::string toCp1250(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (char32_t cp : text.toUcs4()) out += cp1250::fromUnicode(cp);
    return out;
}

QString notInCp1250(const QString& text) {
    QString out;
    for (char32_t cp : text.toUcs4()) {
        if (cp == U'?' || cp1250::fromUnicode(cp) != '?') continue;
        const QString ch = QString::fromUcs4(&cp, 1);
        if (!out.contains(ch)) out += ch;
    }
    return out;
}
