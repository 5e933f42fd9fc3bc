#include "io/CellQuoting.h"

#include "io/ArffText.h"

namespace {

// The CSV reader cuts at its separator and tells it from the first line's ",", ";" and tabs: a field
// holding any of them, a quote at its start or a line break goes in quotes. So does one holding a single
// quote or "%", which Weka's CSV reader would take for a quote or a percentage. So does one that begins
// with a comment mark: at the start of the file a line such as "//KNN …" is a layout's info line, and the
// file would be read in that layout instead.
bool csvNeeds(std::string_view t, char separator) {
    if (!t.empty() && (t[0] == '"' || t[0] == '#' || t.starts_with("//"))) return true;
    for (const char c : t)
        if (c == separator || c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n' || c == '\'' ||
            c == '%')
            return true;
    return false;
}

}  // namespace

CellQuoting::CellQuoting(const mDane& table, Kind kind, char separator)
    : kind_(kind),
      separator_(separator),
      single_(table.cols() == 1),
      missing_(table.option.missingMark.view()) {
    columns_.assign(std::size_t(std::max(table.cols(), 0)), 0);
    if (kind == Kind::None) return;
    // A column's pool holds every text it has (each followed by a zero byte): one look through it tells.
    const std::string_view special =
        kind == Kind::Csv ? std::string_view("\r\n\",;\t'%#/") : " \t\r\n'\",{}%\\";
    for (int c = 0; c < table.cols(); ++c) {
        const Column& col = table.column(c);
        const std::string_view pool = col.poolChars();
        bool needs = single_ || kind == Kind::Arff || pool.find_first_of(special) != std::string_view::npos ||
                     pool.find(separator_) != std::string_view::npos ||
                     (col.numeric() && Column::kNumberChars.find(separator_) != std::string_view::npos);
        columns_[std::size_t(c)] = needs;
    }
}

std::string_view CellQuoting::put(std::string_view cell, std::string& out) const {
    if (kind_ == Kind::Csv) {
        if (!(csvNeeds(cell, separator_) || (single_ && cell.empty()))) return cell;
        out = csvField(cell, separator_, true);
        return out;
    }
    if (cell == missing_) return "?";
    out = arff::quoted(cell);
    return out;
}

std::string CellQuoting::csvField(std::string_view text, char separator, bool quoteEmpty) {
    if (!csvNeeds(text, separator) && !(quoteEmpty && text.empty())) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}
