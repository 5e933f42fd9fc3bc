// apply and fit: encodings saved by one run and applied to other files.
#include <iostream>

#include "cli/Cli.h"
#include "cli/SignalCleanup.h"
#include "core/TextMessage.h"
#include "dataset/DocumentStateFile.h"
#include "dataset/EncodingApply.h"
#include "dataset/EncodingFile.h"
#include "dataset/EncodingMessages.h"
#include "dataset/FitSummary.h"
#include "dataset/SaveDocuments.h"
#include "io/FileBatch.h"

// Shared by standardize, type1 and type2.
const OptionSpec kSaveEncodingOption = {
    "save-encoding", "FILE",
    "also write the encoding of the (training) run to FILE (.menc), for morvel-batch apply"};
const OptionSpec kUnseenOption = {
    "unseen", "part|missing|error",
    "a test value the training data lacks: as the transformation writes it (part, default), the missing "
    "mark, or an error"};

UnseenPolicy unseenPolicy(const Invocation& inv, UnseenPolicy fallback) {
    // An absent option gives the caller's fallback. In apply, that is the policy stored in the
    // encoding file.
    if (!inv.has("unseen")) return fallback;
    const std::string v = inv.text("unseen");
    if (v == "part") return UnseenPolicy::AsTransformed;
    if (v == "missing") return UnseenPolicy::Missing;
    if (v == "error") return UnseenPolicy::Error;
    // Any other word, including an empty value, is a usage error.
    throw UsageError("--unseen takes part, missing or error");
}

void printUnseen(const UnseenReport& report) {
    // The first line is prefixed "Ostrzeżenie: " and later lines are indented two spaces. Each is
    // converted from Windows-1250 to UTF-8. An empty report prints nothing.
    const std::vector<std::string> lines = report.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::cerr << (i == 0 ? "Ostrzeżenie: " : "  ") << toUtf8(lines[i]) << '\n';
}

void keepEncoding(const Invocation& inv, Documents& docs, Encoding e) {
    const std::string file = inv.text("save-encoding");
    if (file.empty()) throw UsageError("--save-encoding needs a file name");
    // The previous callback is captured and run first, so calling keepEncoding again chains
    // outputs in call order. The encoding moves into the closure and is staged only when
    // moreOutputs is invoked.
    auto more = docs.moreOutputs;
    docs.moreOutputs = [more, file, e = std::move(e)](FileBatch& batch) {
        if (more) more(batch);
        stageEncoding(batch, file, e);
    };
}

namespace {

FileEncoded encodeDocument(const Encoding& e, const std::string& input, FileBatch& batch,
                           const std::string& output, const FileEncoding& how) {
    mApp doc(input);
    // The document is named after its input and read with default read options.
    loadInput(doc, input, {});
    FileEncoded done;
    done.readWarnings = doc.loadWarnings();
    done.unseen = applyEncoding(e, doc, how.policy);
    // Write options apply after encoding and before staging; the warnings of reading and writing
    // are collected around these steps.
    how.beforeWrite(doc);
    stageOutput(batch, doc, output);
    done.writeWarnings = doc.saveWarnings();
    return done;
}

// apply ENC FILE [FILE2] -o OUT [-t OUT2]: each file encoded as the fitted run encoded its test document.
void applyCommand(const Invocation& inv, Documents&) {
    const std::size_t n = inv.files.size();
    // The arguments are ENC, FILE and an optional FILE2, so only 2 or 3 files are valid.
    if (n < 2 || n > 3) throw UsageError("apply needs the encoding file and one or two dataset files");
    if (!inv.has("o")) throw UsageError("apply needs -o FILE");
    if (n == 3 && !inv.has("t")) throw UsageError("with a second file, apply needs -t FILE");
    const CommandSpec* self = nullptr;
    // The command's own spec is needed by applyWriteOptions in beforeWrite.
    for (const CommandSpec& c : commandTable())
        if (c.name == "apply") self = &c;
    const Encoding e = loadEncoding(inv.files[0]);
    FileEncoding how;
    how.policy = unseenPolicy(inv, e.unseen);
    // inv is captured by reference; this is sound because the lambda is used only within this
    // call. Documents are written as test documents.
    how.beforeWrite = [&inv, self](mApp& doc) { applyWriteOptions(inv, *self, doc, true); };
    StagingFolders staging("morvel-batch");
    SignalCleanup cleanup(staging);
    // --force is passed to the batch; nothing is committed until every file has been encoded.
    FileBatch batch(staging, inv.has("force"));
    std::vector<std::string> warnings;
    for (std::size_t i = 1; i < n; ++i) {
        const std::string& input = inv.files[i];
        const std::string output = inv.text(i == 1 ? "o" : "t");
        // A document state file, read or written, holds the whole document: it is applied whole, as the
        // desktop's "Zastosuj kodowanie…" does.
        const FileEncoded done = isDocumentStateName(input) || isDocumentStateName(output)
                                     ? encodeDocument(e, input, batch, output, how)
                                     : encodeFile(e, input, batch, output, how);
        printWarnings(done.readWarnings);
        printUnseen(done.unseen);
        // Read warnings and unseen reports print as each file finishes, but write warnings are
        // held until after the commit.
        warnings.insert(warnings.end(), done.writeWarnings.begin(), done.writeWarnings.end());
    }
    batch.commit();
    printWarnings(warnings);
}

// The settings of fit: the kind of run and its options.
Encoding fitSettings(const Invocation& inv) {
    const std::string kind = inv.text("kind");
    Encoding e;
    if (kind == "type1") {
        // The comma expression sets both the kind and its settings in one statement.
        e.kind = EncodingKind::Type1, e.transform = type1Settings(inv);
    } else if (kind == "type2") {
        e.kind = EncodingKind::Type2, e.transform = type2Settings(inv);
    } else if (kind == "standardize") {
        e.kind = EncodingKind::Standardize, e.standardize = standardizeSettings(inv);
    } else {
        throw UsageError("fit needs --kind type1, type2 or standardize");
    }
    // Without --unseen, the stored policy is AsTransformed.
    e.unseen = unseenPolicy(inv);
    return e;
}

// fit [--part] --kind K TRAIN -o OUT, or fit --merge PART... -o ENC.
void fitCommand(const Invocation& inv, Documents&) {
    if (!inv.has("o")) throw UsageError("fit needs -o FILE");
    const bool merge = inv.has("merge"), part = inv.has("part");
    if (merge && part) throw UsageError("fit takes --part or --merge, not both");
    // --merge needs at least one summary; otherwise exactly one dataset is required.
    if (merge ? inv.files.empty() : inv.files.size() != 1)
        throw UsageError(merge ? "fit --merge needs the summaries of the parts" : "fit reads one dataset");
    StagingFolders staging("morvel-batch");
    SignalCleanup cleanup(staging);
    FileBatch batch(staging);
    const std::string out = inv.text("o");
    if (merge) {
        // The first summary is the starting point; the others merge into it in command-line order,
        // each with its file name.
        FitSummary whole = loadSummary(inv.files[0]);
        for (std::size_t i = 1; i < inv.files.size(); ++i)
            whole.merge(loadSummary(inv.files[i]), inv.files[i]);
        stageEncoding(batch, out, encodingFromSummary(whole));
    } else {
        const Encoding settings = fitSettings(inv);
        // The read options of the command line are applied to each document that fitFile or
        // summarizeFile reads.
        auto read = [&inv](mApp& doc) { applyReadOptions(inv, doc); };
        // A part summary cannot be fitted for mean-plus-radius standardization, so this is refused
        // after the settings have been validated.
        if (part && settings.kind == EncodingKind::Standardize &&
            settings.standardize.method == StandardizeMethod::MeanRadius)
            throw TextMessage(txt::kSummaryRadius);
        if (part)
            stageSummary(batch, out, summarizeFile(settings, inv.files[0], read));
        else
            stageEncoding(batch, out, fitFile(settings, inv.files[0], read));
    }
    batch.commit();
}

std::vector<OptionSpec> fitOptions() {
    std::vector<OptionSpec> options{
        {"kind", "K", "type1, type2 or standardize: the run whose encoding is fitted"}};
    // fit takes every option of all three kinds at once, and --kind selects which ones apply.
    for (auto&& group : {type1Options(), type2Options(), standardizeOptions()})
        options.insert(options.end(), group.begin(), group.end());
    options.push_back(
        {"unseen", "part|missing|error", "the policy the encoding keeps for apply (default part)"});
    options.push_back({"part", "", "write the summary of this part (.mpart) instead of the encoding"});
    options.push_back({"merge", "", "merge the summaries of the parts, in their order, into the encoding"});
    return options;
}

}  // namespace

std::vector<CommandSpec> encodingCommands() {
    return {
        CommandSpec(
            "apply",
            "encodes each file as the fitted run of the encoding ENC (.menc) encoded its test document",
            CommandSpec::Kind::Own,
            {{"unseen", "part|missing|error",
              "a value the training data lacks: as the transformation writes it, the missing mark, or an "
              "error (default: as the encoding says)"}},
            applyCommand, "[OPTIONS] ENC FILE [FILE2] -o OUT [-t OUT2]", false, true),
        CommandSpec(
            "fit",
            "the encoding of a run fitted on TRAIN (read a block of rows at a time), the summary of one "
            "part of it (--part), or the encoding merged from the summaries of its parts (--merge)",
            CommandSpec::Kind::Own, fitOptions(), fitCommand,
            "--kind K [OPTIONS] [--part] TRAIN -o OUT | fit --merge PART... -o ENC", true, false),
    };
}
