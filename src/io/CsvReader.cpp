#include "io/CsvReader.h"

#include <climits>

#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TextMessage.h"
#include "io/CsvRecords.h"
#include "io/RowBlocks.h"

namespace {

bool isWord(std::string_view t) {
    return !t.empty() && t != "?" && !isNumberText(t);
}

}  // namespace

CsvReader::CsvReader(LineReader& lines, std::string fileName, HeaderRow headerRow,
                     std::unique_ptr<mDane>& table, std::atomic<int>& progressPos,
                     std::atomic<int>& progressMax)
    : lines_(lines),
      fileName_(std::move(fileName)),
      headerRow_(headerRow),
      table_(table),
      progressPos_(progressPos),
      progressMax_(progressMax) {}

bool CsvReader::looksLikeHeader(const std::vector<std::string>& first,
                                const std::vector<std::vector<std::string>>& below) {
    for (const std::string& cell : first)
        if (!isWord(cell)) return false;
    for (std::size_t c = 0; c < first.size(); ++c) {
        bool numbers = false, other = false;
        for (const auto& record : below) {
            if (c >= record.size() || record[c].empty() || record[c] == "?") continue;
            (isNumberText(record[c]) ? numbers : other) = true;
        }
        if (numbers && !other) return true;
    }
    return false;
}

void CsvReader::read() {
    progressMax_ = 100;
    progressPos_ = 50;
    lines_.rewind();
    std::string_view firstLine;
    while (lines_.next(firstLine) && firstLine.empty()) {
    }
    const char separator = detectCsvSeparator(firstLine);

    // The first pass counts the records, keeps the first and a sample below it, and refuses an open quote.
    lines_.rewind();
    CsvRecords records(lines_, separator, fileName_);
    const std::vector<std::string_view>* fields = nullptr;
    std::size_t bytes = 0;
    std::int64_t count = 0;
    std::vector<std::string> first;
    std::vector<std::vector<std::string>> sample;
    for (; count <= std::int64_t(kSample) && records.next(fields, bytes); ++count) {
        if (count == 0)
            first.assign(fields->begin(), fields->end());
        else
            sample.emplace_back(fields->begin(), fields->end());
    }
    while (records.skip()) ++count;
    const bool header = count > 0 && (headerRow_ == HeaderRow::Yes ||
                                      (headerRow_ == HeaderRow::Auto && looksLikeHeader(first, sample)));
    const std::int64_t rows = count - (header ? 1 : 0);
    if (rows > INT_MAX) throw TextMessage(txt::kTableNoMemory);
    const int cols = int(first.size());

    auto fresh = std::make_unique<mDane>(int(rows), cols);
    fresh->format = namedFormat(FormatType::Csv).format();
    fresh->format.separator = mString(std::string(1, separator));
    fresh->option.formatType = FormatType::Csv;
    fresh->option.writeHeader = 0;
    if (!fresh->hasData()) {
        // A header row alone still names the columns of a table without rows: there is none to name.
        table_ = std::move(fresh);
        progressPos_ = progressMax_.load();
        return;
    }
    table_ = std::move(fresh);
    progressMax_ += int(rows);

    lines_.rewind();
    CsvRecords again(lines_, separator, fileName_);
    if (header) again.next(fields, bytes);
    RowBlocks blocks(*table_);
    std::int64_t ragged = 0;
    for (int row = 0; again.next(fields, bytes); ++row) {
        progressPos_.fetch_add(1, std::memory_order_relaxed);
        if (fields->size() != std::size_t(cols) && ragged++ == 0)
            warnings_.push_back(txt::kAnnouncedHead + fileName_ + txt::kCsvLine +
                                std::to_string(again.line()) + txt::kCsvFieldCount +
                                std::to_string(fields->size()) + txt::kCsvFieldCountOf +
                                std::to_string(cols) + ")");
        blocks.add(row, bytes + std::size_t(cols), [&](auto put) {
            for (int c = 0; c < cols; ++c)
                put(std::size_t(c) < fields->size() ? (*fields)[std::size_t(c)]
                                                    : std::string_view(txt::kMissingField));
        });
    }
    blocks.finish();
    if (header) table_->setNames(first);
    progressPos_ = progressMax_.load();
}

std::vector<std::string> csvReadBackWarnings(const mDane& table, const std::string& fileName) {
    std::vector<std::string> warnings;
    const std::string_view part = fileNamePart(fileName);
    std::string lower(part.substr(part.size() >= 4 ? part.size() - 4 : 0));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower != ".csv") warnings.push_back(txt::kCsvNotCsvName);
    if (!table.hasData()) return warnings;
    auto row = [&](int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < table.cols(); ++c) cells.emplace_back(table.text(r, c));
        return cells;
    };
    const bool named = table.named();
    std::vector<std::vector<std::string>> below;
    for (int r = named ? 0 : 1; r < table.rows() && below.size() < 100; ++r) below.push_back(row(r));
    std::vector<std::string> names;
    for (int c = 0; c < table.cols(); ++c) names.push_back(table.nameOrDefault(c));
    const bool header = CsvReader::looksLikeHeader(named ? names : row(0), below);
    if (named && !header) warnings.push_back(txt::kCsvHeaderUnseen);
    if (!named && header) warnings.push_back(txt::kCsvFirstRowAsHeader);
    return warnings;
}
