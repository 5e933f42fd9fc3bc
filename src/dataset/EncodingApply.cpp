/*
 * Encodes a document, or a file a block of rows at a time, with a saved Encoding, so that the
 * result matches what the training run wrote for its test document. EncodingApplier holds the work
 * tables rebuilt from the encoding, an unseen-value counter and, for files, state that lasts
 * across blocks. A whole document goes through apply. encodeFile makes a counting pass (count,
 * then startEncoding) when countsFirst asks for one, then makes a second pass that feeds
 * applyBlock and writes each block it returns through a DatasetStreamWriter staged in the batch.
 * Standardization may hold a block back and put it in front of the next one, with leftover numbers
 * carried per figure.
 */
#include "dataset/EncodingApply.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/EncodingMessages.h"
#include "dataset/PairTransform.h"
#include "io/DatasetFiles.h"
#include "io/DatasetStreamWriter.h"

void checkColumns(const Encoding& e, int columns, const std::string& fileName) {
    if (columns == e.columns) return;
    throw TextMessage(txt::kApplyFileHead + fileName + txt::kApplyColumns + std::to_string(columns) +
                      txt::kApplyColumnsTail + std::to_string(e.columns));
}

EncodingApplier::EncodingApplier(const Encoding& e, UnseenPolicy policy, const std::string& fileName)
    : e_(e), policy_(policy), fileName_(fileName), counter_(fileName) {
    // A standardize encoding has no work tables, so tables_ stays null and only the figures are
    // used; carried_ gets one empty list per figure.
    if (e.kind != EncodingKind::Standardize) tables_ = tablesFromEncoding(e);
    figures_ = e.figures;
    carried_.resize(figures_.size());
}

namespace {

bool radiusOfZero(const ColumnScale& s) {
    return s.kind == ColumnScale::Kind::Radius && s.upper == 0;
}

}  // namespace

bool EncodingApplier::countsFirst() const {
    // For standardization, counting is only needed for a radius figure whose upper bound is 0; for
    // the transformations, only the direct type 2 procedure needs it.
    if (e_.kind == EncodingKind::Standardize)
        return std::any_of(figures_.begin(), figures_.end(),
                           [](const StandardizeFigure& f) { return radiusOfZero(f.scale); });
    return e_.isType2(Type2Procedure::Direct);
}

bool EncodingApplier::applyBlock(mApp& doc, bool last) {
    // Transformations encode every block at once and never hold one.
    if (e_.kind != EncodingKind::Standardize) {
        apply(doc);
        return true;
    }
    // A held table takes this block's columns after its own rows, so the held rows stay in front.
    std::unique_ptr<mDane> block = doc.exchangeTable(nullptr);
    if (held_) {
        std::vector<Column> rows;
        for (int c = 0; c < block->cols(); ++c) rows.push_back(std::move(block->column(c)));
        held_->spliceRows(held_->rows(), 0, rows);
        block = std::move(held_);
    }
    mDane& t = *block;
    doc.setTable(std::move(block));
    checkColumns(e_, t.cols(), fileName_);
    takeLayout(doc);
    std::vector<std::vector<float>> values(figures_.size());
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const int c = figures_[i].column;
        // Unchanged figures, and figures past the table's width, keep an empty list, and the write
        // loop skips them.
        if (figures_[i].scale.kind == ColumnScale::Kind::Unchanged || c >= t.cols()) continue;
        values[i] = carried_[i];
        const std::vector<float> own = t.columnNumbers(c);
        values[i].insert(values[i].end(), own.begin(), own.end());
        std::size_t cells = 0;
        for (int r = 0; r < t.rows(); ++r) cells += !t.isMissing(r, c);
        // Fewer numbers (carried plus own) than non-missing cells means some cells must wait for
        // later rows. For example, 3 filled cells but only 2 numbers leaves the third cell without
        // one. The whole table is then held, doc gets an empty table, and nothing is written for
        // this block.
        if (values[i].size() < cells && !last) {
            held_ = doc.exchangeTable(std::make_unique<mDane>());
            return false;
        }
    }
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        if (values[i].empty()) continue;
        // writeScaled reports how many numbers it used; the rest go to the next block's front.
        const std::size_t used = t.writeScaled(figures_[i].column, values[i], figures_[i].scale);
        carried_[i].assign(values[i].begin() + std::ptrdiff_t(used), values[i].end());
    }
    return true;
}

void EncodingApplier::takeLayout(mApp& doc) const {
    mDane& t = *doc.getTable();
    t.option.classCol = e_.classColumn;
    t.option.missingMark = mString(e_.missingMark);
    if (e_.continuous)
        doc.setContinuous(*e_.continuous);
    else
        doc.clearContinuous();
}

void EncodingApplier::apply(mApp& doc) {
    mDane* t = doc.getTable();
    if (!t || !t->hasData()) return;
    checkColumns(e_, t->cols(), fileName_);
    takeLayout(doc);
    // Standardization divides by the figures alone and never touches the work tables.
    if (e_.kind == EncodingKind::Standardize) return standardizeBy(doc, figures_);
    doc.matrixOk = 1;
    // Without file counts (a whole document, or any procedure but direct) the engine encodes
    // exactly as for a test document.
    if (!fileCounts_) return encodeAsTest(doc, e_.transform, tables_, policy_, counter_);
    checkUnseen(doc, e_.transform, *tables_, policy_, counter_);
    doc.tables = tables_;
    // With buildTables off, transformType2Block uses the shared tables and the file's counts
    // instead of building new ones. The catch restores the flag before rethrowing, so the document
    // is not left with it off.
    doc.buildTables = 0;
    try {
        doc.transformType2Block(e_.transform.firstWay, *fileCounts_);
    } catch (...) {
        doc.buildTables = 1;
        throw;
    }
    doc.buildTables = 1;
}

// The counts are taken on the class column as the encoding numbers it, after the unseen labels are
// handled as they will be when the block is encoded.
void EncodingApplier::count(mApp& block) {
    mDane* t = block.getTable();
    if (!t || !t->hasData()) return;
    checkColumns(e_, t->cols(), fileName_);
    takeLayout(block);
    if (e_.kind == EncodingKind::Standardize) {
        for (StandardizeFigure& f : figures_) {
            if (!radiusOfZero(f.scale) || f.column >= t->cols()) continue;
            // The comparisons are negated, so a NaN also counts as inside the bounds. Any value
            // inside resets the figure to a default ColumnScale for every later block.
            for (float v : t->columnNumbers(f.column))
                if (!(f.scale.lower > v) && !(f.scale.upper < v)) f.scale = ColumnScale();
        }
        return;
    }
    if (!counts_) {
        std::vector<int> columns;
        for (int c = 0; c < e_.columns; ++c)
            if (c != e_.classColumn) columns.push_back(c);
        // Created once and kept across blocks: every column but the class column, counted per
        // class.
        counts_.emplace(columns, e_.classColumn);
    }
    // A counter of its own, so unseen values are reported only once, by counter_ during the
    // encoding pass.
    UnseenCounter unseen(fileName_);
    checkUnseen(block, e_.transform, *tables_, policy_, unseen);
    block.tables = tables_;
    block.buildTables = 0;
    // The class column is numbered from the shared tables without building new ones. The block
    // then drops its tables before its rows are added to the counts.
    block.numberClassColumn();
    block.buildTables = 1;
    block.freeTables();
    counts_->add(*t);
}

void EncodingApplier::startEncoding() {
    if (e_.kind == EncodingKind::Standardize) return;
    // The tables are rebuilt from the encoding, so the encoding pass does not start from whatever
    // the counting pass added to them.
    tables_ = tablesFromEncoding(e_);
    if (!counts_) return;
    std::vector<EncodedColumn> tables;
    for (std::size_t k = 0; k < counts_->columns().size(); ++k) tables.push_back(counts_->table(k));
    std::vector<int> classRows(counts_->classRows().begin(), counts_->classRows().end());
    fileCounts_ = occurrenceMatrix(e_.columns, e_.classColumn, counts_->classes(), classRows, tables);
    // The counts now live in fileCounts_; clearing counts_ means a later count starts over.
    counts_.reset();
}

UnseenReport applyEncoding(const Encoding& e, mApp& doc, UnseenPolicy policy) {
    EncodingApplier applier(e, policy, doc.fileName());
    applier.apply(doc);
    return applier.unseen();
}

namespace {

// One pass over the file's blocks: each handed to `each` in a document of its own, with the number of its
// first row.
DatasetRead eachBlock(const std::string& input, int blockRows,
                      const std::function<void(int, int, const Flags*)>& shape,
                      const std::function<void(mApp&, int)>& each) {
    TableBlocks blocks;
    blocks.blockRows = blockRows;
    blocks.shape = shape;
    blocks.block = [&](std::unique_ptr<mDane>& block, int first) {
        // Each block gets a fresh document named after the input file.
        mApp doc(input);
        doc.setTable(std::move(block));
        each(doc, first);
    };
    Progress progress;
    return readDatasetBlocks(input, blocks, progress);
}

}  // namespace

FileEncoded encodeFile(const Encoding& e, const std::string& input, FileBatch& batch,
                       const std::string& output, const FileEncoding& how) {
    EncodingApplier applier(e, how.policy, input);
    auto checkShape = [&](int rows, int cols, const Flags*) {
        // An empty file passes this check; the missing writer or the zero row count makes the run
        // fail below instead.
        if (rows > 0) checkColumns(e, cols, input);
    };
    if (applier.countsFirst()) {
        eachBlock(input, how.blockRows, checkShape, [&](mApp& block, int) { applier.count(block); });
        applier.startEncoding();
    }
    Progress progress;
    std::unique_ptr<DatasetStreamWriter> writer;
    int rows = 0;
    FileEncoded out;
    out.readWarnings = eachBlock(
                           input, how.blockRows,
                           [&](int r, int cols, const Flags* flags) {
                               checkShape(r, cols, flags);
                               // The total row count lets each block tell whether it is the last.
                               // For example, with 100 rows, blocks of 64 and a first row of 0,
                               // the first block gives 0+64 < 100 and the second gives 64+36 =
                               // 100, so it is the last.
                               rows = r;
                               writer = std::make_unique<DatasetStreamWriter>(batch, output, r, progress);
                           },
                           [&](mApp& block, int first) {
                               const bool last = first + block.getTable()->rows() >= rows;
                               // A held block is written later, together with the block after it.
                               if (!applier.applyBlock(block, last)) return;
                               if (how.beforeWrite) how.beforeWrite(block);
                               writer->write(*block.getTable(), block.getContinuous());
                           })
                           .warnings;
    // Throwing here leaves the batch unwritten.
    if (rows == 0 || !writer) throw TextMessage(txt::kNothingToSave);
    writer->finish();
    out.writeWarnings = writer->warnings();
    out.unseen = applier.unseen();
    return out;
}
