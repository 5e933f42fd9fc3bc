#pragma once
// CsvRecords: the records of a CSV file (RFC 4180). Fields are cut at the separator; a field that begins
// with a double quote runs to the closing quote and may hold separators, doubled quotes (one quote each)
// and line breaks (kept as the file has them). A quote inside an unquoted field, or after a closing quote,
// is an ordinary character. Blank lines hold no record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/LineReader.h"

// The fields of one record, built up from the lines it spans.
class CsvFields {
  public:
    void clear();
    // Adds a line: a continuation of the open quoted field, or the start of a record. Returns true when
    // the record ends with it, false when a quoted field is still open (the caller adds the line end and
    // the next line).
    bool addLine(std::string_view line, char separator);
    void addLineEnd(std::string_view end) { chars_.append(end); }
    // The fields (valid until the next change).
    const std::vector<std::string_view>& views();
    std::size_t bytes() const { return chars_.size(); }

  private:
    std::string chars_;
    std::vector<std::size_t> starts_;
    std::vector<std::string_view> views_;
    bool inQuotes_ = false;
    bool atFieldStart_ = true;
};

// The first line's separator: the one of ",", ";" and a tab that stands most often outside quotes (a comma
// on a tie, or when none stands there).
char detectCsvSeparator(std::string_view firstLine);

// One line as one record (a line without line breaks in its fields): its fields as texts.
std::vector<std::string> csvFields(std::string_view line, char separator);

class CsvRecords {
  public:
    CsvRecords(LineReader& lines, char separator, std::string fileName);
    // Counts from the start again, for a second pass after the caller rewound the lines (the buffers keep
    // their room).
    void restart() { lineNumber_ = recordLine_ = 0; }
    // The same for records read from a line further on (the caller set the lines there), after
    // linesBefore lines of the file.
    void restartAt(std::int64_t linesBefore) { lineNumber_ = recordLine_ = linesBefore; }
    // The next record's fields (views valid until the next call); false at the end of the file. A quote
    // still open at the end of the file is refused with a message naming the line where its record began.
    bool next(const std::vector<std::string_view>*& fields, std::size_t& bytes);
    // Passes over the next record (a line without quotes is not cut into fields); false at the end.
    bool skip();
    // The 1-based line of the file where the last record began, and the byte offset of that line.
    std::int64_t line() const { return recordLine_; }
    std::int64_t start() const { return recordStart_; }

  private:
    // The next non-blank line into line; false at the end.
    bool nextLine(std::string_view& line);
    // The fields of a record whose first line holds a quote, through its last line.
    void quotedRecord(std::string_view line);

    LineReader& lines_;
    char separator_;
    std::string fileName_;
    std::int64_t lineNumber_ = 0;
    std::int64_t recordLine_ = 0;
    std::int64_t recordStart_ = 0;
    CsvFields fields_;
    std::vector<std::string_view> plain_;
};
