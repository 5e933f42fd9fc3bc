#pragma once
// The batch tool's command line: parsed options, the documents of one call, and the command table.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dataset/mApp.h"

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

// The documents of one call: the training (or only) document and the test document of a pair.
struct Documents {
    std::unique_ptr<mApp> train;
    std::unique_ptr<mApp> test;
};

struct CommandSpec {
    enum class Kind {
        Transform,  // reads TRAIN [TEST], runs, writes -o [-t]
        Report,     // reads TRAIN [TEST], prints; writes nothing
        Generate,   // reads nothing, writes -o
    };
    std::string name;
    std::string summary;
    Kind kind;
    std::vector<OptionSpec> options;
    // Runs the operation; messages of the data operations are thrown as TextMessage.
    std::function<void(const Invocation&, Documents&)> run;
};

// Every command of the tool, in the order of the help text.
const std::vector<CommandSpec>& commandTable();

// Commands by their files.
std::vector<CommandSpec> fileCommands();    // info, convert
std::vector<CommandSpec> engineCommands();  // type1, type2, random, stats
std::vector<CommandSpec> pcaCommands();     // pca, combine
std::vector<CommandSpec> editCommands();    // standardize, replace, delete, copy, paste

// Helpers shared by the commands.
std::string toUtf8(const std::string& windows1250);
// "1-4,7" or "none" -> 0-based column indexes of a table of `columns` columns (numbers beyond it are
// passed over, so a range costs no more than the table); UsageError when malformed.
std::vector<int> parseColumnList(const std::string& list, int columns);
// "A-B" -> (A, B), 1-based as typed; UsageError when malformed.
std::pair<int, int> parseRange(const std::string& range);
