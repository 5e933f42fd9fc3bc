#include "pca/PcaSteps.h"

#include <optional>

#include "dataset/Operations.h"

namespace {

template <typename Run>
PcaChanges withSteps(Operation operation, mApp& main, mApp* second, Run run) {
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
    return out;
}

}  // namespace

PcaChanges pcaWithSteps(mPCAOption& options, mApp& main, mApp* second) {
    return withSteps(Operation::Pca, main, second, [&] { return runPcaTask(options, main, second); });
}

PcaChanges combinationWithSteps(mApp& main, mApp* second, const std::string& vectorsFile) {
    return withSteps(Operation::Combination, main, second,
                     [&] { return runCombination(main, second, vectorsFile); });
}
