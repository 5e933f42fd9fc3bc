#pragma once
// The changes of a document's settings as steps of the change recipe: the format presets, the class
// column with the missing-value mark, the continuous-attribute flags and the file format dialog's choice.
// Each hands back the step that takes it back (none when the settings stay as they were).
#include <memory>

#include "core/mStruct.h"
#include "dataset/ChangeStep.h"

// "Format KNN", "Format FSM", "Format C4.5", "Format CSV", "Format ARFF": the named format's settings for a
// training or a test document (type: Knn, Fsm, C45, Csv or Arff). The file name takes the preset's suffix;
// the step does not keep the name.
std::unique_ptr<ChangeStep> presetStep(mApp& doc, FormatType type, bool isTest);

// "Klasa ?": the class column (0-based; at or past the last column it becomes the last) and the text
// taken as a missing value.
std::unique_ptr<ChangeStep> classColumnStep(mApp& doc, int classCol, const mString& missingMark);

// "Dyskretne/Ciągłe": the continuous-attribute flags.
std::unique_ptr<ChangeStep> continuousStep(mApp& doc, const Flags& flags);

// What the file format dialog sets: the file format and the table's label and header options.
struct FileLayout {
    mFormat format;
    LabelPosition labelPos = LabelPosition::None;
    mString labelPrefix;
    unsigned char writeHeader = 1;

    static FileLayout of(const mApp& doc);
};

// "Ustaw format": the layout.
std::unique_ptr<ChangeStep> formatStep(mApp& doc, const FileLayout& layout);

// "Zmiana kodowania": every text of the document in another encoding (mApp::convertEncoding), which its
// files are then written in; none when the document is in it already. A text the encoding cannot hold is
// refused with a message naming it, and nothing changes.
std::unique_ptr<ChangeStep> encodingStep(mApp& doc, TextEncoding to);
