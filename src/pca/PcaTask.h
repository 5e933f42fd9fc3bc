#pragma once
// The work of the PCA task and of the linear-combination task on a main dataset and an optional second
// one (the test document of a pair), without threads or windows. The desktop tasks show the messages in
// message boxes after a beep; the batch tool prints them.
#include <string>
#include <vector>

#include "dataset/mApp.h"
#include "pca/mPCAOption.h"

// One message box: its title ("Błąd" or "Ostrzeżenie") and text, both Windows-1250.
struct TaskMessage {
    std::string title;
    std::string text;
};

struct PcaOutcome {
    int code = 0;                       // the QR result code (0, 2 or 3)
    bool mainChanged = false;           // the main table was replaced
    bool secondChanged = false;         // the second table was replaced
    std::vector<TaskMessage> messages;  // in the order they are shown
};

// The PCA of the main dataset, whose table is replaced by its projection on the leading eigenvectors;
// the second dataset, when given, is projected on the same eigenvectors. options.errorCode receives the
// QR result code. A Zle or text message raised on the way is reported as "Błąd" and leaves the tables
// unchanged.
PcaOutcome runPcaTask(mPCAOption& options, mApp& main, mApp* second);

// The linear combination of the main (and second) dataset with the vectors in the file, one vector per
// row. Tables whose attribute count differs from the vectors' length stay unchanged, with the length
// message.
PcaOutcome runCombination(mApp& main, mApp* second, const std::string& vectorsFile);
