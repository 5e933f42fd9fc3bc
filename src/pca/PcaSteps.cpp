#include "pca/PcaSteps.h"

#include <optional>

#include "dataset/Operations.h"
#include "dataset/Replay.h"

namespace {

// The PCA dialog's options as the tool's; the log stays the desktop's.
Replay pcaReplay(const mPCAOption& o) {
    Replay r{batchCommand(Operation::Pca),
             {"--components", replay::number(o.components), "--method", o.qrMethod ? "qr" : "wielandt",
              "--precision", replay::number(int(o.precision)), "--iterations", replay::number(o.iterations)}};
    // The tool reads EPS as a double; one that is none (the dialog's fallback) is the tool's fallback too.
    if ((long double)(double)o.eps == o.eps && o.eps > 0)
        r.arguments.insert(r.arguments.end(), {"--eps", replay::real(double(o.eps))});
    else if (o.eps == 1e-11L)
        r.arguments.insert(r.arguments.end(), {"--eps", "0"});
    else
        return Replay::none("dokładność EPS, której nie da się zapisać liczbą podwójnej precyzji");
    if (o.zeroSmall) r.arguments.push_back("--zero-small");
    return r;
}

template <typename Run>
PcaChanges withSteps(Operation operation, mApp& main, mApp* second, Replay replay, Run run) {
    ChangeRecorder mainBefore = ChangeRecorder::table(main);
    std::optional<ChangeRecorder> secondBefore;
    if (second) secondBefore.emplace(ChangeRecorder::table(*second));
    PcaChanges out;
    out.outcome = run();
    if (out.outcome.mainChanged) out.main = mainBefore.finish(changeName(operation));
    if (secondBefore && out.outcome.secondChanged) out.second = secondBefore->finish(changeName(operation));
    if (out.main && out.second) {
        const std::uint64_t link = newChangeLink();
        out.main->setLink(link);
        out.second->setLink(link);
    }
    if (out.main) out.main->setReplay(replay);
    if (out.second) {
        // The PCA projects the second table on the main table's eigenvectors; the combination reads its
        // vectors from the file.
        replay.needsPartner = operation == Operation::Pca;
        out.second->setReplay(std::move(replay));
    }
    return out;
}

}  // namespace

PcaChanges pcaWithSteps(mPCAOption& options, mApp& main, mApp* second) {
    return withSteps(Operation::Pca, main, second, pcaReplay(options),
                     [&] { return runPcaTask(options, main, second); });
}

PcaChanges combinationWithSteps(mApp& main, mApp* second, const std::string& vectorsFile) {
    return withSteps(Operation::Combination, main, second,
                     Replay{batchCommand(Operation::Combination), {"--vectors", vectorsFile}},
                     [&] { return runCombination(main, second, vectorsFile); });
}
