#pragma once
// RaggedLines: the vectors of a file that hold fewer fields than its table has columns (padded with the
// missing mark) or more than it keeps (the rest dropped), counted with the first few line numbers of each
// kind, for the reader's warning. The table's width is the most fields a vector had, up to a limit: a
// vector counts as short against the width at the end of the file, whenever it came.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RaggedLines {
  public:
    // Line numbers shown in the warning, of each kind.
    static constexpr std::size_t kShown = 5;

    // limit: the most fields a vector keeps; width: the table's width known beforehand (0: the widest
    // vector's).
    explicit RaggedLines(int limit, int width = 0) : limit_(limit), width_(width) {}

    // A vector of `fields` fields (all it had, before the limit) on line `line` (1-based).
    void add(std::int64_t line, int fields);

    // The vectors of later, which came after these (a file read in parts), counted against the same width
    // known beforehand.
    void merge(const RaggedLines& later);

    bool anyShort() const { return short_.count > 0; }
    // The warning (Windows-1250), or none when every vector fitted.
    std::optional<std::string> warning(std::string_view fileName, std::string_view missingMark) const;

  private:
    struct Lines {
        std::int64_t count = 0;
        std::vector<std::int64_t> first;  // the first kShown, in order
        void add(std::int64_t line);
        void merge(const Lines& other);
        std::string describe() const;
    };

    int limit_;
    int width_;
    Lines short_;  // fewer fields than the width
    Lines atWidth_;
    Lines long_;  // more fields than the limit
};
