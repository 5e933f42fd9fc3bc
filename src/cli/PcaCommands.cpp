// pca and combine.
#include <iostream>

#include "cli/Cli.h"
#include "core/TextMessage.h"
#include "dataset/Operations.h"
#include "pca/PcaTask.h"

namespace {

// The PCA dialog's reading of its fields: out-of-range numbers fall back to the defaults.
mPCAOption pcaOptions(const Invocation& inv) {
    mPCAOption o;
    o.logToFile = inv.has("pca-log");
    o.zeroSmall = inv.has("zero-small");
    // Only qr and wielandt are accepted; qrMethod is true for qr and false for wielandt.
    const std::string method = inv.text("method", "qr");
    if (method != "qr" && method != "wielandt") throw UsageError("--method takes qr or wielandt");
    o.qrMethod = method == "qr";
    o.precision = pcaPrecision(inv.integer("precision", 3));
    o.iterations = inv.integer("iterations", 50);
    // Too many iterations is a usage error, while a count below 1 falls back to 50: --iterations 0
    // gives 50.
    if (o.iterations > mPCAOption::kMostIterations)
        throw UsageError("--iterations: najwyżej " + std::to_string(mPCAOption::kMostIterations) +
                         " iteracji, podano " + inv.text("iterations"));
    if (o.iterations < 1) o.iterations = 50;
    const double eps = inv.real("eps", 0.000001);
    // A non-positive EPS is replaced by 1e-11, not by the default 0.000001, so --eps 0 gives
    // 1e-11.
    o.eps = eps > 0 ? (long double)eps : 1e-11L;
    o.components = inv.integer("components", 3);
    // --components 0, or a negative count, gives 3.
    if (o.components < 1) o.components = 3;
    return o;
}

// Prints the messages after their titles. The operation failed when a table that should have changed did
// not; the message that tells why comes first, and ends the command with exit status 1 and no file written.
void report(const PcaOutcome& out, const Documents& docs) {
    // With a test document, the run fails when either table stayed unchanged; without one, only
    // the main table counts.
    const bool failed = !out.mainChanged || (docs.test && !out.secondChanged);
    // On failure the first message is skipped here, because its text becomes the error thrown
    // below, which main prints before exiting with status 1.
    for (std::size_t i = failed ? 1 : 0; i < out.messages.size(); ++i)
        std::cerr << toUtf8(out.messages[i].title) << ": " << toUtf8(out.messages[i].text) << '\n';
    // With no messages at all, the thrown text is empty.
    if (failed) throw TextMessage(out.messages.empty() ? std::string() : out.messages.front().text);
}

}  // namespace

std::vector<CommandSpec> pcaCommands() {
    return {
        {batchCommand(Operation::Pca),
         "principal components of TRAIN; TEST is projected on the same eigenvectors",
         CommandSpec::Kind::Transform,
         {{"components", "N", "number of principal components (default 3)"},
          {"method", "qr|wielandt", "Hessenberg + QR iteration, or Wielandt deflation (default qr)"},
          {"precision", "1|2|3", "1 float 32-bit, 2 double 64-bit, 3 long double 80-bit (default 3)"},
          {"iterations", "N", "iteration limit (default 50)"},
          {"eps", "X", "accuracy EPS (default 0.000001)"},
          {"zero-small", "", "zero the elements below EPS after the QR iteration (80-bit only)"},
          {"pca-log", "", "append the stages to PcaLogData.txt in the working directory"}},
         [](const Invocation& inv, Documents& docs) {
             // Options are read before the task runs, so a usage error leaves every table
             // untouched; an absent test document is passed as a null pointer.
             mPCAOption options = pcaOptions(inv);
             report(runPcaTask(options, *docs.train, docs.test.get()), docs);
         }},
        {batchCommand(Operation::Combination),
         "linear combination with the vectors in FILE (one vector per row)",
         CommandSpec::Kind::Transform,
         {{"vectors", "FILE", "the vectors, one per row, one number per attribute column"}},
         [](const Invocation& inv, Documents& docs) {
             // The vectors file is required; only its name is passed on, and runCombination reads
             // it.
             if (!inv.has("vectors")) throw UsageError("combine needs --vectors FILE");
             report(runCombination(*docs.train, docs.test.get(), inv.text("vectors")), docs);
         }},
    };
}
