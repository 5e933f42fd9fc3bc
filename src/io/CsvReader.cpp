#include "io/CsvReader.h"

#include <climits>
#include <optional>

#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TextMessage.h"
#include "core/WorkerPool.h"
#include "io/CsvRecords.h"
#include "io/RaggedLines.h"
#include "io/RowBlocks.h"

CsvReader::CsvReader(LineReader& lines, std::string fileName, HeaderRow headerRow,
                     std::unique_ptr<mDane>& table, std::atomic<int>& progressPos,
                     std::atomic<int>& progressMax, WorkerPool* pool)
    : lines_(lines),
      fileName_(std::move(fileName)),
      headerRow_(headerRow),
      table_(table),
      progressPos_(progressPos),
      progressMax_(progressMax),
      pool_(pool) {}

template <typename Fields>
void CsvReader::addRecord(RowBlocks& into, int row, const Fields& fields, std::size_t bytes,
                          std::int64_t line, RaggedLines& ragged, const std::string& missing) const {
    const int cols = table_->cols();
    ragged.add(line, int(std::min(fields.size(), std::size_t(cols) + 1)));
    into.add(row, bytes + std::size_t(cols) * missing.size(), [&](auto put) {
        for (int c = 0; c < cols; ++c)
            put(std::size_t(c) < fields.size() ? fields[std::size_t(c)] : std::string_view(missing));
    });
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
    // The first record's texts are kept (one buffer) only where they may become the names.
    std::int64_t count = 0;
    std::size_t width = 0;
    std::string firstChars;
    std::vector<std::size_t> firstEnds;
    std::optional<HeaderRule> rule;
    // A large file's records are read in parts beside each other: where they may begin is noted on the way.
    PartStarts starts(pool_ && pool_->threads() > 1 && lines_.regular());
    for (; count <= std::int64_t(kSample) && records.next(fields, bytes); ++count) {
        starts.dataRow(int(count), records.start(), records.line() - 1);
        if (count > 0) {
            if (rule && rule->possible()) rule->below(*fields);
            continue;
        }
        width = fields->size();
        if (headerRow_ == HeaderRow::No) continue;
        rule.emplace(*fields);
        if (headerRow_ == HeaderRow::Auto && !rule->possible()) continue;
        for (const std::string_view f : *fields) firstEnds.push_back((firstChars += f).size());
    }
    // The rest are counted in ranges of the file on the pool, unless a quote may run over a line end.
    bool counted = false;
    if (starts.wanted() && records.skip()) {
        const LineCount rest = countLines(
            fileName_, records.start(), records.line() - 1, int(count), 0, *pool_,
            [](std::string_view line) { return line.empty() ? LineVerdict::Skip : LineVerdict::Data; }, true);
        counted = !rest.quoted;
        if (counted) {
            starts.add(rest.starts);
            count += rest.data;
        } else {
            starts.dataRow(int(count), records.start(), records.line() - 1);
            ++count;
        }
    }
    while (!counted && records.skip()) {
        if (count < INT_MAX) starts.dataRow(int(count), records.start(), records.line() - 1);
        ++count;
    }
    const bool header = count > 0 && (headerRow_ == HeaderRow::Yes ||
                                      (headerRow_ == HeaderRow::Auto && rule && rule->header()));
    const std::int64_t rows = count - (header ? 1 : 0);
    if (rows > INT_MAX) throw TextMessage(txt::kTableNoMemory);
    const int cols = int(width);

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
    // Records of other lengths than the first: the missing fields get the missing mark, the user is told.
    const std::string missing(table_->option.missingMark.view());
    if (std::vector<PartStart> parts = starts.parts(count, pool_ ? pool_->threads() : 1); !parts.empty()) {
        readParts(std::move(parts), separator, header, int(rows), missing);
    } else {
        lines_.rewind();
        CsvRecords& again = records;  // its buffers serve the second pass
        again.restart();
        if (header) again.next(fields, bytes);
        RowBlocks blocks(*table_);
        RaggedLines ragged(cols, cols);
        for (int row = 0; again.next(fields, bytes); ++row) {
            progressPos_.fetch_add(1, std::memory_order_relaxed);
            addRecord(blocks, row, *fields, bytes, again.line(), ragged, missing);
        }
        blocks.finish();
        if (auto text = ragged.warning(fileName_, missing)) warnings_.push_back(std::move(*text));
    }
    if (header) {
        std::vector<std::string> names;
        names.reserve(firstEnds.size());
        for (std::size_t k = 0, from = 0; k < firstEnds.size(); from = firstEnds[k++])
            names.emplace_back(firstChars, from, firstEnds[k] - from);
        table_->setNames(std::move(names));
    }
    progressPos_ = progressMax_.load();
}

// Each part reads its records from its start on (part 0 passes over the header row), as the reading in
// one piece reads them; the first record of another length is the first of the first part that has one.
void CsvReader::readParts(std::vector<PartStart> parts, char separator, bool header, int rows,
                          const std::string& missing) {
    if (header)
        for (std::size_t p = 1; p < parts.size(); ++p) --parts[p].row;  // rows among the data records
    const int cols = table_->cols();
    std::vector<RaggedLines> ragged(parts.size(), RaggedLines(cols, cols));
    std::vector<Column> columns =
        readInParts(fileName_, parts, rows, cols, *pool_,
                    [&](std::size_t p, LineReader& lines, int count, RowBlocks& into) {
                        CsvRecords records(lines, separator, fileName_);
                        records.restartAt(parts[p].linesBefore);
                        const std::vector<std::string_view>* fields = nullptr;
                        std::size_t bytes = 0;
                        if (header && p == 0) records.next(fields, bytes);
                        int row = 0, told = 0;
                        for (; row < count && records.next(fields, bytes); ++row) {
                            addRecord(into, row, *fields, bytes, records.line(), ragged[p], missing);
                            if (row - told == 1024) progressPos_.fetch_add(row - told), told = row;
                        }
                        progressPos_.fetch_add(row - told);
                    });
    table_->setColumns(std::move(columns), rows);
    for (std::size_t p = 1; p < ragged.size(); ++p) ragged[0].merge(ragged[p]);
    if (auto text = ragged[0].warning(fileName_, missing)) warnings_.push_back(std::move(*text));
}

std::vector<std::string> csvReadBackWarnings(const mDane& table, const std::string& fileName) {
    std::vector<std::string> warnings;
    const std::string_view part = fileNamePart(fileName);
    std::string lower(part.substr(part.size() >= 4 ? part.size() - 4 : 0));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower != ".csv") warnings.push_back(txt::kCsvNotCsvName);
    if (!table.hasData()) return warnings;
    // The cells of a row, numbers written in rooms of their own (a column of numbers stays so); valid until
    // the next row is asked for.
    std::vector<char> rooms(std::size_t(table.cols()) * decimal::kLongestText);
    auto row = [&](int r) {
        std::vector<std::string_view> cells;
        for (int c = 0; c < table.cols(); ++c)
            cells.push_back(
                table.column(c).text(std::size_t(r), rooms.data() + std::size_t(c) * decimal::kLongestText));
        return cells;
    };
    const bool named = table.named();
    std::vector<std::string> names;
    if (named)
        for (int c = 0; c < table.cols(); ++c) names.push_back(table.nameOrDefault(c));
    HeaderRule rule = named ? HeaderRule(names) : HeaderRule(row(0));
    for (int r = named ? 0 : 1, n = 0; r < table.rows() && n < 100 && rule.possible(); ++r, ++n)
        rule.below(row(r));
    const bool header = rule.header();
    if (named && !header) warnings.push_back(txt::kCsvHeaderUnseen);
    if (!named && header) warnings.push_back(txt::kCsvFirstRowAsHeader);
    return warnings;
}
