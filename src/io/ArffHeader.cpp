/*
 * Builds an ARFF header from a table. Each column gets a unique quoted name and is declared
 * numeric when every value other than the missing mark reads as a number, or else as a nominal
 * list of its distinct values. The class column is always nominal. text adds the relation line,
 * taken from the file name, and the @data marker.
 */
#include "io/ArffHeader.h"

#include <unordered_set>

#include "core/Messages.h"
#include "core/NumberText.h"
#include "io/ArffText.h"

namespace {

bool numeric(const mDane& table, int col, std::string_view missing) {
    auto number = [missing](std::string_view v) { return v == missing || isNumberText(v); };
    const Column& column = table.column(col);
    if (column.numeric()) {  // its numbers are numbers: only its other cells need a look
        for (std::size_t r = 0; r < column.size(); ++r) {
            const std::uint32_t cell = column.numberCell(r);
            // A cell that is neither a number nor a stored text is checked as empty text.
            if (!Column::isNumber(cell) && !number(cell == Column::kUnset ? "" : column.cellText(cell)))
                return false;
        }
        return true;
    }
    // For a column without number cells, its distinct codes decide.
    for (const std::string_view v : table.codes(col).values)
        if (v != missing && !isNumberText(v)) return false;
    return true;
}

std::string nominal(const mDane& table, int col, std::string_view missing) {
    std::string list = "{";
    bool first = true;
    for (const std::string_view v : table.codes(col).values) {
        // The missing mark is left out of the nominal list.
        if (v == missing) continue;
        if (!first) list += ',';
        list += arff::quoted(v);
        first = false;
    }
    return list + "}";
}

}  // namespace

ArffHeader::ArffHeader(const mDane& table) {
    const std::string_view missing = table.option.missingMark.view();
    std::unordered_set<std::string> taken;
    for (int c = 0; c < table.cols(); ++c) {
        const std::string own = table.nameOrDefault(c);
        std::string name = own;
        // A clashing name gets the first free suffix: three columns named a become a, a_2 and a_3.
        // Suffixed names enter taken too, so later columns avoid them.
        for (int k = 2; !taken.insert(name).second; ++k) name = own + "_" + std::to_string(k);
        if (name != own)
            warnings_.push_back(txt::kArffRenamedHead + std::to_string(c + 1) + txt::kArffRenamedTail + name);
        const bool isNumeric = c != table.option.classCol && numeric(table, c, missing);
        lines_.push_back("@attribute " + arff::quoted(name) + " " +
                         (isNumeric ? std::string("numeric") : nominal(table, c, missing)));
    }
}

std::string ArffHeader::text(const std::string& fileName, const std::string& lineEnd) const {
    std::string relation(fileNamePart(fileName));
    const std::size_t point = relation.find_last_of('.');
    // Drops the last extension, so iris.csv gives iris. Requiring point > 0 keeps a name that
    // starts with its only dot whole.
    if (point != std::string::npos && point > 0) relation.erase(point);
    std::string out = "@relation " + arff::quoted(relation) + lineEnd + lineEnd;
    for (const std::string& line : lines_) out += line + lineEnd;
    return out + lineEnd + "@data" + lineEnd;
}
