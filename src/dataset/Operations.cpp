/*
 * A table that gives each operation its step name and batch command. Lookups index the table by
 * the enumerator's value. A compile-time check keeps each entry at the index of its own
 * enumerator, so a reordered table fails to build rather than naming the wrong step.
 * presetOperation maps a named file format to the preset operation that sets it.
 */
#include "dataset/Operations.h"

namespace {

// In the order of the enumeration.
constexpr OperationInfo kOperations[] = {
    {Operation::CellEdit, "Edycja komórki", "cell"},
    {Operation::MoveColumn, "Przesunięcie kolumny", "move"},
    {Operation::MoveRow, "Przesunięcie wiersza", "move"},
    {Operation::PresetKnn, "Format KNN", "convert"},
    {Operation::PresetFsm, "Format FSM", "convert"},
    {Operation::PresetC45, "Format C4.5", "convert"},
    {Operation::ClassColumn, "Klasa ?", "convert"},
    {Operation::Continuous, "Dyskretne/Ciągłe", "convert"},
    {Operation::Format, "Ustaw format", "convert"},
    {Operation::Cut, "Wytnij", "delete"},
    {Operation::Copy, nullptr, "copy"},
    {Operation::Paste, "Wklej", "paste"},
    {Operation::Replace, "Zamień", "replace"},
    {Operation::Standardize, "Standaryzacja", "standardize"},
    {Operation::Type1, "Transformacja typ1", "type1"},
    {Operation::Type2, "Transformacja typ2", "type2"},
    {Operation::Pca, "PCA", "pca"},
    {Operation::Combination, "Kombinacja liniowa", "combine"},
    {Operation::Random, nullptr, "random"},
    {Operation::Statistics, nullptr, "stats"},
    {Operation::ClearCells, "Wyczyszczenie komórek", "clear"},
    {Operation::PasteBlock, "Wklejenie bloku", "paste-block"},
    {Operation::SortRows, "Sortowanie", "sort"},
    {Operation::ApplyEncoding, "Zastosowanie kodowania", "apply"},
    {Operation::PresetCsv, "Format CSV", "convert"},
    {Operation::PresetArff, "Format ARFF", "convert"},
    {Operation::Encoding, "Zmiana kodowania", "convert"},
};

// This checks, for every entry of the table, that entry i holds enumerator i. A constexpr function
// lets the static_assert below test it at compile time.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < std::size(kOperations); ++i)
        if (kOperations[i].operation != Operation(i)) return false;
    return true;
}
static_assert(inOrder(), "kOperations follows the enumeration");

}  // namespace

// The table is indexed directly, with no search. inOrder is what makes the index of an enumerator
// the position of its entry.
const OperationInfo& operationInfo(Operation operation) {
    return kOperations[std::size_t(operation)];
}

std::span<const OperationInfo> operations() {
    return kOperations;
}

// Only Knn, Fsm, Csv and Arff have their own cases. Any other type, C45 included, falls to
// PresetC45.
Operation presetOperation(FormatType type) {
    switch (type) {
        case FormatType::Knn:
            return Operation::PresetKnn;
        case FormatType::Fsm:
            return Operation::PresetFsm;
        case FormatType::Csv:
            return Operation::PresetCsv;
        case FormatType::Arff:
            return Operation::PresetArff;
        default:
            return Operation::PresetC45;
    }
}
