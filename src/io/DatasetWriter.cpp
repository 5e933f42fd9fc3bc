#include "io/DatasetWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/FileBatch.h"

namespace {

void appendNumber(std::string& out, long long value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// Copies s to p and returns the end; short texts (most cells) without a call.
char* put(char* p, std::string_view s) {
    if (s.size() > 16) {
        std::memcpy(p, s.data(), s.size());
        return p + s.size();
    }
    for (char c : s) *p++ = c;
    return p;
}

}  // namespace

DatasetWriter::DatasetWriter(const std::string& fileName, const mDane& table, Progress& progress,
                             const Flags* continuous, const std::vector<int>* valueCounts)
    : fileName_(fileName),
      table_(table),
      format_(table.format),
      progressPos_(progress.progressPos),
      progressMax_(progress.progressMax),
      continuous_(continuous),
      valueCounts_(valueCounts) {}

std::string DatasetWriter::namesFileName(const std::string& fileName) {
    if (fileNamePart(fileName).find(".tes", 1) != std::string_view::npos) return std::string();
    return replaceSuffix(fileName, txt::kNamesSuffix);
}

void DatasetWriter::write(FileBatch& batch) {
    progressMax_ = table_.rows();
    progressPos_ = 0;
    if (table_.option.formatType == FormatType::C45) {
        const std::string namesFile = namesFileName(fileName_);
        if (!namesFile.empty()) {
            if (!valueCounts_) throw TextMessage(txt::kNoNamesInfo);
            writeNames(batch.add(namesFile));
        }
    }
    StagedFile& data = batch.add(fileName_);
    if (table_.option.writeHeader) writeHeader(data);
    writeVectors(data);
    if (table_.option.writeHeader) writeFooter(data);
    progressPos_ = table_.rows();
}

std::string DatasetWriter::lineEnd() const {
    std::string end;
    if (!format_.unixFormat) end += '\r';
    if (format_.endLine) end += '\n';
    return end;
}

bool DatasetWriter::continuousColumn(int col) const {
    return continuous_ && std::size_t(col) < continuous_->size() && (*continuous_)[std::size_t(col)] != 0;
}

std::string DatasetWriter::infoLine() const {
    const mOption& o = table_.option;
    const int rows = table_.rows(), cols = table_.cols();
    std::string line(format_.comment.view());
    switch (o.formatType) {
        case FormatType::Knn:
            line += txt::kInfoKnn + " ";
            break;
        case FormatType::Fsm:
            line += txt::kInfoFsm + " ";
            break;
        case FormatType::User:
            line += txt::kInfoInf + " " + txt::kInfoSpace;
            line += format_.separator.view();
            if (!format_.vecStart.view().empty()) (line += "' " + txt::kInfoStart) += format_.vecStart.view();
            if (!format_.vecStop.view().empty()) (line += "' " + txt::kInfoStop) += format_.vecStop.view();
            line += "' ";
            break;
        default:
            break;
    }
    line += txt::kInfoClass;
    if (o.classCol + 1 == cols) {
        line += "-1' ";
    } else {
        appendNumber(line, o.classCol);
        line += "' ";
    }
    line += txt::kInfoRows;
    appendNumber(line, rows);
    line += txt::kInfoCols;
    appendNumber(line, cols);
    line += "' ";
    if (continuous_) {
        line += " " + txt::kInfoContinuous;
        for (int c = 0; c < cols; ++c) {
            if (c > 0) line += format_.separator.view();
            line += continuousColumn(c) || c == o.classCol ? '1' : '0';
        }
        line += '}';
    }
    return line;
}

void DatasetWriter::writeHeader(StagedFile& out) const {
    const std::string end = lineEnd();
    out.write(infoLine());
    out.write(end);
    for (int i = 1; i < format_.headerLines; ++i) {
        out.write(format_.comment.view());
        out.write(end);
    }
}

void DatasetWriter::writeVectors(StagedFile& out) {
    const std::string_view separator = format_.separator.view();
    const std::string_view start = format_.vecStart.view();
    const std::string_view stop = format_.vecStop.view();
    const std::string labelBase = std::string(separator) + std::string(table_.option.labelPrefix.view());
    const LabelPosition labelPos = table_.option.labelPos;
    std::string vectorEnd;
    if (!format_.unixFormat) vectorEnd += '\r';
    vectorEnd += format_.endLine ? std::string_view("\n") : separator;
    const int rows = table_.rows(), cols = table_.cols();
    const std::size_t width = std::size_t(std::max(cols, 0));
    const std::size_t fixed = start.size() + stop.size() + vectorEnd.size() +
                              (width > 0 ? (width - 1) * separator.size() : 0) + separator.size();
    std::string label;
    std::vector<std::string_view> cells(width * kStride);  // column by column, kStride cells each
    std::vector<std::size_t> lineBytes(kBlockRows);
    for (int first = 0; first < rows; first += kBlockRows) {
        const std::size_t n = std::size_t(std::min(rows - first, kBlockRows));
        // Each column's texts are looked up on their own (its pool stays in the cache) ...
        std::fill(lineBytes.begin(), lineBytes.end(), 0);
        for (std::size_t c = 0; c < width; ++c) {
            std::string_view* v = cells.data() + c * kStride;
            table_.column(int(c)).texts(std::size_t(first), n, v);
            for (std::size_t k = 0; k < n; ++k) lineBytes[k] += v[k].size();
        }
        // ... then the lines are put together in one buffer.
        std::size_t used = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const int r = first + int(k);
            progressPos_.store(r + 1, std::memory_order_relaxed);
            if (labelPos != LabelPosition::None) {
                label = labelBase;
                appendNumber(label, r);
            }
            const std::size_t need = lineBytes[k] + fixed + 2 * label.size();
            if (lineBuffer_.size() < used + need)
                lineBuffer_.resize(std::max(2 * lineBuffer_.size(), used + need));
            char* p = lineBuffer_.data() + used;
            if (labelPos == LabelPosition::Before) p = put(put(p, label), separator);
            p = put(p, start);
            for (std::size_t c = 0; c < width; ++c) {
                p = put(p, cells[c * kStride + k]);
                if (c + 1 < width) p = put(p, separator);
            }
            p = put(p, stop);
            if (labelPos == LabelPosition::After) p = put(p, label);
            p = put(p, vectorEnd);
            used = std::size_t(p - lineBuffer_.data());
        }
        out.write(std::string_view(lineBuffer_.data(), used));
    }
}

void DatasetWriter::writeFooter(StagedFile& out) const {
    if (format_.endMark.view().empty()) return;
    out.write(format_.endMark.view());
    out.write(lineEnd());
}

// The class line ("1, 2, 3.") and one line per attribute ("cechaN: continuous." or "cechaN: discreteK.").
void DatasetWriter::writeNames(StagedFile& out) const {
    const std::string end = format_.unixFormat ? "\n" : "\r\n";
    const std::vector<int>& counts = *valueCounts_;
    auto countOf = [&counts](int col) {
        return col >= 0 && std::size_t(col) < counts.size() ? counts[std::size_t(col)] : 0;
    };
    const int classCol = table_.option.classCol;
    std::string text;
    for (int k = 1; k <= countOf(classCol); ++k) {
        if (k > 1) text += ", ";
        appendNumber(text, k);
    }
    text += "." + end + end;
    for (int c = 0; c < table_.cols(); ++c) {
        if (c == classCol) continue;
        text += txt::kNamesFeature;
        appendNumber(text, c + 1);
        if (!continuous_ || continuousColumn(c) || countOf(c) == 1) {
            text += txt::kNamesContinuous;
        } else {
            text += txt::kNamesDiscrete;
            appendNumber(text, countOf(c));
        }
        text += "." + end;
    }
    out.write(text);
}
