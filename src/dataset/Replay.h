#pragma once
// Replay: how the batch tool makes the same change as a step of a document's history, so that the history
// can be written as a script of morvel-batch commands (HistoryScript.h). A step function attaches it to
// the step it hands back; a step without one (a change that failed half way) has no batch form.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Encoding;

struct Replay {
    Replay() = default;
    // command: none (nullptr) gives no batch form.
    Replay(const char* command_, std::vector<std::string> arguments_)
        : command(command_ ? command_ : ""), arguments(std::move(arguments_)) {}

    // The batch command ("type1", "cell", "convert", "apply", ...); empty when the change has no batch form.
    std::string command;
    // Its options, each a word of the command line (texts in the document's bytes, as the command takes
    // them).
    std::vector<std::string> arguments;
    // Bytes the command reads from a file given with --from (the clipboard text of a paste): the script
    // writes them into a file of its own.
    std::optional<std::string> input;
    // The encoding of a transformation, a standardization or an applied encoding ("Zapisz kodowanie…"
    // saves it). With the command "apply" the script writes it into a file and applies it.
    std::shared_ptr<const Encoding> encoding;
    // Why there is no batch form (UTF-8), when command is empty.
    std::string missing;
    // The change was made on the partner's data as well and this document's result depends on the
    // partner's state then: the command is run on the pair, the partner's file first (link: the step's).
    bool needsPartner = false;

    bool replayable() const { return !command.empty(); }
    static Replay none(std::string why) {
        Replay r;
        r.missing = std::move(why);
        return r;
    }
};

// Words of the batch tool's command line.
namespace replay {
std::string number(long long n);
// "A-B", both 1-based.
std::string range(int first, int last);
// The 0-based columns as the tool's 1-based list ("1-3,7"), or "none".
std::string columnList(const std::vector<int>& cols);
// A real number in the shortest form the tool reads back to the same double, or float.
std::string real(double v);
std::string real(float v);
std::string onOff(bool on);
}  // namespace replay
