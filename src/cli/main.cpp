// morvel-batch: the desktop program's operations without windows.
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/Cli.h"
#include "cli/SignalCleanup.h"
#include "core/TextMessage.h"
#include "core/WorkerPool.h"
#include "core/ZeroedAllocator.h"
#include "core/mStruct.h"
#include "dataset/DocumentStateFile.h"
#include "dataset/SaveDocuments.h"
#include "io/FileBatch.h"

namespace {

// Options of every command.
const std::vector<OptionSpec> kRunOptions = {
    {"threads", "N",
     "threads that share the reading, the operation and the writing (default: one for each processor of "
     "the machine; 1: all on one thread); the results are the same for every N"},
};

// How the files are read (before the options applied after reading).
const std::vector<OptionSpec> kInputOptions = {
    {"header-row", "yes|no|auto",
     "a CSV file's first row: the attribute names, data, or told apart (auto: .csv files whose first row is "
     "all words above columns of numbers); yes and no read every file as CSV"},
    {"encoding", "auto|utf-8|cp1250",
     "the files' text encoding; auto: UTF-8 after a byte-order mark or when the text is valid UTF-8 with "
     "letters beyond ASCII, else Windows-1250"},
};

// Applied by applyReadOptions to each loaded document; takesValue counts them, like kInputOptions,
// as reading options.
const std::vector<OptionSpec> kReadOptions = {
    {"class-column", "N", "make column N (1-based) the class column; clamped to the last column"},
    {"missing", "TEXT", "the missing-value mark"},
    {"continuous", "LIST",
     "columns marked continuous, e.g. 1-4,7, or none (the class column is always marked)"},
    {"log", "", "write the debug dump files in the working directory"},
};

// Applied by applyWriteOptions just before saving; an Own command accepts them only when it sets
// writeOptions.
const std::vector<OptionSpec> kWriteOptions = {
    {"format", "knn|fsm|c45|csv|arff",
     "the named format (a test document gets its test role); csv: a header row of names when the table has "
     "them, quotes where needed; arff: Weka's format"},
    {"output-encoding", "utf-8|cp1250",
     "write in this encoding (converted; a text it cannot hold is refused naming its cell); without it, the "
     "encoding the file was read in"},
    {"comment", "T", "comment mark"},
    {"start", "T", "start mark of each vector (empty: none)"},
    {"stop", "T", "stop mark of each vector (empty: none)"},
    {"separator", "T", "separator between values"},
    {"end-mark", "T", "end-of-file mark (empty: none)"},
    {"header-lines", "N", "number of header lines, the info line included"},
    {"end-line", "on|off", "a line feed after each vector"},
    {"unix", "on|off", "no carriage returns"},
    {"header", "on|off", "write the info line, the header lines and the end mark"},
    {"labels", "none|before|after", "vector labels"},
    {"label-prefix", "T", "prefix of the vector labels"},
    {"force", "", "write even a table that will not read back the same, or over a read-only file"},
};

// Linear search by exact name over commandTable; it returns null for an unknown name, which parse
// turns into a usage error.
const CommandSpec* findCommand(const std::string& name) {
    for (const auto& c : commandTable())
        if (c.name == name) return &c;
    return nullptr;
}

bool readsOptions(const CommandSpec& c) {
    // Own commands state for themselves whether they take the reading options; of the other kinds,
    // only Generate, which reads no dataset, does not.
    return c.kind == CommandSpec::Kind::Own ? c.readOptions : c.kind != CommandSpec::Kind::Generate;
}

bool writesOptions(const CommandSpec& c) {
    // Likewise for writing: Own commands decide, and of the other kinds only Report, which saves
    // nothing, takes no writing options.
    return c.kind == CommandSpec::Kind::Own ? c.writeOptions : c.kind != CommandSpec::Kind::Report;
}

bool takesValue(const CommandSpec& cmd, const std::string& name, bool& known) {
    // The command's own options are searched first, so one of them shadows a shared option of the
    // same name, as type1's --start does.
    known = true;
    for (const auto& o : cmd.options)
        if (o.name == name) return !o.arg.empty();
    // The run options always apply; the input and read lists count as reading and the write list
    // as writing, and an Own command skips a list it did not ask for. An option takes a value
    // exactly when its arg text is non-empty.
    for (const auto* list : {&kRunOptions, &kInputOptions, &kReadOptions, &kWriteOptions}) {
        const bool reading = list != &kWriteOptions;
        if (cmd.kind == CommandSpec::Kind::Own && list != &kRunOptions &&
            !(reading ? cmd.readOptions : cmd.writeOptions))
            continue;
        for (const auto& o : *list)
            if (o.name == name) return !o.arg.empty();
    }
    // No list has the name; parse turns this into an unknown-option error.
    known = false;
    return false;
}

void printOptions(std::ostream& out, const std::vector<OptionSpec>& options) {
    for (const auto& o : options) {
        std::string left = "  --" + o.name + (o.arg.empty() ? "" : " " + o.arg);
        // The name column is padded to 32 characters, and a longer one gets two blanks instead: '
        // --threads N' is 13 characters long and gets 19 blanks.
        out << left << std::string(left.size() < 32 ? 32 - left.size() : 2, ' ') << o.help << '\n';
    }
}

void printUsage(std::ostream& out) {
    out << "Usage: morvel-batch COMMAND [OPTIONS] TRAIN [TEST]\n\n"
           "Opens one dataset, or a training/test pair, runs one operation and saves the result.\n"
           "A file whose name ends in .mdoc, read or written, is a document state file: the document as it\n"
           "stands (cells, names, format, options, flags, encoding), for commands run one after another.\n"
           "  TRAIN, TEST                     dataset files (regular files); - reads the standard input\n"
           "  -o FILE                         where the training (or only) result is written; - writes it "
           "to\n"
           "                                  the standard output, a link is written through to its file\n"
           "  -t FILE                         where the test result is written (needed with TEST)\n\n"
           "Commands:\n";
    // Commands are listed in commandTable order, with their summaries starting in column 32.
    for (const auto& c : commandTable()) {
        std::string left = "  " + c.name;
        out << left << std::string(32 - left.size(), ' ') << c.summary << '\n';
    }
    out << "\nOptions of every command:\n";
    printOptions(out, kRunOptions);
    out << "\nOptions of reading:\n";
    printOptions(out, kInputOptions);
    out << "\nOptions applied to each document right after reading:\n";
    printOptions(out, kReadOptions);
    out << "\nOptions applied to each document just before writing:\n";
    printOptions(out, kWriteOptions);
    out << "\n'morvel-batch COMMAND --help' describes the options of a command.\n"
           "Exit status: 0 success, 1 the operation failed, 2 usage error.\n";
}

void printCommandHelp(std::ostream& out, const CommandSpec& c) {
    out << "Usage: morvel-batch " << c.name;
    // A command's own usage text wins; otherwise the line follows its kind: Generate only writes,
    // Report only reads, and the rest read and write.
    if (!c.usage.empty())
        out << " " << c.usage << "\n\n";
    else if (c.kind == CommandSpec::Kind::Generate)
        out << " [OPTIONS] -o FILE\n\n";
    else if (c.kind == CommandSpec::Kind::Report)
        out << " [OPTIONS] TRAIN [TEST]\n\n";
    else
        out << " [OPTIONS] TRAIN [TEST] -o FILE [-t FILE]\n\n";
    out << c.summary << "\n";
    if (!c.options.empty()) {
        out << "\nOptions:\n";
        printOptions(out, c.options);
    }
    out << "\nOptions of every command:\n";
    printOptions(out, kRunOptions);
    // The option groups shown here are the same ones takesValue accepts for this command.
    if (readsOptions(c)) {
        out << "\nOptions of reading:\n";
        printOptions(out, kInputOptions);
        out << "\nOptions applied after reading:\n";
        printOptions(out, kReadOptions);
    }
    if (writesOptions(c)) {
        out << "\nOptions applied before writing:\n";
        printOptions(out, kWriteOptions);
    }
}

Invocation parse(int argc, char** argv, const CommandSpec*& cmd, bool& help) {
    Invocation inv;
    help = false;
    // The command must come first; --help or -h in its place gives the general usage, with no
    // command chosen.
    if (argc < 2) throw UsageError("no command given");
    inv.command = argv[1];
    if (inv.command == "--help" || inv.command == "-h") {
        help = true;
        cmd = nullptr;
        return inv;
    }
    cmd = findCommand(inv.command);
    if (!cmd) throw UsageError("unknown command '" + inv.command + "'");
    // Everything after the command is read in order; --help anywhere sets help but parsing goes
    // on, so an unknown option is still reported, followed by the command's help.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "-o" || a == "-t") {
            if (i + 1 >= argc) throw UsageError(a + " needs a file name");
            // -o and -t are stored under o and t, where checkFiles and saveOutputs read them back.
            inv.values[a.substr(1)] = argv[++i];
        } else if (a.size() > 2 && a.starts_with("--")) {
            // Only arguments longer than two characters that start with -- are options, so - and
            // -- alone are file names; --name=value gives the value inline, and otherwise a
            // value-taking option uses the next argument.
            std::string name = a.substr(2), value;
            auto eq = name.find('=');
            bool inlineValue = eq != std::string::npos;
            if (inlineValue) value = name.substr(eq + 1), name = name.substr(0, eq);
            bool known;
            bool needs = takesValue(*cmd, name, known);
            if (!known) throw UsageError("unknown option --" + name + " for " + cmd->name);
            if (needs && !inlineValue) {
                if (i + 1 >= argc) throw UsageError("--" + name + " needs a value");
                value = argv[++i];
            } else if (!needs && inlineValue) {
                throw UsageError("--" + name + " takes no value");
            }
            // A flag is stored with an empty value; a repeated option keeps the last value given.
            inv.values[name] = value;
        } else {
            // Any other argument is a file name, TRAIN first and then TEST.
            inv.files.push_back(a);
        }
    }
    return inv;
}

void checkFiles(const Invocation& inv, const CommandSpec& cmd) {
    if (cmd.kind == CommandSpec::Kind::Own) return;  // the command checks its own
    const size_t n = inv.files.size();
    // Generate commands must get no dataset; every other kind here needs TRAIN and at most one
    // TEST.
    if (cmd.kind == CommandSpec::Kind::Generate) {
        if (n != 0) throw UsageError(cmd.name + " reads no dataset");
    } else if (n < 1 || n > 2) {
        throw UsageError(cmd.name + " needs TRAIN and at most one TEST file");
    }
    // Commands that write need -o, and also -t when a TEST is given; -o and -t must not lead to
    // the same destination, since both saves would then target one file.
    if (cmd.kind != CommandSpec::Kind::Report) {
        if (!inv.has("o")) throw UsageError(cmd.name + " needs -o FILE");
        if (n == 2 && !inv.has("t")) throw UsageError("with TEST, " + cmd.name + " needs -t FILE");
        if (n == 2 &&
            sameDestination(FileBatch::destinationOf(inv.text("o")), FileBatch::destinationOf(inv.text("t"))))
            throw UsageError("-o i -t wskazują ten sam plik: " + inv.text("o"));
    }
    // The header-lines limit is checked for every kind, so an oversized value fails before any
    // file is read.
    if (inv.has("header-lines") && inv.integer("header-lines", 0) > mFormat::kMostHeaderLines)
        throw UsageError("--header-lines: najwyżej " + std::to_string(mFormat::kMostHeaderLines) +
                         " linii nagłówka, podano " + inv.text("header-lines"));
}

TextEncoding encodingNamed(const std::string& name) {
    if (name == "utf-8") return TextEncoding::Utf8;
    if (name == "cp1250") return TextEncoding::Cp1250;
    throw UsageError("--output-encoding takes utf-8 or cp1250");
}

ReadOptions readOptions(const Invocation& inv) {
    ReadOptions options;
    // yes and no force the CSV layout and fix the header row; auto leaves both to the reader's
    // defaults.
    const std::string header = inv.text("header-row", "auto");
    if (header == "yes" || header == "no") {
        options.layout = InputLayout::Csv;
        options.headerRow = header == "yes" ? HeaderRow::Yes : HeaderRow::No;
    } else if (header != "auto") {
        throw UsageError("--header-row takes yes, no or auto");
    }
    const std::string encoding = inv.text("encoding", "auto");
    // Unlike --output-encoding, auto is accepted here and leaves the choice to the reader.
    if (encoding == "utf-8")
        options.encoding = EncodingChoice::Utf8;
    else if (encoding == "cp1250")
        options.encoding = EncodingChoice::Cp1250;
    else if (encoding != "auto")
        throw UsageError("--encoding takes auto, utf-8 or cp1250");
    return options;
}

// Only the exact words on and off are accepted; anything else is a usage error.
bool onOff(const Invocation& inv, const std::string& name) {
    std::string v = inv.text(name);
    if (v == "on") return true;
    if (v == "off") return false;
    throw UsageError("--" + name + " takes on or off");
}

}  // namespace

void applyReadOptions(const Invocation& inv, mApp& doc) {
    mDane& t = *doc.getTable();
    if (inv.has("class-column")) {
        // A number of 0 or below leaves the class column as it was, yet the clamp still runs:
        // --class-column 9 on 5 columns sets index 8, which is then clamped to 4.
        int n = inv.integer("class-column", 0);
        if (n > 0) t.option.classCol = n - 1;
        if (t.option.classCol >= t.option.cols) t.option.classCol = t.option.cols - 1;
    }
    if (inv.has("missing")) t.option.missingMark = mString(inv.text("missing"));
    if (inv.has("continuous")) {
        // A fresh flag list, one flag per column (empty for a negative count), replaces the old
        // flags; listed indexes outside it are dropped, and the class column is always set.
        Flags flags(std::size_t(std::max(t.option.cols, 0)), 0);
        for (int c : parseColumnList(inv.text("continuous"), int(flags.size())))
            if (c >= 0 && c < int(flags.size())) flags[std::size_t(c)] = 1;
        if (t.option.classCol >= 0 && t.option.classCol < int(flags.size()))
            flags[std::size_t(t.option.classCol)] = 1;
        doc.setContinuous(flags);
    }
    if (inv.has("log")) doc.logToFiles = 1;
}

namespace {

// True when the command itself defines the option (type1's --start is its start value, not the mark).
bool ownOption(const CommandSpec& cmd, const std::string& name) {
    for (const auto& o : cmd.options)
        if (o.name == name) return true;
    return false;
}

}  // namespace

void applyWriteOptions(const Invocation& inv, const CommandSpec& cmd, mApp& doc, bool isTest) {
    // A named format first replaces the whole format and adjusts the options for the training or
    // test role; the single options below then override parts of it, so --format csv --separator
    // ';' keeps the csv preset except for the separator given.
    if (inv.has("format")) {
        std::string f = inv.text("format");
        // Any other name maps to User, which is refused below.
        FormatType type = f == "knn"    ? FormatType::Knn
                          : f == "fsm"  ? FormatType::Fsm
                          : f == "c45"  ? FormatType::C45
                          : f == "csv"  ? FormatType::Csv
                          : f == "arff" ? FormatType::Arff
                                        : FormatType::User;
        if (type == FormatType::User) throw UsageError("--format takes knn, fsm, c45, csv or arff");
        const NamedFormat& preset = namedFormat(type);
        doc.setFormat(preset.format());
        doc.setOption(preset.apply(doc.getOption(), isTest));
    }
    mDane& t = *doc.getTable();
    mFormat& fmt = t.format;
    if (inv.has("comment"))
        fmt.comment = mString(inv.text("comment").starts_with('?') ? "" : inv.text("comment"));
    // Skipped when the command defines its own --start, whose value is not a mark.
    if (inv.has("start") && !ownOption(cmd, "start")) fmt.vecStart = mString(inv.text("start"));
    if (inv.has("stop")) fmt.vecStop = mString(inv.text("stop"));
    if (inv.has("separator")) fmt.separator = mString(inv.text("separator"));
    if (inv.has("end-mark")) fmt.endMark = mString(inv.text("end-mark"));
    // Its upper limit was already checked in checkFiles.
    if (inv.has("header-lines")) fmt.headerLines = inv.integer("header-lines", fmt.headerLines);
    if (inv.has("end-line")) fmt.endLine = onOff(inv, "end-line");
    if (inv.has("unix")) fmt.unixFormat = onOff(inv, "unix");
    if (inv.has("header")) t.option.writeHeader = onOff(inv, "header");
    if (inv.has("labels")) {
        std::string l = inv.text("labels");
        if (l != "none" && l != "before" && l != "after")
            throw UsageError("--labels takes none, before or after");
        t.option.labelPos = l == "none"     ? LabelPosition::None
                            : l == "before" ? LabelPosition::Before
                                            : LabelPosition::After;
    }
    if (inv.has("label-prefix")) t.option.labelPrefix = mString(inv.text("label-prefix"));
    // The encoding conversion runs last, after every mark and option above has been set.
    if (inv.has("output-encoding")) doc.convertEncoding(encodingNamed(inv.text("output-encoding")));
}

// What a load or a save has to tell the user goes to the standard error; the command goes on.
void printWarnings(const std::vector<std::string>& texts) {
    // Each warning is converted to UTF-8 and written on a line of its own.
    for (const std::string& text : texts) std::cerr << "Ostrzeżenie: " << toUtf8(text) << '\n';
}

namespace {

// Writes every output, or none: the files are staged in folders ".morvel-batch-PID-XXXXXX" beside their
// targets, which an interrupting signal removes and a later run cleans when the process was killed.
void saveOutputs(const Invocation& inv, const CommandSpec& cmd, Documents& docs) {
    // The write options go to the training document in the training role and to the test document
    // in its test role, before anything is staged.
    applyWriteOptions(inv, cmd, *docs.train, false);
    std::vector<DocumentFile> files{{*docs.train, inv.text("o")}};
    if (docs.test) {
        applyWriteOptions(inv, cmd, *docs.test, true);
        files.push_back({*docs.test, inv.text("t")});
    }
    // The staging folders are made before SignalCleanup, so the cleanup, which holds a reference
    // to them, is destroyed first, and its thread has ended before the folders go.
    StagingFolders staging("morvel-batch");
    SignalCleanup cleanup(staging);
    // A commit of an earlier run, killed halfway, that was completed while staging went on is told.
    auto tellCompleted = [&] {
        for (const std::string& target : staging.takeCompleted())
            std::cerr << "Ostrzeżenie: dokończono zapis przerwany w poprzednim uruchomieniu: " << target
                      << '\n';
    };
    // Document state files are staged beside the datasets, in the same batch.
    std::vector<DocumentFile> datasets, states;
    // Outputs named as document state files are kept apart from the datasets and staged through
    // the more callback into the same batch, along with any extra outputs the command adds.
    for (const DocumentFile& f : files) (isDocumentStateName(f.fileName) ? states : datasets).push_back(f);
    auto more = [&](FileBatch& batch) {
        for (const DocumentFile& f : states) stageDocumentState(batch, f.fileName, f.document);
        if (docs.moreOutputs) docs.moreOutputs(batch);
    };
    // Commits completed from an earlier run are reported whether the save succeeds or throws; the
    // exception is then passed on to main.
    try {
        saveDocuments(datasets, staging, inv.has("force"), more);
    } catch (...) {
        tellCompleted();
        throw;
    }
    tellCompleted();
    // Save warnings are printed only after every output has been written.
    for (const DocumentFile& file : files) printWarnings(file.document.saveWarnings());
}

// --threads N (at least 1), or one thread for each processor.
unsigned threadCount(const Invocation& inv) {
    // Without the option, one thread per processor; --threads 0 or below is a usage error.
    if (!inv.has("threads")) return WorkerPool::machineThreads();
    const int n = inv.integer("threads", 1);
    if (n < 1) throw UsageError("--threads takes a number of at least 1");
    return unsigned(n);
}

// A document of the call, sharing its work among the threads asked for.
std::unique_ptr<mApp> document(const std::string& fileName, unsigned threads) {
    // Every document of the call gets the same thread count.
    auto doc = std::make_unique<mApp>(fileName);
    doc->setThreads(threads);
    return doc;
}

int runCommand(const Invocation& inv, const CommandSpec& cmd) {
    Documents docs;
    // The thread count is checked before anything else, even for Own commands, which get an empty
    // Documents and do their own reading and writing.
    const unsigned threads = threadCount(inv);
    if (cmd.kind == CommandSpec::Kind::Own) {
        cmd.run(inv, docs);
        return 0;
    }
    if (cmd.kind == CommandSpec::Kind::Generate) {
        // A Generate command's document is named after its output file and is not loaded.
        docs.train = document(inv.text("o"), threads);
    } else {
        // The same read options serve both files; the training document is loaded, its warnings
        // printed and the read options applied before the test file is opened.
        const ReadOptions options = readOptions(inv);
        docs.train = document(inv.files[0], threads);
        loadInput(*docs.train, inv.files[0], options);
        printWarnings(docs.train->loadWarnings());
        applyReadOptions(inv, *docs.train);
        if (inv.files.size() == 2) {
            docs.test = document(inv.files[1], threads);
            loadInput(*docs.test, inv.files[1], options);
            printWarnings(docs.test->loadWarnings());
            applyReadOptions(inv, *docs.test);
        }
    }
    cmd.run(inv, docs);
    // Report commands save nothing; every other kind is written after its run.
    if (cmd.kind != CommandSpec::Kind::Report) saveOutputs(inv, cmd, docs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // configureHeap is called before parsing, ahead of any other work.
    bigmem::configureHeap();
    // cmd stays null until parse finds the command, so a usage error shows either the general
    // usage or that command's help.
    const CommandSpec* cmd = nullptr;
    try {
        bool help = false;
        Invocation inv = parse(argc, argv, cmd, help);
        if (help) {
            cmd ? printCommandHelp(std::cout, *cmd) : printUsage(std::cout);
            return 0;
        }
        checkFiles(inv, *cmd);
        return runCommand(inv, *cmd);
    } catch (const UsageError& e) {
        std::cerr << "morvel-batch: " << e.what() << "\n\n";
        cmd ? printCommandHelp(std::cerr, *cmd) : printUsage(std::cerr);
        return 2;
    } catch (const SaveRefused& e) {
        std::cerr << "Błąd: " << toUtf8(e.what()) << " (--force zapisuje mimo to)\n";
        return 1;
    } catch (const TextMessage& e) {
        std::cerr << "Błąd: " << toUtf8(e.what()) << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "Błąd: zabrakło pamięci\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "Błąd: " << e.what() << '\n';
        return 1;
    }
}
