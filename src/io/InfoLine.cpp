#include "io/InfoLine.h"

#include <climits>

#include "core/Messages.h"
#include "io/LineText.h"

using linetext::findMark;
using linetext::npos;

namespace {

// A count of the info line: truncated to an integer, below 1 it is 0.
int infoCount(float value) {
    if (!(value >= 1.0f)) return 0;
    if (value >= float(INT_MAX)) return INT_MAX;
    return int(value);
}

// The value of name='value' found at or after `from`: the text up to the next quote, searched one
// character further than the value's start. `end` becomes the closing quote (or the line end).
bool quotedValue(std::string_view line, std::string_view name, std::size_t from, std::string_view& value,
                 std::size_t& end) {
    const std::size_t at = findMark(line, name, from);
    if (at == npos) return false;
    const std::size_t start = at + name.size();
    std::size_t quote = start + 1 <= line.size() ? line.find('\'', start + 1) : npos;
    end = quote == npos ? line.size() : quote;
    value = line.substr(start, end - start);
    return true;
}

void readNumbers(std::string_view text, InfoLine& info) {
    const std::vector<float> numbers = mString::toNumbers(text);
    if (numbers.size() > 1) info.rows = infoCount(numbers[1]);
    if (numbers.size() > 2) info.cols = infoCount(numbers[2]);
}

// "INF space='…' [start='…'] [stop='…'] …": a mark that the line does not name is empty.
void readInf(std::string_view line, InfoLine& info) {
    std::string_view value;
    std::size_t end = 0;
    if (!quotedValue(line, txt::kInfoSpace, line.find(txt::kInfoInf) + txt::kInfoInf.size(), value, end))
        return;
    info.format.separator = mString(value);
    info.format.vecStart = mString("");
    info.format.vecStop = mString("");
    info.type = FormatType::User;
    std::size_t next = end;
    if (quotedValue(line, txt::kInfoStart, end, value, next))
        info.format.vecStart = mString(value), end = next;
    if (quotedValue(line, txt::kInfoStop, end, value, next)) info.format.vecStop = mString(value), end = next;
    readNumbers(line.substr(end), info);
}

}  // namespace

InfoLine readInfoLine(std::string_view line, const mFormat& start) {
    InfoLine info;
    info.format = start;
    if (line.find(txt::kInfoKnn) != npos) {
        info.format = mFormat();
        readNumbers(line, info);
        info.type = FormatType::Knn;
    } else if (const std::size_t fsm = line.find(txt::kInfoFsm); fsm != npos) {
        info.format = mFormat("#", "", txt::kLabelWord, " ", "", 0, 1, 0);
        readNumbers(line.substr(fsm), info);
        info.type = FormatType::Fsm;
    } else if (line.find(txt::kInfoInf) != npos) {
        readInf(line, info);
    }
    return info;
}

VectorReader readerFor(const InfoLine& info) {
    if (info.rows == 0 || info.cols == 0 || info.format.vecStop.view().empty()) return VectorReader::Generic;
    if (info.type == FormatType::Knn || !info.format.vecStart.view().empty()) return VectorReader::Marks;
    if (info.type == FormatType::Fsm) return VectorReader::StopMark;
    return VectorReader::Generic;
}
