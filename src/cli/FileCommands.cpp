// info and convert.
#include <iostream>

#include "cli/Cli.h"

namespace {

// Converts the mark to UTF-8 and wraps it in single quotes, so an empty mark still shows, as ''.
std::string quoted(const mString& s) {
    std::string out = "'";
    out += toUtf8(std::string(s.view()));
    return out += "'";
}

// The names in the document's encoding shown in UTF-8, quoted, separated by blanks; "none" when unnamed.
std::string names(const mApp& doc) {
    const mDane& t = *doc.getTable();
    if (!t.named()) return "none";
    std::string out;
    for (int c = 0; c < t.cols(); ++c) {
        const std::string name = t.nameOrDefault(c);
        // The blank goes before every name but the first, so names a and b give 'a' 'b' with no
        // trailing blank; a UTF-8 document's names skip the conversion.
        out += (c ? " '" : "'") + (doc.encoding() == TextEncoding::Utf8 ? name : toUtf8(name)) + "'";
    }
    return out;
}

// Rows and columns come from the table's options, and the class column index is shown 1-based, so
// index 0 prints as 1.
void printInfo(const mApp& doc) {
    const mDane& t = *doc.getTable();
    const mOption& o = t.option;
    std::string flags;
    // Without continuous flags, or with an empty list, the line reads none; flags 1, 0, 1 print as
    // 1 0 1.
    if (const Flags* f = doc.getContinuous()) {
        for (std::size_t i = 0; i < f->size(); ++i) {
            if (i) flags += ' ';
            flags += std::to_string(int((*f)[i]));
        }
    }
    std::cout << "rows: " << o.rows << '\n'
              << "columns: " << o.cols << '\n'
              << "class column: " << o.classCol + 1 << '\n'
              << "missing mark: " << quoted(o.missingMark) << '\n'
              << "continuous: " << (flags.empty() ? "none" : flags) << '\n'
              << "format type: " << int(o.formatType) << '\n'
              << "write header: " << int(o.writeHeader) << '\n'
              << "label position: " << int(o.labelPos) << '\n'
              << "label prefix: " << quoted(o.labelPrefix) << '\n'
              << "comment: " << quoted(t.format.comment) << '\n'
              << "start mark: " << quoted(t.format.vecStart) << '\n'
              << "stop mark: " << quoted(t.format.vecStop) << '\n'
              << "separator: " << quoted(t.format.separator) << '\n'
              << "end mark: " << quoted(t.format.endMark) << '\n'
              << "header lines: " << t.format.headerLines << '\n'
              << "end line: " << int(t.format.endLine) << '\n'
              << "unix: " << int(t.format.unixFormat) << '\n'
              << "encoding: " << encoding::name(doc.encoding()) << (doc.byteOrderMark() ? " (BOM)" : "")
              << '\n'
              << "names: " << names(doc) << '\n';
}

}  // namespace

std::vector<CommandSpec> fileCommands() {
    // convert does nothing in its own step: as a Transform command, runCommand still loads it,
    // applies the read and write options and saves it, and that is the whole conversion.
    return {
        {"info",
         "prints the table's facts; writes nothing",
         CommandSpec::Kind::Report,
         {},
         [](const Invocation&, Documents& docs) {
             // The training document's facts come first, then a blank line and the test document's
             // facts when a TEST file was given.
             printInfo(*docs.train);
             if (docs.test) {
                 std::cout << '\n';
                 printInfo(*docs.test);
             }
         }},
        {"convert",
         "reads and writes: a format conversion",
         CommandSpec::Kind::Transform,
         {},
         [](const Invocation&, Documents&) {}},
    };
}
