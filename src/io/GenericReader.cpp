#include "io/GenericReader.h"

#include <climits>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/LineText.h"

using linetext::findMark;
using linetext::LineKind;
using linetext::npos;

GenericReader::GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                             std::atomic<int>& progressPos, std::atomic<int>& progressMax)
    : lines_(lines), format_(format), table_(table), progressPos_(progressPos), progressMax_(progressMax) {}

void GenericReader::read() {
    progressMax_ = 100;
    progressPos_ = 50;
    detectLineEnd();

    std::string first;
    bool haveFirst = false;
    const std::int64_t count = forEachDataLine([&](std::string_view line) {
        if (!haveFirst) first.assign(line), haveFirst = true;
    });
    if (count > INT_MAX) throw TextMessage(txt::kTableNoMemory);
    detectSeparator(first);
    cols_ = countColumns(first);

    auto fresh = std::make_unique<mDane>(int(count), cols_);
    fresh->option.writeHeader = 0;
    fresh->format = mFormat(format_.comment, format_.vecStart, format_.vecStop, mString(separator_),
                            format_.endMark, 0, 1, 0);
    table_ = std::move(fresh);

    progressMax_ += int(count);
    int row = 0;
    forEachDataLine([&](std::string_view line) {
        progressPos_.fetch_add(1, std::memory_order_relaxed);
        gatherRow(line);
        if (++row % kBlockRows == 0) storeBlock(row - kBlockRows);
    });
    storeBlock(row - row % kBlockRows);
    progressPos_ = progressMax_.load();
}

// The line end is taken from the first data line: a carriage return at its end (after its first
// character) means carriage return and line feed. Blank lines before it are passed over, as the data
// lines pass them over.
void GenericReader::detectLineEnd() {
    lines_.rewind();
    std::string_view line;
    delimiter_ = '\n', skip_ = 1;
    while (lines_.next('\n', 1, line)) {
        if (line.empty() || line == "\r" || linetext::lineKind(line, format_) != LineKind::Data) continue;
        if (line.size() > 1 && line.back() == '\r') delimiter_ = '\r', skip_ = 2;
        break;
    }
}

std::int64_t GenericReader::forEachDataLine(const std::function<void(std::string_view)>& f) {
    lines_.rewind();
    std::int64_t count = 0;
    int empty = 0;
    bool endReached = false;
    std::string_view line;
    while (lines_.next(delimiter_, skip_, line) && !endReached) {
        if (line.empty()) {
            if (++empty == 4) break;
            continue;
        }
        const LineKind kind = linetext::lineKind(line, format_);
        if (kind == LineKind::End) endReached = true;
        if (kind != LineKind::Data) continue;
        f(line);
        ++count;
    }
    return count;
}

// The most frequent of ",", a blank, a tab, ";" and the format's separator (earlier ones win ties);
// doubled separators are collapsed in as many passes as the first data line needs.
void GenericReader::detectSeparator(std::string_view first) {
    const std::string_view candidates[] = {",", " ", "\t", ";", format_.separator.view()};
    std::string_view chosen = candidates[0];
    separatorCount_ = 0;
    for (std::string_view candidate : candidates) {
        const std::size_t n = linetext::countOf(first, candidate);
        if (n > separatorCount_) chosen = candidate, separatorCount_ = n;
    }
    separator_ = std::string(chosen);
    passes_ = 0;
    std::string twice = separator_;
    twice += separator_;
    if (linetext::countOf(first, twice) == 0) return;
    std::string copy(first);
    while (copy.find(twice) != npos) {
        linetext::collapse(copy, separator_, 1);
        ++passes_;
    }
}

int GenericReader::countColumns(std::string_view first) {
    if (separatorCount_ == 0) return 1;
    if (findMark(first, format_.vecStart.view()) == npos) {
        format_.vecStart = mString("");
        format_.endMark = mString("");
        format_.vecStop = mString(first.find(txt::kLabelWord) != npos ? txt::kLabelWord : "");
    }
    linetext::normalize(scratch_, vectorText(first), separator_, passes_);
    return int(linetext::countOf(scratch_, separator_)) - 1;
}

std::string_view GenericReader::vectorText(std::string_view line) const {
    const std::string_view start = format_.vecStart.view();
    const std::size_t s = findMark(line, start);
    if (s != npos) {
        const std::size_t from = s + start.size();
        const std::size_t e = findMark(line, format_.vecStop.view(), from);
        return line.substr(from, e == npos ? npos : e - from);
    }
    // A label before the values (after an optional separator) is not part of the vector.
    std::size_t from = line.starts_with(separator_) ? separator_.size() : 0;
    if (line.substr(from).starts_with(txt::kLabelWord)) {
        const std::size_t afterLabel = line.find(separator_, from + txt::kLabelWord.size());
        from = afterLabel == npos ? line.size() : afterLabel;
    } else {
        from = 0;
    }
    const std::size_t e = line.find(txt::kLabelWord, from);
    return line.substr(from, e == npos ? npos : e - from);
}

// The fields of one line join the block: each field's text is copied, since the line does not outlive
// the next read.
void GenericReader::gatherRow(std::string_view line) {
    if (!table_->hasData()) return;
    linetext::normalize(scratch_, vectorText(line), separator_, passes_);
    auto add = [this](std::string_view field) {
        blockStarts_.push_back(std::uint32_t(blockChars_.size()));
        blockChars_.append(field);
    };
    int col = 0;
    linetext::forEachBetween(scratch_, separator_, [&](std::size_t k, std::string_view field) {
        if (int(k) >= cols_) return false;
        add(field.empty() ? std::string_view(txt::kBad) : field);
        col = int(k) + 1;
        return col < cols_;
    });
    for (; col < cols_; ++col) add(txt::kMissingField);
}

// Stores the gathered rows (from row `first` on) column by column, so that each column's dictionary
// stays in the cache while its cells are stored.
void GenericReader::storeBlock(int first) {
    if (blockStarts_.empty()) return;
    blockStarts_.push_back(std::uint32_t(blockChars_.size()));
    const std::size_t width = std::size_t(cols_);
    const std::size_t rows = (blockStarts_.size() - 1) / width;
    views_.resize(rows);
    for (std::size_t c = 0; c < width; ++c) {
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t k = r * width + c;
            views_[r] =
                std::string_view(blockChars_.data() + blockStarts_[k], blockStarts_[k + 1] - blockStarts_[k]);
        }
        table_->column(int(c)).setRun(std::size_t(first), views_.data(), rows);
    }
    blockStarts_.clear();
    blockChars_.clear();
}
