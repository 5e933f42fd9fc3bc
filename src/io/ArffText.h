#pragma once
// The small text rules of ARFF files (Weka's format), shared by the reader and the writer: tokens, quoted
// names and values with backslash escapes, and the quoting a text needs to read back as itself.
#include <cstddef>
#include <string>
#include <string_view>

namespace arff {

// Passes over blanks and tabs from `at`.
std::size_t skipBlanks(std::string_view line, std::size_t at);

// The token at `at` (after blanks): a quoted text ('…' or "…", backslash escapes \n \t \r and \c for c)
// or the run of characters up to a blank, a tab, or one of `stops`. `at` moves past it. Returns false for a
// quote left open; `quoted` tells whether the token was quoted.
bool token(std::string_view line, std::size_t& at, std::string_view stops, std::string& out, bool& quoted);

// True when the keyword (case-insensitive, "@relation") begins the line and is followed by a blank, a tab
// or the line's end.
bool isKeyword(std::string_view line, std::string_view keyword);

// The text as ARFF writes it: as it is when it reads back so, otherwise in single quotes with \', \\, \n,
// \r and \t escaped (an empty text, "?", and texts holding blanks, quotes, commas, braces or "%").
std::string quoted(std::string_view text);

}  // namespace arff
