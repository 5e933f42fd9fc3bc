// standardize, replace, delete, copy and paste.
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/Cli.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/EditSteps.h"
#include "dataset/EncodingApply.h"
#include "dataset/Operations.h"
#include "dataset/Standardize.h"

StandardizeSettings standardizeSettings(const Invocation& inv) {
    // Both strings are checked before any number is read. Defaults are max and all.
    const std::string method = inv.text("method", "max"), scope = inv.text("scope", "all");
    if (method != "max" && method != "radius") throw UsageError("--method takes max or radius");
    if (scope != "all" && scope != "continuous" && scope != "column")
        throw UsageError("--scope takes all, continuous or column");
    StandardizeSettings s;
    // K is read as a real number, so a decimal comma is accepted, and it is then narrowed to
    // float.
    s.k = float(inv.real("k", 1));
    // The column number stays 1-based here.
    s.columnNumber = inv.integer("column", 1);
    s.method = method == "max" ? StandardizeMethod::DivideByMax : StandardizeMethod::MeanRadius;
    s.scope = scope == "all"          ? StandardizeScope::All
              : scope == "continuous" ? StandardizeScope::Continuous
                                      : StandardizeScope::Column;
    return s;
}

std::vector<OptionSpec> standardizeOptions() {
    return {{"method", "max|radius",
             "divide by the largest value, or by mean + K standard deviations (default max)"},
            {"k", "K", "the multiple of the standard deviation, truncated to an integer (default 1)"},
            {"scope", "all|continuous|column",
             "every column but the class, the continuous ones, or one (default all)"},
            {"column", "N", "the column of --scope column (default 1)"}};
}

namespace {

// Runs the operation on the training document and, for a pair, on the test document.
template <typename Operation>
void eachDocument(Documents& docs, Operation op) {
    // docs.train must be set; the test document is optional.
    op(*docs.train);
    if (docs.test) op(*docs.test);
}

// One document standardized by its own figures; of a pair, both by the training document's, which
// --save-encoding keeps.
void standardizeCommand(const Invocation& inv, Documents& docs) {
    Encoding e = fitStandardize(*docs.train, standardizeSettings(inv));
    // The test document always uses AsTransformed, because standardize offers no --unseen option.
    if (docs.test) applyEncoding(e, *docs.test, UnseenPolicy::AsTransformed);
    // The fitted encoding is kept only on request. keepEncoding throws when the file name is
    // empty.
    if (inv.has("save-encoding")) keepEncoding(inv, docs, std::move(e));
}

void replaceCommand(const Invocation& inv, Documents& docs) {
    const std::string what = inv.text("what"), with = inv.text("with");
    if (what.empty() && with.empty()) return;  // the dialog replaces only when one of the two is given
    // oneColumn depends only on whether --column is present. Without it, col is 0 but unused by
    // the column restriction. "--column 3" gives index 2.
    const bool oneColumn = inv.has("column");
    const int col = inv.integer("column", 1) - 1;
    eachDocument(docs, [&](mApp& doc) { doc.replaceText(mString(what), mString(with), oneColumn, col); });
}

// The range of --columns or --rows: (first, last, which).
std::tuple<int, int, Axis> range(const Invocation& inv) {
    // Exactly one of the two options is allowed; giving both or neither throws.
    if (inv.has("columns") == inv.has("rows"))
        throw UsageError(inv.command + " needs --columns A-B or --rows A-B");
    const Axis axis = inv.has("columns") ? Axis::Columns : Axis::Rows;
    auto [a, b] = parseRange(inv.text(axis == Axis::Columns ? "columns" : "rows"));
    // Each end is clamped to at least 1 and stays 1-based and in the typed order: "0-3" becomes
    // (1, 3, axis).
    return {std::max(a, 1), std::max(b, 1), axis};
}

void pasteCommand(const Invocation& inv, Documents& docs) {
    if (!inv.has("from")) throw UsageError("paste needs --from FILE (- for standard input)");
    const std::string as = inv.text("as", "rows");
    if (as != "rows" && as != "columns") throw UsageError("--as takes rows or columns");
    const int at = inv.integer("at", 1);
    // The text is read once, before the loop, so standard input is consumed a single time and the
    // same text goes into both documents of a pair.
    const std::string text = readInputText(inv.text("from"));
    const Axis axis = as == "rows" ? Axis::Rows : Axis::Columns;
    // A position of 1 or less inserts at index 0; "--at 3" inserts at index 2.
    eachDocument(docs, [&](mApp& doc) { doc.pasteText(text, axis, at >= 1 ? at - 1 : 0); });
}

void cellCommand(const Invocation& inv, Documents& docs) {
    if (!inv.has("row") || !inv.has("column") || !inv.has("text"))
        throw UsageError("cell needs --row N, --column N and --text T");
    const int row = inv.integer("row", 1) - 1, col = inv.integer("column", 1) - 1;
    // An empty --text is replaced by the no-value mark, as the cell edit does.
    const std::string text = inv.text("text").empty() ? txt::kNoValue : inv.text("text");
    eachDocument(docs, [&](mApp& doc) {
        // Each document's own table is checked before its edit, so a pair's tables are checked
        // separately.
        doc.getTable()->checkCoords(row, col);
        cellStep(doc, row, col, text);
    });
}

// These are shared by delete and copy.
const OptionSpec kColumnsRange{"columns", "A-B", "columns A to B (1-based, either order)"};
const OptionSpec kRowsRange{"rows", "A-B", "rows A to B (1-based, either order)"};

}  // namespace

std::vector<CommandSpec> editCommands() {
    return {
        {batchCommand(Operation::Standardize),
         "standardization of columns; of a pair, both by the training file's figures",
         CommandSpec::Kind::Transform,
         [] {
             // Only --save-encoding is added, not --unseen, because the test policy is fixed in
             // standardizeCommand.
             std::vector<OptionSpec> options = standardizeOptions();
             options.push_back(kSaveEncodingOption);
             return options;
         }(),
         standardizeCommand},
        {batchCommand(Operation::Replace),
         "replaces every cell equal to A by B",
         CommandSpec::Kind::Transform,
         {{"what", "A", "the whole cell text to find"},
          {"with", "B", "its replacement"},
          {"column", "N",
           "only in column N (a number outside the table means column 1); absent: all columns"}},
         replaceCommand},
        {batchCommand(Operation::Cut),
         "deletes columns or rows",
         CommandSpec::Kind::Transform,
         {kColumnsRange, kRowsRange},
         [](const Invocation& inv, Documents& docs) {
             const auto [first, last, axis] = range(inv);
             eachDocument(docs, [&](mApp& doc) { doc.deleteRange(first, last, axis); });
         }},
        {batchCommand(Operation::Copy),
         "writes the clipboard text of Copy for columns or rows to standard output",
         CommandSpec::Kind::Report,
         {kColumnsRange, kRowsRange},
         [](const Invocation& inv, Documents& docs) {
             // A pair is refused before the range is parsed.
             if (docs.test) throw UsageError("copy reads one dataset");
             const auto [first, last, axis] = range(inv);
             const std::string text = docs.train->copyText(first, last, axis);
             // The bytes are written as the document gives them, with no toUtf8 conversion, then
             // flushed.
             std::cout.write(text.data(), std::streamsize(text.size()));
             std::cout.flush();
         }},
        {batchCommand(Operation::Paste),
         "inserts clipboard text (cells ended by a TAB or by the line end) as rows or columns",
         CommandSpec::Kind::Transform,
         {{"from", "FILE", "the clipboard text (- for standard input)"},
          {"as", "rows|columns", "insert as rows or as columns (default rows)"},
          {"at", "N", "insert before row or column N (default 1; beyond the end appends)"}},
         pasteCommand},
        {batchCommand(Operation::CellEdit),
         "sets the text of one cell, as the cell edit of the document window",
         CommandSpec::Kind::Transform,
         {{"row", "N", "the row, from 1"},
          {"column", "N", "the column, from 1"},
          {"text", "T", "the new text; an empty one stores \"Brak danej\", as the cell edit does"}},
         cellCommand},
    };
}
