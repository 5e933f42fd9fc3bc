// The summary file of one part (fit --part): the lines of the encoding file, with the counts of the part.
#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "core/TextMessage.h"
#include "dataset/EncodingFile.h"
#include "dataset/EncodingLines.h"
#include "dataset/EncodingMessages.h"
#include "dataset/FitSummary.h"
#include "io/FileBatch.h"

namespace {

// parseSummary refuses a text unless its first line has this key and exactly one field, the
// version.
constexpr std::string_view kMagic = "morvel-encoding-part";

}  // namespace

// Writes the lines in the order parseSummary reads them: key and version, the layout's head, rows,
// then the counts (classes, then a table for each counted column) and any maximum lines, then end.
std::string summaryText(const FitSummary& s) {
    LineWriter w;
    w.comment("Podsumowanie czesci danych programu Morvel: morvel-batch fit --merge CZESCI... -o KODOWANIE");
    w.line(kMagic, {std::to_string(kEncodingVersion)});
    writeHead(w, s.layout);
    w.line("rows", {std::to_string(s.rows)});
    if (s.counts) {
        const ValueCounter& c = *s.counts;
        w.line("classes", {std::to_string(c.classes().size())});
        for (std::size_t k = 0; k < c.classes().size(); ++k)
            w.line("class", {std::to_string(k + 1), c.classes()[k], std::to_string(c.classRows()[k])});
        // Even with no classes, each value line carries one count. For example, 3 classes give 3
        // counts a value and 0 classes give 1. readCounts reads with the same rule.
        const std::size_t counted = std::max<std::size_t>(c.classes().size(), 1);
        for (std::size_t k = 0; k < c.columns().size(); ++k) {
            // Column numbers are written 1-based. The reader compares them with
            // summaryColumns(layout), so the tables must come in that order.
            w.line("table", {std::to_string(c.columns()[k] + 1), std::to_string(c.values(k).size())});
            for (std::size_t v = 0; v < c.values(k).size(); ++v) {
                std::vector<std::string> fields{c.values(k)[v]};
                for (std::size_t i = 0; i < counted; ++i) fields.push_back(std::to_string(c.count(k, v, i)));
                w.line("value", fields);
            }
        }
    }
    // maxColumns and maxima are indexed together; each line pairs a 1-based column with its
    // largest value.
    for (std::size_t i = 0; i < s.maxColumns.size(); ++i)
        w.line("maximum", {std::to_string(s.maxColumns[i] + 1), realText(s.maxima[i])});
    w.line("end");
    return w.take();
}

namespace {

// The counts of a summary: the classes, then a table for each of the columns the settings count.
void readCounts(LineCursor& in, FitSummary& s, const std::vector<int>& columns) {
    // s.counts must already be set up with these columns. Classes come first because the number of
    // counts on each value line depends on them.
    in.expect("classes", 1);
    const int classes = in.integer(0, 0, INT_MAX);
    std::vector<std::string> labels;
    std::vector<long long> rows;
    for (int k = 0; k < classes; ++k) {
        in.expect("class", 3);
        // Classes must be numbered 1, 2, … in order, so the labels keep the order in which they
        // were written.
        if (in.field(0) != std::to_string(k + 1)) in.fail(txt::kEncodingClassNumber + in.field(0));
        labels.push_back(in.field(1));
        rows.push_back(in.integer(2, 0, INT_MAX));
    }
    s.counts->setClasses(std::move(labels), std::move(rows));
    const std::size_t counted = std::max<std::size_t>(std::size_t(classes), 1);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::string where = std::to_string(columns[k] + 1);
        in.expect("table", 2);
        // A table for any column other than the next one in columns is refused.
        if (in.field(0) != where) in.fail(txt::kEncodingColumnOrder + in.field(0));
        const int values = in.integer(1, 0, INT_MAX);
        for (int v = 0; v < values; ++v) {
            in.expect("value", 1 + counted);
            std::vector<long long> counts;
            for (std::size_t i = 0; i < counted; ++i) counts.push_back(in.integer(1 + i, 0, INT_MAX));
            // A value already in the column's table, or one that did not add a new entry, is
            // refused as written twice.
            if (std::size_t(v) != s.counts->values(k).size() ||
                std::find(s.counts->values(k).begin(), s.counts->values(k).end(), in.field(0)) !=
                    s.counts->values(k).end())
                in.fail(txt::kEncodingTwice + where);
            s.counts->addValue(k, in.field(0), counts);
        }
    }
}

}  // namespace

FitSummary parseSummary(std::string_view text, const std::string& fileName) {
    LineCursor in(text, fileName);
    if (!in.next() || in.key() != kMagic || in.fieldCount() != 1) in.failFile(txt::kSummaryNotOne);
    if (in.field(0) != std::to_string(kEncodingVersion))
        in.failFile(txt::kEncodingVersion + in.field(0) + txt::kEncodingVersionTail +
                    std::to_string(kEncodingVersion));
    Encoding layout;
    readHead(in, layout);
    // Standardization by the radius needs the mean of the whole file, so its summaries are
    // refused.
    if (layout.kind == EncodingKind::Standardize &&
        layout.standardize.method == StandardizeMethod::MeanRadius)
        in.fail(txt::kSummaryRadius);
    in.expect("rows", 1);
    const long long rows = in.integer(0, 0, INT_MAX);
    FitSummary s;
    s.layout = layout;
    s.rows = rows;
    // Maximum lines are read up to the first other key, which must then be end.
    if (layout.kind == EncodingKind::Standardize) {
        for (;;) {
            if (!in.next()) in.failFile(txt::kEncodingTruncated);
            if (in.key() != "maximum") break;
            in.expectFields(2);
            // The column must lie in 1..layout.columns and is stored 0-based.
            s.maxColumns.push_back(in.integer(0, 1, layout.columns) - 1);
            s.maxima.push_back(in.real(1));
        }
    } else {
        // The layout tells which columns the summary counts.
        std::vector<int> columns = summaryColumns(layout);
        // A negative class column is passed as -1.
        s.counts.emplace(columns, layout.classColumn >= 0 ? layout.classColumn : -1);
        readCounts(in, s, columns);
        // Steps to the line after the last table; it must be end.
        if (!in.next()) in.failFile(txt::kEncodingTruncated);
    }
    if (in.key() != "end") in.fail(txt::kEncodingExpected + std::string("end") + txt::kEncodingQuote);
    // Any line after end is refused.
    if (in.next()) in.fail(txt::kEncodingUnknownKey + in.key() + txt::kEncodingQuote);
    return s;
}

FitSummary loadSummary(const std::string& fileName) {
    return parseSummary(readEncodingText(fileName), fileName);
}

void stageSummary(FileBatch& batch, const std::string& fileName, const FitSummary& s) {
    batch.add(fileName).write(summaryText(s));
}
