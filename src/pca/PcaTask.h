#pragma once
// The work of the PCA task and of the linear-combination task on a main dataset and an optional second
// one (the test document of a pair), without threads or windows. The desktop tasks show the messages in
// message boxes after a beep; the batch tool prints them.
#include <optional>
#include <string>
#include <vector>

#include "dataset/mApp.h"
#include "pca/PCA.h"
#include "pca/mPCAOption.h"

// One message box: its title ("Błąd" or "Ostrzeżenie") and text, both Windows-1250.
struct TaskMessage {
    std::string title;
    std::string text;
};

// What a PCA or linear-combination run did.
struct PcaOutcome {
    std::optional<QrResult> qr;         // how the QR iteration ended; none when it did not run
    bool mainChanged = false;           // the main table was replaced
    bool secondChanged = false;         // the second table was replaced
    std::vector<TaskMessage> messages;  // in the order they are shown
};

// The PCA of the main dataset, whose table is replaced by its projection on the leading eigenvectors;
// the second dataset, when given, is projected on the same eigenvectors. options.components is limited to
// the attribute columns. A Zle or text message raised on the way is reported as "Błąd" and leaves the
// tables unchanged; a QR iteration that did not converge is reported after the tables were replaced.
PcaOutcome runPcaTask(mPCAOption& options, mApp& main, mApp* second);

// The linear combination of the main (and second) dataset with the vectors in the file, one vector per
// row. Tables whose attribute count differs from the vectors' length stay unchanged, with the length
// message.
PcaOutcome runCombination(mApp& main, mApp* second, const std::string& vectorsFile);
