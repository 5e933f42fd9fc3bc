#pragma once
// The batch tool's command line: parsed options, the documents of one call, and the command table.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dataset/Encoding.h"
#include "dataset/UnseenValues.h"
#include "dataset/mApp.h"

class FileBatch;

// A wrong command line: exit status 2 with the usage text.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string name;  // without the leading dashes
    std::string arg;   // the argument's name in the help text; empty for a switch
    std::string help;
};

struct Invocation {
    std::string command;
    std::map<std::string, std::string> values;  // option name -> value ("" for a switch)
    std::vector<std::string> files;             // TRAIN [TEST]

    bool has(const std::string& name) const { return values.count(name) != 0; }
    std::string text(const std::string& name, const std::string& fallback = "") const;
    int integer(const std::string& name, int fallback) const;  // UsageError when not an integer
    double real(const std::string& name, double fallback) const;
};

// The documents of one call: the training (or only) document and the test document of a pair, and what
// more the command writes with them (an encoding file), staged in the same batch.
struct Documents {
    std::unique_ptr<mApp> train;
    std::unique_ptr<mApp> test;
    std::function<void(FileBatch&)> moreOutputs;
};

struct CommandSpec {
    enum class Kind {
        Transform,  // reads TRAIN [TEST], runs, writes -o [-t]
        Report,     // reads TRAIN [TEST], prints; writes nothing
        Generate,   // reads nothing, writes -o
        Own,        // reads and writes what its arguments name, itself
    };
    std::string name;
    std::string summary;
    Kind kind;
    std::vector<OptionSpec> options;
    // Runs the operation; messages of the data operations are thrown as TextMessage.
    std::function<void(const Invocation&, Documents&)> run;
    std::string usage;  // the usage line's arguments, where the kind's usual ones do not fit
    // Which of the tool's options on reading and writing a command of its own kind takes.
    bool readOptions = true;
    bool writeOptions = true;

    CommandSpec(std::string name_, std::string summary_, Kind kind_, std::vector<OptionSpec> options_,
                std::function<void(const Invocation&, Documents&)> run_, std::string usage_ = {},
                bool readOptions_ = true, bool writeOptions_ = true)
        : name(std::move(name_)),
          summary(std::move(summary_)),
          kind(kind_),
          options(std::move(options_)),
          run(std::move(run_)),
          usage(std::move(usage_)),
          readOptions(readOptions_),
          writeOptions(writeOptions_) {}
};

// Every command of the tool, in the order of the help text.
const std::vector<CommandSpec>& commandTable();

// Commands by their files.
std::vector<CommandSpec> fileCommands();      // info, convert
std::vector<CommandSpec> engineCommands();    // type1, type2, random, stats
std::vector<CommandSpec> pcaCommands();       // pca, combine
std::vector<CommandSpec> editCommands();      // standardize, replace, delete, copy, paste, cell
std::vector<CommandSpec> encodingCommands();  // apply, fit
std::vector<CommandSpec> gridCommands();      // move, sort, clear, paste-block

// Helpers shared by the commands.
// Reads the file into the document: a document state file (.mdoc) as it stands, any other as a dataset.
void loadInput(mApp& doc, const std::string& fileName, const ReadOptions& options);
// The bytes of a file the command reads besides its datasets (- for the standard input).
std::string readInputText(const std::string& name);
// Stages the document as the file: a document state file (.mdoc), or a dataset file in its format.
void stageOutput(FileBatch& batch, mApp& doc, const std::string& fileName);
// The options of the main program that the commands of their own kind use too.
void applyReadOptions(const Invocation& inv, mApp& doc);
void applyWriteOptions(const Invocation& inv, const CommandSpec& cmd, mApp& doc, bool isTest);
void printWarnings(const std::vector<std::string>& texts);
// --unseen part|missing|error, or fallback without it.
UnseenPolicy unseenPolicy(const Invocation& inv, UnseenPolicy fallback = UnseenPolicy::AsTransformed);
// The report on the standard error, when it names any value.
void printUnseen(const UnseenReport& report);
// --save-encoding FILE: the encoding is staged with the command's outputs.
void keepEncoding(const Invocation& inv, Documents& docs, Encoding e);
extern const OptionSpec kSaveEncodingOption;
// The options and settings of the transformations, shared by type1, type2 and fit.
std::vector<OptionSpec> type1Options();
std::vector<OptionSpec> type2Options();
TransformSettings type1Settings(const Invocation& inv);
TransformSettings type2Settings(const Invocation& inv);
StandardizeSettings standardizeSettings(const Invocation& inv);
std::vector<OptionSpec> standardizeOptions();
// The options plus --save-encoding and --unseen.
std::vector<OptionSpec> withEncodingOptions(std::vector<OptionSpec> options);
extern const OptionSpec kUnseenOption;
std::string toUtf8(const std::string& windows1250);
// "1-4,7" or "none" -> 0-based column indexes of a table of `columns` columns (numbers beyond it are
// passed over, so a range costs no more than the table); UsageError when malformed.
std::vector<int> parseColumnList(const std::string& list, int columns);
// "A-B" -> (A, B), 1-based as typed; UsageError when malformed.
std::pair<int, int> parseRange(const std::string& range);
