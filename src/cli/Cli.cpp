/*
 * Shared helpers of the batch tool's commands. Invocation's accessors read the parsed option map:
 * an absent option gives the fallback, and a given value that does not parse throws UsageError.
 * parseRange and parseColumnList turn typed 1-based ranges into pairs or 0-based indexes.
 * loadInput and stageOutput choose by file name between a document state file and a dataset.
 * commandTable gathers every group's CommandSpec once, in help order.
 */
#include "cli/Cli.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "core/cp1250.h"
#include "dataset/DocumentStateFile.h"

// Only an absent option gives the fallback; a switch that is present gives "", because that is its
// stored value.
std::string Invocation::text(const std::string& name, const std::string& fallback) const {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

int Invocation::integer(const std::string& name, int fallback) const {
    if (!has(name)) return fallback;
    const std::string& v = values.at(name);
    int out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars must consume the whole value, so "12x", "" and a value too large for int all
    // throw.
    if (ec != std::errc() || p != v.data() + v.size()) throw UsageError("--" + name + " takes an integer");
    return out;
}

double Invocation::real(const std::string& name, double fallback) const {
    if (!has(name)) return fallback;
    std::string v = values.at(name);
    // For example, "2,5" becomes "2.5" before parsing.
    for (auto& c : v)
        if (c == ',') c = '.';  // the dialogs take a decimal comma; accept both
    double out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size()) throw UsageError("--" + name + " takes a number");
    return out;
}

std::string toUtf8(const std::string& windows1250) {
    return cp1250::toUtf8(windows1250);
}

namespace {

int parseNumber(const std::string& s, const std::string& what) {
    int out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size())
        throw UsageError("malformed " + what + ": " + s);
    return out;
}

}  // namespace

std::pair<int, int> parseRange(const std::string& range) {
    // The search starts at index 1, so a leading minus is not taken as the separator: "-3" parses
    // as the single number -3, and "4-1" gives (4, 1).
    auto dash = range.find('-', 1);
    if (dash == std::string::npos) {
        int n = parseNumber(range, "range");
        return {n, n};
    }
    // "1-" leaves an empty right side, which parseNumber rejects as malformed.
    return {parseNumber(range.substr(0, dash), "range"), parseNumber(range.substr(dash + 1), "range")};
}

std::vector<int> parseColumnList(const std::string& list, int columns) {
    std::vector<int> out;
    if (list == "none") return out;
    std::size_t start = 0;
    // The test uses <=, so a trailing comma yields an empty item, which parseRange rejects.
    while (start <= list.size()) {
        auto comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto [a, b] = parseRange(item);
        if (a < 1 || b < 1) throw UsageError("column numbers start at 1: " + item);
        // Either order works and the upper end is capped at the table. With 5 columns, "1-4,7"
        // gives 0..3 and then nothing for 7, because the loop runs from 7 to 5. Duplicates such as
        // "1,1" are kept twice.
        for (int c = std::min(a, b); c <= std::min(std::max(a, b), columns); ++c) out.push_back(c - 1);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string readInputText(const std::string& name) {
    // "-" reads the standard input to its end.
    if (name == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(name, std::ios::binary);
    if (!in) throw TextMessage(txt::kFileMissingHead + name + txt::kFileMissingTail);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void loadInput(mApp& doc, const std::string& fileName, const ReadOptions& options) {
    // The choice rests on the name alone, not on the file's contents.
    if (isDocumentStateName(fileName))
        loadDocumentState(fileName, doc);
    else
        doc.load(fileName, options);
}

void stageOutput(FileBatch& batch, mApp& doc, const std::string& fileName) {
    if (isDocumentStateName(fileName))
        stageDocumentState(batch, fileName, doc);
    else
        doc.stage(batch, fileName);
}

const std::vector<CommandSpec>& commandTable() {
    // The table is built on the first call and reused after that. Groups are appended in this
    // order: file, engine, pca, edit, grid, encoding.
    static const std::vector<CommandSpec> table = [] {
        std::vector<CommandSpec> all;
        for (auto&& group : {fileCommands(), engineCommands(), pcaCommands(), editCommands(), gridCommands(),
                             encodingCommands()})
            for (auto&& c : group) all.push_back(c);
        return all;
    }();
    return table;
}
