// Blocks of cells as spreadsheets exchange them, and cells read as numbers.
#include "core/TabBlock.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/CellNumber.h"

namespace {

std::vector<std::vector<std::string>> rowsOf(const TabBlock& b) {
    std::vector<std::vector<std::string>> out(std::size_t(b.rows));
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) out[std::size_t(r)].push_back(b.at(r, c));
    return out;
}

}  // namespace

TEST(TabBlock, ReadsWhatSpreadsheetsPutOnTheClipboard) {
    using Rows = std::vector<std::vector<std::string>>;
    const struct {
        const char* text;
        Rows rows;
    } cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},    // line feeds, no end after the last line
        {"a\tb\rc\td\r", {{"a", "b"}, {"c", "d"}}},  // carriage returns alone
        {"a\t\tc\r\n", {{"a", "", "c"}}},            // an empty cell between two tabs
        {"a\t\r\n", {{"a", ""}}},                    // a tab before the line end: an empty last cell
        {"a\r\nb\tc\td\r\n", {{"a", "", ""}, {"b", "c", "d"}}},  // a short line
        {"a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},                // an empty line is a row
        {"\"x\ty\"\tz\r\n", {{"x\ty", "z"}}},                    // quoted: a tab inside the cell
        {"\"two\r\nlines\"\r\n", {{"two\r\nlines"}}},
        {"\"say \"\"hi\"\"\"\tb", {{"say \"hi\"", "b"}}},
        {"\"open\tb\r\n", {{"\"open", "b"}}},  // never closed: an ordinary quote
        {"\"a\"b\tc", {{"\"a\"b", "c"}}},      // a quote inside a cell
        {"", {}},
    };
    for (const auto& c : cases) {
        const TabBlock block = parseTabBlock(c.text);
        EXPECT_EQ(rowsOf(block), c.rows) << c.text;
        EXPECT_EQ(block.rows, int(c.rows.size())) << c.text;
    }
}

TEST(TabBlock, CellsComeBackAsTheyWent) {
    const std::vector<std::string> cells = {"plain", "x\ty", "\"quoted\"", "a\r\nb", "mid\"dle", "", "ł"};
    std::string text;
    for (const std::string& cell : cells) {
        appendTabCell(text, cell);
        text += '\t';
    }
    text.back() = '\r';
    text += '\n';
    const TabBlock block = parseTabBlock(text);
    ASSERT_EQ(block.rows, 1);
    EXPECT_EQ(rowsOf(block)[0], cells);
    std::string plain;
    appendTabCell(plain, "mid\"dle");
    EXPECT_EQ(plain, "mid\"dle");  // only a leading quote needs quoting
}

TEST(CellNumber, TheWholeTextIsOneNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"3", 3},      {"-1.5", -1.5}, {"+2", 2},   {"2e-3", 0.002}, {".5", 0.5},  {"1.", 1},     {"", {}},
        {"?", {}},     {"1,5", {}},    {" 1", {}},  {"1 ", {}},      {"1a", {}},   {"inf", {}},   {"nan", {}},
        {"1e999", {}}, {"+-1", {}},    {"++1", {}}, {"-", {}},       {"0x10", {}}, {"1.2.3", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(cellNumber(c.text), c.value) << c.text;
}
