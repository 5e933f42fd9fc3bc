// libFuzzer harness of the reader and writer. Each input is a dataset file: it is read (as the reader finds
// it, and as a CSV file); the table read is written in the layout it was read in and in each named format
// (KNN, FSM training and test, C4.5, CSV, ARFF), and
// each file written is read again. Besides what the sanitizers catch, the harness stops on:
//   - any failure other than a text message (a crash, an exception of the library, memory exhausted);
//   - a written file that cannot be read although the writer did not warn;
//   - a file of a layout (KNN, FSM, C4.5, user-defined) that reads back to other cells although the save
//     was neither refused nor warned of: the check before a save knows every cell a layout cannot carry;
//   - a CSV or ARFF file that reads back to other cells although the writer did not warn, for tables whose
//     cells hold none of the texts that the layouts give a meaning of their own (separators, comment and
//     end marks, the label word, line ends, "BAD", empty cells).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextMessage.h"
#include "core/mDane.h"
#include "dataset/mApp.h"

namespace {

namespace fs = std::filesystem;

using Cells = std::vector<std::vector<std::string>>;

// A folder of this process's own for the files of each run, removed when the process ends.
struct ScratchFolder {
    fs::path dir = fs::temp_directory_path() / ("morvel-fuzz-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(dir); }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& scratch() {
    static const ScratchFolder folder;
    return folder.dir;
}

Cells cellsOf(const mDane& t) {
    Cells out(std::size_t(t.rows()));
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.cols(); ++c)
            out[std::size_t(r)].emplace_back(t.assigned(r, c) ? std::string(t.text(r, c))
                                                              : std::string("\x01unset"));
    return out;
}

[[noreturn]] void fail(const char* what, const std::string& layout, const std::string& detail = "") {
    std::fprintf(stderr, "morvel-fuzz: %s (layout %s) %s\n", what, layout.c_str(), detail.c_str());
    std::abort();
}

// A text with a meaning of its own in some layout.
bool special(std::string_view cell, const mFormat& f) {
    if (cell.empty() || cell == "BAD" || cell.find("Etykieta") != std::string_view::npos ||
        cell.find("\xEF\xBB\xBF") != std::string_view::npos)
        return true;
    if (cell.find_first_of(std::string_view("\r\n,; \t#/%'\0", 12)) != std::string_view::npos) return true;
    for (std::string_view mark : {f.separator.view(), f.comment.view(), f.endMark.view(), f.vecStop.view()})
        if (!mark.empty() && cell.find(mark) != std::string_view::npos) return true;
    return false;
}

bool plainCells(const mDane& t) {
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.cols(); ++c)
            if (!t.assigned(r, c) || special(t.text(r, c), t.format)) return false;
    return true;
}

// Writes the document in its present layout and reads the file back.
void roundTrip(mApp& doc, const std::string& layout, const std::string& file) {
    const Cells before = cellsOf(*doc.getTable());
    const FormatType type = doc.getTable()->option.formatType;
    const bool quoted = type == FormatType::Csv || type == FormatType::Arff;
    const bool comparable =
        !quoted || (plainCells(*doc.getTable()) && !doc.getTable()->format.separator.view().empty());
    try {
        doc.save(file);
    } catch (const TextMessage&) {
        return;  // told to the user; nothing written
    }
    const bool warned = !doc.saveWarnings().empty();
    mApp back(file);
    try {
        back.load(file);
    } catch (const TextMessage& e) {
        if (warned) return;  // the user was told that the file would not read back as it was
        fail("a written file cannot be read", layout, e.what());
    }
    if (comparable && !warned && cellsOf(*back.getTable()) != before)
        fail("a written file reads back to other cells", layout);
}

void inEveryLayout(const mApp& read) {
    const std::string base = (scratch() / "out").string();
    {
        mApp doc(read);
        roundTrip(doc, "as read", base + ".txt");
    }
    struct Preset {
        FormatType type;
        bool test;
        const char* name;
    };
    for (const Preset& p : {Preset{FormatType::Knn, false, "knn"}, Preset{FormatType::Fsm, false, "fsm"},
                            Preset{FormatType::Fsm, true, "fsm test"}, Preset{FormatType::C45, false, "c45"},
                            Preset{FormatType::Csv, false, "csv"}, Preset{FormatType::Arff, false, "arff"}}) {
        mApp doc(read);
        const NamedFormat& f = namedFormat(p.type);
        doc.setFormat(f.format());
        doc.setOption(f.apply(doc.getOption(), p.test));
        const bool other = p.type == FormatType::Csv || p.type == FormatType::Arff;
        roundTrip(doc, p.name, base + (other ? f.suffixTraining : p.test ? ".test" : ".data"));
    }
}

}  // namespace

// A table far larger than its file (a wide first line pads every later short line) is only read: writing it
// in every layout would spend the run on the padding.
bool worthWriting(const mApp& doc, std::size_t size) {
    const mDane& t = *doc.getTable();
    return t.hasData() &&
           std::uint64_t(t.rows()) * std::uint64_t(t.cols()) <= 16 * std::uint64_t(size) + 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = (scratch() / "in.txt").string();
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    mApp doc(input);
    try {
        doc.load(input);
    } catch (const TextMessage&) {
        return 0;  // a file the reader refuses, with its message
    }
    if (worthWriting(doc, size)) inEveryLayout(doc);
    // The same bytes as a CSV file, its first row told apart.
    mApp csv(input);
    try {
        csv.load(input, {InputLayout::Csv, HeaderRow::Auto, EncodingChoice::Auto});
    } catch (const TextMessage&) {
        return 0;
    }
    if (worthWriting(csv, size)) inEveryLayout(csv);
    return 0;
}
