#pragma once
// The PCA task and the linear combination as undoable changes of their documents: the step of each table
// that was replaced ("PCA" or "Kombinacja liniowa"), the two steps of a pair sharing one link.
#include <memory>
#include <string>

#include "dataset/ChangeStep.h"
#include "pca/PcaTask.h"

struct PcaChanges {
    PcaOutcome outcome;
    std::unique_ptr<ChangeStep> main;    // none when the main table stayed
    std::unique_ptr<ChangeStep> second;  // none without a second dataset or when its table stayed
};

PcaChanges pcaWithSteps(mPCAOption& options, mApp& main, mApp* second);
PcaChanges combinationWithSteps(mApp& main, mApp* second, const std::string& vectorsFile);
