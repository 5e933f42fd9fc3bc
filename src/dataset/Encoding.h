#pragma once
// Encoding: everything a fitted run on a training document needs to encode other files the same way, as a
// value of its own: the operation and its settings, the training document's layout (columns, class column,
// missing mark, continuous flags) and its tables (per column the value -> code tables, the random texts,
// the class-conditional counts or probability vectors, the class numbering, the standardization figures).
// A run on a document hands one back (fitTransform, fitStandardize); encodingFile.h saves and loads it;
// EncodingApply.h applies it to a document or, a block of rows at a time, to a file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dataset/Standardize.h"
#include "dataset/TransformSettings.h"
#include "dataset/mApp.h"

enum class EncodingKind { Type1, Type2, Standardize };

// What a value of a test or applied file that the training data never held becomes.
enum class UnseenPolicy {
    AsTransformed,  // what the transformation writes for it (Zle, 0, an empty indicator block, the error
                    // text)
    Missing,        // the missing mark, encoded as the mark is
    Error,          // the run fails and writes nothing
};

// The standardization settings as the dialog takes them.
struct StandardizeSettings {
    StandardizeMethod method = StandardizeMethod::DivideByMax;
    float k = 1;
    StandardizeScope scope = StandardizeScope::All;
    int columnNumber = 1;
    bool operator==(const StandardizeSettings&) const = default;
};

// The figures a standardized column was divided by.
struct StandardizeFigure {
    int column = 0;  // 0-based
    ColumnScale scale;
    bool operator==(const StandardizeFigure&) const = default;
};

// The table of one converted column (or of all columns together, in the global numbering), its values in
// the order of the training tables' slots.
struct EncodedColumn {
    int column = -1;                  // 0-based; -1 for the global numbering
    std::vector<std::string> values;  // distinct, in slot order
    std::vector<int> codes;           // type 1 modes 1 and 2: the number of each value
    // Type 1 mode 4: the random text of each value; vector procedure: classes texts a value, the
    // probability of each class in the class order.
    std::vector<std::string> texts;
    std::vector<int> counts;  // matrix procedure: classes counts a value, n(k, v, c) in the class order
    bool operator==(const EncodedColumn&) const = default;
};

struct Encoding {
    EncodingKind kind = EncodingKind::Type1;
    TransformSettings transform = TransformSettings::type1(Type1Mode::Random, 0);
    StandardizeSettings standardize;
    UnseenPolicy unseen = UnseenPolicy::AsTransformed;

    // The training document as the run found it.
    int columns = 0;
    int classColumn = -1;  // 0-based, -1 none
    std::string missingMark = "?";
    std::optional<Flags> continuous;

    // The class labels in the order of their numbers 1, 2, ... (the missing mark among them when the class
    // column held it); the matrix procedure keeps the rows of each class too.
    std::vector<std::string> classes;
    std::vector<int> classCounts;
    // The vector procedure numbers the labels of its output only when the first of them holds no number.
    bool numberedClasses = true;

    std::vector<EncodedColumn> tables;  // per converted column, in column order; one global table for mode 2
    std::vector<StandardizeFigure> figures;

    bool operator==(const Encoding&) const = default;

    // Type 1 with a table per column (modes 1, 3, 4), type 2 with counts or vectors, mode 2 globally.
    bool isType1(Type1Mode mode) const { return kind == EncodingKind::Type1 && transform.mode == mode; }
    bool isType2(Type2Procedure procedure) const {
        return kind == EncodingKind::Type2 && transform.procedure == procedure;
    }
    // Column c is rewritten from a table: not the class column, not marked continuous.
    bool converted(int c) const;
    // The table of converted column c, or nullptr.
    const EncodedColumn* tableOf(int c) const;
};

// The layout of a training document before its run: what an encoding keeps of it.
struct TrainingLayout {
    int columns = 0;
    int classColumn = -1;
    std::string missingMark;
    std::optional<Flags> continuous;
};
TrainingLayout trainingLayout(const mApp& doc);

// The encoding of a transformation run on a training document, from the layout it had before the run and
// the work tables the run kept (keepTables).
Encoding encodingFromTables(const TransformSettings& s, const TrainingLayout& layout,
                            const WorkTables& tables);
// The work tables that the engine reads when it encodes a test document: what the training run kept.
std::shared_ptr<WorkTables> tablesFromEncoding(const Encoding& e);

// The occurrence matrix of the counts: the classes with their rows, and the tables of the columns counted
// (classes counts a value).
OccurrenceMatrix occurrenceMatrix(int columns, int classColumn, const std::vector<std::string>& classes,
                                  const std::vector<int>& classCounts,
                                  const std::vector<EncodedColumn>& tables);

// Runs the transformation on the document, as transformDocument does, and returns its encoding. Throws
// TextMessage.
Encoding fitTransform(mApp& doc, const TransformSettings& s);
// The same; none where the run kept no tables (a table without cells).
std::optional<Encoding> transformKeepingEncoding(mApp& doc, const TransformSettings& s);
// Standardizes the document, as standardize does, and returns the figures it divided by.
Encoding fitStandardize(mApp& doc, const StandardizeSettings& s);
// Divides the columns of the figures by them (a test document by its training document's figures).
void standardizeBy(mApp& doc, const std::vector<StandardizeFigure>& figures);
