#pragma once
// CsvReader: a CSV file (RFC 4180) into a new table. The separator is the first line's most frequent of
// ",", ";" and a tab outside quotes. The first record holds the attribute names when the user says so, or,
// left to the reader, when its cells are all words (neither numbers nor "?") while the records below hold
// numbers in at least one column. Every field is a cell as it stands (an empty field is an empty cell); a
// record with fewer fields than the first gets the missing mark in the rest, extra fields are dropped (the
// user is told, RaggedLines.h).
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/NumberText.h"
#include "core/mDane.h"
#include "io/LineReader.h"
#include "io/PartRead.h"
#include "io/RaggedLines.h"
#include "io/ReadOptions.h"

// The header rule on a first record and the records below it, looked at one by one: two bytes a column.
class HeaderRule {
  public:
    template <typename Texts>
    explicit HeaderRule(const Texts& first) : numbers_(first.size(), 0), others_(first.size(), 0) {
        for (const auto& cell : first) words_ = words_ && isWord(cell);
    }
    // Nothing below can make the first record a header row: a cell of it is no word.
    bool possible() const { return words_; }
    template <typename Texts>
    void below(const Texts& record) {
        std::size_t c = 0;
        for (const auto& cell : record) {
            if (c == numbers_.size()) break;
            const std::string_view t(cell);
            if (!t.empty() && t != "?") (isNumberText(t) ? numbers_ : others_)[c] = 1;
            ++c;
        }
    }
    bool header() const {
        if (!words_) return false;
        for (std::size_t c = 0; c < numbers_.size(); ++c)
            if (numbers_[c] && !others_[c]) return true;
        return false;
    }

  private:
    static bool isWord(std::string_view t) { return !t.empty() && t != "?" && !isNumberText(t); }
    bool words_ = true;
    std::vector<unsigned char> numbers_, others_;
};

class RowBlocks;
class WorkerPool;

class CsvReader {
  public:
    // pool: where a large file's rows are read in parts beside each other (none: on this thread).
    CsvReader(LineReader& lines, std::string fileName, HeaderRow headerRow, std::unique_ptr<mDane>& table,
              std::atomic<int>& progressPos, std::atomic<int>& progressMax, WorkerPool* pool = nullptr);
    // Refuses a quote left open (naming its line) before any table is built.
    void read();
    // What the user should know (Windows-1250 texts): records of another length than the first.
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    static constexpr std::size_t kSample = 100;  // records below the first that the rule looks at
    // A record's fields as cells (a short record padded with the missing mark, a long one cut), counted in
    // ragged.
    template <typename Fields>
    void addRecord(RowBlocks& into, int row, const Fields& fields, std::size_t bytes, std::int64_t line,
                   RaggedLines& ragged, const std::string& missing) const;
    // The data records in parts on the pool, from the starts a first pass noted (record numbers among all
    // records, the header row included).
    void readParts(std::vector<PartStart> parts, char separator, bool header, int rows,
                   const std::string& missing);

    LineReader& lines_;
    std::string fileName_;
    HeaderRow headerRow_;
    std::unique_ptr<mDane>& table_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    WorkerPool* pool_;
    std::vector<std::string> warnings_;
};

// What a CSV file written from the table would read back as otherwise (Windows-1250 texts): a name that
// does not end in ".csv" (read as CSV only when told), a header row the reader would not take for one, a
// first data row it would.
std::vector<std::string> csvReadBackWarnings(const mDane& table, const std::string& fileName);
