// apply and fit: encodings saved by one run and applied to other files.
#include <iostream>

#include "cli/Cli.h"
#include "cli/SignalCleanup.h"
#include "core/TextMessage.h"
#include "dataset/EncodingApply.h"
#include "dataset/EncodingFile.h"
#include "dataset/SaveDocuments.h"
#include "io/FileBatch.h"

const OptionSpec kSaveEncodingOption = {
    "save-encoding", "FILE",
    "also write the encoding of the (training) run to FILE (.menc), for morvel-batch apply"};
const OptionSpec kUnseenOption = {
    "unseen", "part|missing|error",
    "a test value the training data lacks: as the transformation writes it (part, default), the missing "
    "mark, or an error"};

UnseenPolicy unseenPolicy(const Invocation& inv, UnseenPolicy fallback) {
    if (!inv.has("unseen")) return fallback;
    const std::string v = inv.text("unseen");
    if (v == "part") return UnseenPolicy::Part;
    if (v == "missing") return UnseenPolicy::Missing;
    if (v == "error") return UnseenPolicy::Error;
    throw UsageError("--unseen takes part, missing or error");
}

void printUnseen(const UnseenReport& report) {
    const std::vector<std::string> lines = report.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::cerr << (i == 0 ? "Ostrzeżenie: " : "  ") << toUtf8(lines[i]) << '\n';
}

void keepEncoding(const Invocation& inv, Documents& docs, Encoding e) {
    const std::string file = inv.text("save-encoding");
    if (file.empty()) throw UsageError("--save-encoding needs a file name");
    auto more = docs.moreOutputs;
    docs.moreOutputs = [more, file, e = std::move(e)](FileBatch& batch) {
        if (more) more(batch);
        stageEncoding(batch, file, e);
    };
}

namespace {

// apply ENC FILE [FILE2] -o OUT [-t OUT2]: each file encoded as the fitted run encoded its test document.
void applyCommand(const Invocation& inv, Documents&) {
    const std::size_t n = inv.files.size();
    if (n < 2 || n > 3) throw UsageError("apply needs the encoding file and one or two dataset files");
    if (!inv.has("o")) throw UsageError("apply needs -o FILE");
    if (n == 3 && !inv.has("t")) throw UsageError("with a second file, apply needs -t FILE");
    const CommandSpec* self = nullptr;
    for (const CommandSpec& c : commandTable())
        if (c.name == "apply") self = &c;
    const Encoding e = loadEncoding(inv.files[0]);
    FileEncoding how;
    how.policy = unseenPolicy(inv, e.unseen);
    how.beforeWrite = [&inv, self](mApp& doc) { applyWriteOptions(inv, *self, doc, true); };
    StagingFolders staging("morvel-batch");
    SignalCleanup cleanup(staging);
    FileBatch batch(staging, inv.has("force"));
    std::vector<std::string> warnings;
    for (std::size_t i = 1; i < n; ++i) {
        const FileEncoded done = encodeFile(e, inv.files[i], batch, inv.text(i == 1 ? "o" : "t"), how);
        printWarnings(done.readWarnings);
        printUnseen(done.unseen);
        warnings.insert(warnings.end(), done.writeWarnings.begin(), done.writeWarnings.end());
    }
    batch.commit();
    printWarnings(warnings);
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
    };
}
