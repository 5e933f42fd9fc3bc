#pragma once
// The operations on a document's data, each once: the name of its change (the step that "Cofnij" takes
// back, UTF-8) and the batch tool's command that runs the same operation, where the tool has one. The step
// functions name their steps from here, the batch tool its commands, and the desktop program's command
// table says which operation each of its commands runs.
#include <span>

#include "core/mStruct.h"

enum class Operation {
    CellEdit,
    MoveColumn,
    MoveRow,
    PresetKnn,
    PresetFsm,
    PresetC45,
    ClassColumn,
    Continuous,
    Format,
    Cut,
    Copy,
    Paste,
    Replace,
    Standardize,
    Type1,
    Type2,
    Pca,
    Combination,
    Random,
    Statistics,
    ClearCells,
    PasteBlock,
    SortRows,
    ApplyEncoding,
    PresetCsv,
    PresetArff,
    Encoding,
};

struct OperationInfo {
    Operation operation;
    const char* change;        // the step's name; nullptr for an operation that changes no data
    const char* batchCommand;  // nullptr where the batch tool has none
};

const OperationInfo& operationInfo(Operation operation);
std::span<const OperationInfo> operations();

// The preset of a named format (Knn, Fsm, C45, Csv or Arff).
Operation presetOperation(FormatType type);

// The name of the operation's step.
inline const char* changeName(Operation operation) {
    return operationInfo(operation).change;
}
// The batch tool's command of the operation.
inline const char* batchCommand(Operation operation) {
    return operationInfo(operation).batchCommand;
}
