#include "io/GenericReader.h"

#include <algorithm>
#include <climits>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/LineText.h"

using linetext::findMark;
using linetext::LineKind;
using linetext::npos;

GenericReader::GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                             std::atomic<int>& progressPos, std::atomic<int>& progressMax,
                             bool separatorNamed)
    : lines_(lines),
      format_(format),
      table_(table),
      progressPos_(progressPos),
      progressMax_(progressMax),
      separatorNamed_(separatorNamed) {}

void GenericReader::read(std::string_view fileName, std::vector<std::string>& warnings) {
    progressMax_ = 100;
    progressPos_ = 50;

    // The first data line sets the separator and the columns while it is at hand: it is never copied.
    bool haveFirst = false;
    const std::int64_t count = forEachDataLine([&](std::string_view line, std::int64_t) {
        if (haveFirst) return;
        haveFirst = true;
        detectSeparator(line);
        cols_ = countColumns(line, true);
    });
    if (!haveFirst) {
        detectSeparator({});
        cols_ = countColumns({}, false);
    }
    if (stoppedAt_ > 0)
        if (const std::int64_t left = dataLinesLeft(); left > 0)
            warnings.push_back(txt::kBlankStopHead + std::string(fileName) + txt::kBlankStopAt +
                               std::to_string(stoppedAt_) + txt::kBlankStopLeft + std::to_string(left));
    if (count > INT_MAX) throw TextMessage(txt::kTableNoMemory);

    auto fresh = std::make_unique<mDane>(int(count), cols_);
    fresh->option.writeHeader = 0;
    fresh->format = mFormat(format_.comment, format_.vecStart, format_.vecStop, mString(separator_),
                            format_.endMark, 0, 1, 0);
    missing_ = std::string(fresh->option.missingMark.view());
    table_ = std::move(fresh);
    if (!table_->hasData()) {
        progressPos_ = progressMax_.load();
        return;
    }

    ragged_ = RaggedLines(cols_, cols_);
    blockLimit_ = int(std::clamp<std::size_t>(kBlockCells / std::size_t(cols_), 1, kBlockRows));
    progressMax_ += int(count);
    int row = 0;
    forEachDataLine([&](std::string_view line, std::int64_t number) {
        progressPos_.fetch_add(1, std::memory_order_relaxed);
        gatherRow(line, number, row++);
    });
    storeBlock();
    for (int c = 0; c < cols_; ++c) table_->column(c).settle();
    if (auto ragged = ragged_.warning(fileName, missing_)) warnings.push_back(std::move(*ragged));
    progressPos_ = progressMax_.load();
}

std::int64_t GenericReader::forEachDataLine(const std::function<void(std::string_view, std::int64_t)>& f) {
    lines_.rewind();
    std::int64_t count = 0, number = 0;
    int empty = 0;
    bool endReached = false;
    std::string_view line;
    while (lines_.next(line) && !endReached) {
        ++number;
        if (line.empty()) {
            if (++empty == 4) {
                stoppedAt_ = number;
                break;
            }
            continue;
        }
        const LineKind kind = linetext::lineKind(line, format_);
        if (kind == LineKind::End) endReached = true;
        if (kind != LineKind::Data) continue;
        f(line, number);
        ++count;
    }
    return count;
}

// Goes on from where the fourth empty line stopped the data, to the end of the data.
std::int64_t GenericReader::dataLinesLeft() {
    std::int64_t left = 0;
    std::string_view line;
    while (lines_.next(line)) {
        if (line.empty()) continue;
        const LineKind kind = linetext::lineKind(line, format_);
        if (kind == LineKind::End) break;
        left += kind == LineKind::Data;
    }
    return left;
}

// The most frequent of ",", a blank, a tab, ";" and the format's separator (earlier ones win ties), or the
// separator that the info line named; doubled separators are collapsed in as many passes as the first
// data line needs.
void GenericReader::detectSeparator(std::string_view first) {
    if (separatorNamed_ && !format_.separator.view().empty()) {
        separator_ = std::string(format_.separator.view());
        separatorCount_ = linetext::countOf(first, separator_);
        countPasses(first);
        return;
    }
    const std::string_view candidates[] = {",", " ", "\t", ";", format_.separator.view()};
    std::string_view chosen = candidates[0];
    separatorCount_ = 0;
    for (std::string_view candidate : candidates) {
        const std::size_t n = linetext::countOf(first, candidate);
        if (n > separatorCount_) chosen = candidate, separatorCount_ = n;
    }
    separator_ = std::string(chosen);
    countPasses(first);
}

void GenericReader::countPasses(std::string_view first) {
    passes_ = 0;
    if (separator_.size() == 1) {
        // Each pass halves every run of separators (rounding up) until none is doubled.
        std::size_t longest = 0;
        for (std::size_t at = first.find(separator_[0]); at != npos;) {
            const std::size_t end = std::min(first.find_first_not_of(separator_[0], at), first.size());
            longest = std::max(longest, end - at);
            at = first.find(separator_[0], end);
        }
        while ((std::size_t(1) << passes_) < longest) ++passes_;
        return;
    }
    std::string twice = separator_;
    twice += separator_;
    if (linetext::countOf(first, twice) == 0) return;
    std::string copy(first);
    while (copy.find(twice) != npos) {
        linetext::collapse(copy, separator_, 1);
        ++passes_;
    }
}

int GenericReader::countColumns(std::string_view first, bool haveLine) {
    if (haveLine && findMark(first, format_.vecStart.view()) == npos) {
        format_.vecStart = mString("");
        format_.endMark = mString("");
        format_.vecStop = mString(first.find(txt::kLabelWord) != npos ? txt::kLabelWord : "");
    }
    if (separatorCount_ == 0) return 1;
    int fields = 0;
    linetext::forEachNormalizedField(vectorText(first), separator_, passes_, scratch_, [&](std::string_view) {
        ++fields;
        return true;
    });
    return fields;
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

template <typename F>
void GenericReader::forEachCell(std::string_view line, std::int64_t number, F&& f) {
    int col = 0;
    bool more = false;
    linetext::forEachNormalizedField(vectorText(line), separator_, passes_, scratch_,
                                     [&](std::string_view field) {
                                         if (col == cols_) return !(more = true);
                                         f(col++, field.empty() ? std::string_view(txt::kBad) : field);
                                         return true;
                                     });
    ragged_.add(number, more ? cols_ + 1 : col);
    for (; col < cols_; ++col) f(col, std::string_view(missing_));
}

// The fields of one line join the block: each field's text is copied, since the line does not outlive
// the next read. A long line, or a row wider than a block, is stored straight away instead.
void GenericReader::gatherRow(std::string_view line, std::int64_t number, int row) {
    if (line.size() > kLongLine || std::size_t(cols_) > kBlockCells || missing_.size() > kMarkBytes) {
        storeBlock();
        storeRow(line, number, row);
        blockFirst_ = row + 1;
        return;
    }
    forEachCell(line, number, [this](int, std::string_view field) {
        blockStarts_.push_back(std::uint32_t(blockChars_.size()));
        blockChars_.append(field);
    });
    if (++blockRows_ == blockLimit_ || blockChars_.size() >= kBlockBytes) storeBlock();
}

void GenericReader::storeRow(std::string_view line, std::int64_t number, int row) {
    forEachCell(line, number, [&](int col, std::string_view field) {
        table_->column(col).setRun(std::size_t(row), &field, 1);
    });
}

// Stores the gathered rows column by column, so that each column's dictionary stays in the cache while
// its cells are stored.
void GenericReader::storeBlock() {
    if (blockRows_ > 0) {
        blockStarts_.push_back(std::uint32_t(blockChars_.size()));
        const std::size_t width = std::size_t(cols_);
        const std::size_t rows = std::size_t(blockRows_);
        views_.resize(rows);
        for (std::size_t c = 0; c < width; ++c) {
            for (std::size_t r = 0; r < rows; ++r) {
                const std::size_t k = r * width + c;
                views_[r] = std::string_view(blockChars_.data() + blockStarts_[k],
                                             blockStarts_[k + 1] - blockStarts_[k]);
            }
            Column& column = table_->column(int(c));
            column.setRun(std::size_t(blockFirst_), views_.data(), rows);
            column.deferDictionary();
        }
    }
    blockFirst_ += blockRows_;
    blockRows_ = 0;
    blockStarts_.clear();
    blockChars_.clear();
}
