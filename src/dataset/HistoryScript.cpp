/*
 * Builds a POSIX shell script that replays a document's changes as batch-program commands. plan
 * orders the document's steps and puts in the partner's steps that a joint command needs.
 * checkReplays then collects every step that has no batch form, and historyScript throws all
 * refusals together before writing anything. Otherwise writeHead writes the header and the
 * argument handling, then one command per item. Each side passes its state through numbered files
 * in the working folder, and the last command that changes the document writes "$wyjscie".
 */
#include "dataset/HistoryScript.h"

#include <optional>

#include "core/TextMessage.h"
#include "core/cp1250.h"
#include "dataset/Encoding.h"
#include "dataset/EncodingFile.h"
#include "dataset/ShellText.h"

namespace {

// The shell word of the script's result file.
const std::string kResult = "\"$wyjscie\"";

// One document's side of the script: where its states are.
struct Side {
    const ScriptDocument& doc;
    // "d" for the document, "p" for the partner, so the two sides' state files never share a name.
    std::string tag;    // the prefix of its state files
    std::string input;  // the shell word of its first file
    int state = 0;      // its newest state file, 0 for its input

    std::string current() const {
        // For example, tag d with state 2 gives "$robocze/d2.mdoc", while state 0 gives the input
        // word.
        return state == 0 ? input : "\"$robocze/" + tag + std::to_string(state) + ".mdoc\"";
    }
    std::string next() {
        // Each command writes a fresh state file, and the next command reads it through current().
        ++state;
        return current();
    }
};

// What the script does, in order: a step of one side, or one command on both (the partner's file first
// where the step's data came from the partner).
struct Item {
    // Own is a step of the document alone. Partner is a step of the partner repeated to bring it
    // up to a joint command. Joint is one command that acts on both.
    enum Kind { Own, Partner, Joint } kind;
    // d indexes the document's steps and p the partner's steps.
    std::size_t d = 0, p = 0;
};

std::string stepText(const ReplayEntry& e, std::size_t index, const std::string& whose) {
    // Steps are named 1-based; whose marks the partner's steps.
    return W("krok ") + std::to_string(index + 1) + whose + W(" „") + W(e.name) + W("”");
}

// The index of the partner's step of the same command, if any.
std::optional<std::size_t> partnerStep(const ScriptDocument* partner, std::uint64_t link) {
    // A link of 0 matches no partner step.
    if (!partner || link == 0) return std::nullopt;
    for (std::size_t k = 0; k < partner->steps.size(); ++k)
        if (partner->steps[k].link == link) return k;
    return std::nullopt;
}

bool needsPartner(const ReplayEntry& e) {
    return e.replay && e.replay->needsPartner;
}

// The order of the script's commands; what cannot be replayed goes into refusals.
std::vector<Item> plan(const ScriptDocument& doc, const ScriptDocument* partner,
                       std::vector<std::string>& refusals) {
    // The partner's steps are matched only when some step of the document needs the partner's
    // data. Otherwise every step is Own and the partner is never read.
    bool anyFromPartner = false;
    for (const ReplayEntry& e : doc.steps) anyFromPartner |= needsPartner(e);
    std::vector<Item> items;
    std::size_t j = 0;  // the partner's next step
    // Emits the partner's steps from j up to, but not including, until, as Partner items. A
    // partner step that itself needs the partner's data cannot be replayed this way and is
    // refused.
    auto partnerSteps = [&](std::size_t until) {
        for (; j < until; ++j) {
            const ReplayEntry& e = partner->steps[j];
            if (needsPartner(e))
                refusals.push_back(stepText(e, j, W(" drugiego pliku pary")) +
                                   W(": kolejność kroków obu plików pary się krzyżuje"));
            items.push_back({Item::Partner, 0, j});
        }
    };
    for (std::size_t i = 0; i < doc.steps.size(); ++i) {
        const ReplayEntry& e = doc.steps[i];
        const std::optional<std::size_t> k = anyFromPartner ? partnerStep(partner, e.link) : std::nullopt;
        // A step is joint when a linked partner step exists and either side was made from the
        // other's data.
        const bool joint = k && (needsPartner(e) || needsPartner(partner->steps[*k]));
        if (needsPartner(e) && !k) {
            refusals.push_back(stepText(e, i, "") +
                               W(": liczy się z danych drugiego pliku pary, a ten jest zamknięty albo nie ma "
                                 "już tego kroku"));
            continue;
        }
        if (!joint) {
            items.push_back({Item::Own, i, 0});
            continue;
        }
        // A partner step that was already passed means the two orders cross. For example, if
        // document steps 1 and 2 link to partner steps 4 and 2, then after step 1 j is 5, so step
        // 2 (k=2) is refused.
        if (*k < j) {
            refusals.push_back(stepText(e, i, "") + W(": kolejność kroków obu plików pary się krzyżuje"));
            continue;
        }
        partnerSteps(*k);
        items.push_back({Item::Joint, i, *k});
        // Partner steps after the last joint command are never emitted.
        j = *k + 1;
    }
    return items;
}

void checkReplays(const ScriptDocument& doc, const std::vector<Item>& items, const ScriptDocument* partner,
                  std::vector<std::string>& refusals) {
    for (const Item& item : items) {
        // Own and Joint items are checked by the document's step, Partner items by the partner's.
        const bool own = item.kind != Item::Partner;
        const ReplayEntry& e = own ? doc.steps[item.d] : partner->steps[item.p];
        const std::string whose = own ? "" : W(" drugiego pliku pary");
        const std::size_t index = own ? item.d : item.p;
        // At most one of these three refusals applies to an item. The zero-byte check below adds
        // one refusal for each argument that holds a zero byte.
        if (!e.replay)
            refusals.push_back(stepText(e, index, whose) +
                               W(": zmiana nie ma postaci polecenia morvel-batch"));
        else if (!e.replay->replayable())
            refusals.push_back(stepText(e, index, whose) + ": " + W(e.replay->missing));
        else if (e.replay->command == "apply" && !e.replay->encoding)
            refusals.push_back(stepText(e, index, whose) + W(": brak kodowania"));
        for (const std::string& a : e.replay ? e.replay->arguments : std::vector<std::string>())
            if (a.find('\0') != std::string::npos)
                refusals.push_back(stepText(e, index, whose) + W(": tekst z bajtem zerowym"));
    }
}

// Collects the script's text. The counters number the variables and the files so that names never
// repeat.
class ScriptText {
  public:
    std::string text;

    void line(const std::string& s) { (text += s) += '\n'; }
    void comment(std::string_view s) { line("# " + shell::commentText(s)); }

    // The shell word of an argument; a text that cannot stand in the script as it is goes into a variable
    // first, written by printf (command substitution drops trailing line feeds: a guard byte keeps them).
    std::string word(const std::string& arg) {
        // A readable text is quoted in place. Any other text is built by printf into a numbered
        // variable.
        if (shell::readable(arg)) return shell::quoted(arg);
        const std::string var = "t" + std::to_string(++variables_);
        // A guard "_" is appended before printf and stripped by ${var%_}, so trailing line feeds
        // survive the command substitution.
        line(var + "=$(printf " + shell::printfFormat(arg + "_") + "); " + var + "=${" + var + "%_}");
        return "\"$" + var + "\"";
    }
    // A file of the script's own holding exactly these bytes; its shell word.
    std::string bytesFile(const std::string& bytes) {
        // Files are numbered with the same counter as encodingFile's, inside the working folder.
        const std::string file = "\"$robocze/" + std::to_string(++files_) + ".txt\"";
        if (bytes.empty()) {
            // An empty text becomes an empty file, written by ": >".
            line(": > " + file);
            return file;
        }
        // A printf a line, so that the text stays readable.
        line("{");
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t end = bytes.find('\n', at);
            // Each piece ends just after its line feed, and the last piece may have none. For
            // example, "ab\ncd" gives printf "ab\n" and then printf "cd".
            end = end == std::string::npos ? bytes.size() : end + 1;
            line("    printf " + shell::printfFormat(bytes.substr(at, end - at)));
            at = end;
        }
        line("} > " + file);
        return file;
    }
    // The encoding as a file of the script's own (a here-document: its lines hold no control bytes).
    std::string encodingFile(const Encoding& e) {
        const std::string file = "\"$robocze/" + std::to_string(++files_) + ".menc\"";
        const std::string body = encodingText(e);
        std::string end = "KONIEC_KODOWANIA";
        while (("\n" + body).find("\n" + end + "\n") != std::string::npos) end += "_";
        // With a quoted end word, the shell takes the here-document's body as it is, without
        // expanding $ or backslashes.
        line("cat > " + file + " <<'" + end + "'");
        text += body;
        // The end word must start a line of its own.
        if (!body.empty() && body.back() != '\n') text += '\n';
        line(end);
        return file;
    }

  private:
    int variables_ = 0;
    int files_ = 0;
};

// One morvel-batch command: the step's replay on the inputs, written to the outputs (-o, -t).
void command(ScriptText& s, const Replay& r, const std::vector<std::string>& inputs,
             const std::vector<std::string>& outputs) {
    std::string head = "\"$MORVEL_BATCH\" " + r.command;
    // The write of the result answers the tool's questions as the script was told ($wymus: --force or
    // nothing, a word of its own).
    for (const std::string& out : outputs)
        if (out == kResult) head += " $wymus";
    if (r.command == "apply") head += " " + s.encodingFile(*r.encoding);
    if (r.input) head += " --from " + s.bytesFile(*r.input);
    std::string args;
    for (const std::string& a : r.arguments) args += " " + s.word(a);
    std::string files;
    for (const std::string& in : inputs) files += " " + in;
    // outputs must hold at least one file: the first goes to -o, the second, if any, to -t.
    files += " -o " + outputs[0];
    if (outputs.size() > 1) files += " -t " + outputs[1];
    s.line(head + args + files);
}

void writeHead(ScriptText& s, const ScriptDocument& doc, const ScriptDocument* partner,
               std::size_t commands) {
    // commands is used only in the header comment.
    s.line("#!/bin/sh");
    s.comment("Historia dokumentu „" + doc.name +
              "” zapisana przez program Morvel jako polecenia morvel-batch.");
    s.comment("Zamienia plik otwarty wtedy (" + doc.originalFile +
              ") w dokument taki, jaki był przy zapisie");
    s.comment("skryptu: plik wynikowy ma te same bajty, co polecenie Zapisz programu. Kroków: " +
              std::to_string(doc.steps.size()) + ", poleceń: " + std::to_string(commands) + ".");
    if (partner) {
        s.comment("Jeden z kroków liczy się z danych drugiego pliku pary (" + partner->name +
                  ", otwartego z");
        s.comment(partner->originalFile + "): skrypt powtarza też jego kroki do tego miejsca.");
        s.comment("");
        s.comment("Użycie: sh SKRYPT [--force] [WEJŚCIE DRUGI] WYJŚCIE");
        s.comment("  WEJŚCIE  plik do przetworzenia (domyślnie plik otwarty wtedy)");
        s.comment("  DRUGI    drugi plik pary (domyślnie ten otwarty wtedy)");
    } else {
        s.comment("");
        s.comment("Użycie: sh SKRYPT [--force] [WEJŚCIE] WYJŚCIE");
        s.comment("  WEJŚCIE  plik do przetworzenia (domyślnie plik otwarty wtedy)");
    }
    s.comment("  WYJŚCIE  plik wynikowy (zapisywany w całości albo wcale)");
    s.comment(
        "  --force  zapisuje wynik także wtedy, gdy program wsadowy odmawia bez potwierdzenia (komórki,");
    s.comment(
        "           które nie odczytają się tak samo; plik tylko do odczytu), jak Zapisz po potwierdzeniu");
    s.comment("Program wsadowy: zmienna MORVEL_BATCH (domyślnie morvel-batch ze ścieżki PATH).");
    // The script stops at the first failing command and at any unset variable.
    s.line("set -eu");
    s.line("");
    s.line("MORVEL_BATCH=${MORVEL_BATCH:-morvel-batch}");
    s.line("wymus=");
    // --force is taken only as the first argument.
    s.line("if [ \"${1:-}\" = --force ]; then wymus=--force; shift; fi");
    const std::string original = shell::quoted(doc.originalFile);
    // The number of arguments decides whether the files opened at the time are the defaults.
    s.line("case $# in");
    if (partner) {
        s.line("1) wejscie=" + original + " drugi=" + shell::quoted(partner->originalFile) +
               " wyjscie=$1 ;;");
        s.line("3) wejscie=$1 drugi=$2 wyjscie=$3 ;;");
        s.line("*) echo \"Użycie: sh $0 [--force] [WEJŚCIE DRUGI] WYJŚCIE\" >&2; exit 2 ;;");
    } else {
        s.line("1) wejscie=" + original + " wyjscie=$1 ;;");
        s.line("2) wejscie=$1 wyjscie=$2 ;;");
        s.line("*) echo \"Użycie: sh $0 [--force] [WEJŚCIE] WYJŚCIE\" >&2; exit 2 ;;");
    }
    s.line("esac");
    s.comment("Nazwa pliku zaczynająca się od „-” nie może zostać wzięta za opcję.");
    // A name starting with "-" gets "./" put before it, so it cannot be read as an option.
    s.line("case $wejscie in -*) wejscie=./$wejscie ;; esac");
    if (partner) s.line("case $drugi in -*) drugi=./$drugi ;; esac");
    s.line("case $wyjscie in -*) wyjscie=./$wyjscie ;; esac");
    s.comment("Stany dokumentu między poleceniami: w folderze roboczym, usuwanym na końcu.");
    s.line("robocze=$(mktemp -d \"${TMPDIR:-/tmp}/morvel-skrypt.XXXXXX\")");
    // The EXIT trap removes the working folder. The signal traps turn HUP, INT and TERM into exits
    // with 128 plus the signal number (1, 2 or 15), so the EXIT trap runs for them too.
    s.line("trap 'rm -rf \"$robocze\"' EXIT");
    s.line("trap 'exit 129' HUP");
    s.line("trap 'exit 130' INT");
    s.line("trap 'exit 143' TERM");
}

}  // namespace

std::string historyScript(const ScriptDocument& doc, const ScriptDocument* partner) {
    // Without an original file there is no input to replay from.
    if (doc.originalFile.empty())
        throw TextMessage(
            W("Dokument nie został odczytany z pliku: skrypt nie ma od czego zacząć. Zapisz go, "
              "otwórz zapisany plik i wtedy zapisuj historię jako skrypt."));
    std::vector<std::string> refusals;
    const std::vector<Item> items = plan(doc, partner, refusals);
    checkReplays(doc, items, partner, refusals);
    // All refusals are collected first, so a single message names every step that cannot be
    // written.
    if (!refusals.empty()) {
        std::string text = W("Historii tego dokumentu nie da się zapisać jako skryptu morvel-batch:");
        for (const std::string& r : refusals) text += "\n- " + r;
        throw TextMessage(text);
    }
    bool usesPartner = false;
    for (const Item& item : items) usesPartner |= item.kind != Item::Own;
    // The partner is read only when some item uses it; otherwise the header and the argument
    // handling take one input.
    const ScriptDocument* other = usesPartner ? partner : nullptr;

    ScriptText s;
    // With no items, the script still runs one command, the convert below.
    writeHead(s, doc, other, std::max<std::size_t>(items.size(), 1));
    Side own{doc, "d", "\"$wejscie\""};
    std::optional<Side> theirs;
    if (other) theirs.emplace(Side{*other, "p", "\"$drugi\""});
    // The search runs from the end for the last item that is not a Partner item.
    std::size_t last = items.size();  // the last command that changes this document writes the result
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].kind != Item::Partner) {
            last = i;
            break;
        }
    // The last command that changes the document writes "$wyjscie" directly instead of a state
    // file.
    auto ownNext = [&](std::size_t i) { return i == last ? kResult : own.next(); };

    // When no command changes the document, the input is only converted into the output.
    if (items.empty() || last == items.size()) {
        s.line("");
        s.comment("Bez zmian od odczytu: zapis pliku w formacie dokumentu");
        s.line("\"$MORVEL_BATCH\" convert $wymus \"$wejscie\" -o \"$wyjscie\"");
        return s.text;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        s.line("");
        if (item.kind == Item::Partner) {
            const ReplayEntry& e = other->steps[item.p];
            s.comment("Krok " + std::to_string(item.p + 1) + " drugiego pliku pary: " + e.name);
            // The partner step reads the partner's current state and writes its next one.
            const std::string in = theirs->current();
            command(s, *e.replay, {in}, {theirs->next()});
            continue;
        }
        const ReplayEntry& e = doc.steps[item.d];
        s.comment("Krok " + std::to_string(item.d + 1) + ": " + e.name);
        if (item.kind == Item::Own) {
            const std::string in = own.current();
            command(s, *e.replay, {in}, {ownNext(i)});
            continue;
        }
        // One command on both documents: the one whose step was made from its own data first.
        const bool ownFirst = !needsPartner(e);
        const std::string ownIn = own.current(), theirIn = theirs->current();
        const std::string ownOut = ownNext(i), theirOut = theirs->next();
        const Replay& r = ownFirst ? *e.replay : *other->steps[item.p].replay;
        if (ownFirst)
            command(s, r, {ownIn, theirIn}, {ownOut, theirOut});
        else
            command(s, r, {theirIn, ownIn}, {theirOut, ownOut});
    }
    return s.text;
}
