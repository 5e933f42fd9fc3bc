/*
 * Implements the document object: loading and saving through the io layer, conversion between
 * encodings, and one-line wrappers into the engine. Reading, saving and both transformations
 * create a WorkerPool of threads_ workers for the length of the call. The other engine calls pass
 * no pool. engineContext lends the engine the table, the flags, the work tables and the option
 * bytes as one context.
 */
#include "dataset/mApp.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "core/WorkerPool.h"
#include "engine/RandomData.h"
#include "engine/SymbolTables.h"
#include "io/DatasetFiles.h"
#include "io/DatasetWriter.h"
#include "io/EncodingConversion.h"

mApp::mApp(std::string fileName) : table_(std::make_unique<mDane>()), fileName_(std::move(fileName)) {}

// Progress starts over, the tables pointer stays empty, matrixOk keeps its default, and both
// warning lists start empty.
mApp::mApp(const mApp& other)
    : Progress(),
      logToFiles(other.logToFiles),
      keepTables(other.keepTables),
      buildTables(other.buildTables),
      table_(other.table_ ? std::make_unique<mDane>(*other.table_) : nullptr),
      continuous_(other.continuous_),
      fileName_(other.fileName_),
      encoding_(other.encoding_),
      byteOrderMark_(other.byteOrderMark_),
      threads_(other.threads_) {}

mApp::~mApp() = default;

void mApp::load(const std::string& fileName, const ReadOptions& options) {
    // Cleared first so a read that throws leaves no warnings from an earlier load.
    loadWarnings_.clear();
    WorkerPool pool(threads_);
    ReadOptions shared = options;
    shared.pool = &pool;
    DatasetRead read = readDataset(fileName, table_, *this, shared);
    continuous_ = std::move(read.continuous);
    loadWarnings_ = std::move(read.warnings);
    encoding_ = read.encoding;
    byteOrderMark_ = read.byteOrderMark;
    // Indexes are released once the table is complete.
    table_->releaseIndexes();
}

void mApp::convertEncoding(TextEncoding to) {
    // Converting to the same encoding, or with no table, does nothing.
    if (to == encoding_ || !table_) return;
    table_ = convertedTable(*table_, encoding_, to);
    encoding_ = to;
    // A byte-order mark is kept only for UTF-8.
    if (to != TextEncoding::Utf8) byteOrderMark_ = false;
}

void mApp::save(const std::string& fileName, bool force) {
    FileBatch batch(force);
    // Staged into a batch that is committed at once, so that both files are written or neither is.
    stage(batch, fileName);
    batch.commit();
}

void mApp::stage(FileBatch& batch, const std::string& fileName) {
    if (!table_ || !table_->hasData()) throw TextMessage(txt::kNothingToSave);
    const bool c45 = table_->option.formatType == FormatType::C45;
    // Value counts are worked out only for C4.5; the writer gets nullptr for other formats.
    const std::vector<int> counts = c45 ? valueCounts() : std::vector<int>();
    saveWarnings_.clear();  // a failed save has nothing to tell
    WorkerPool pool(threads_);
    saveWarnings_ = stageDataset(
        batch, fileName, {*table_, getContinuous(), c45 ? &counts : nullptr, encoding_, byteOrderMark_},
        *this, &pool);
}

std::vector<int> mApp::valueCounts() const {
    return namesValueCounts(*table_, getContinuous());
}

void mApp::setContinuous(const Flags& flags) {
    continuous_ = fittedFlags(flags, table_->option.cols);
}

int mApp::maxCellWidth() const {
    // Without data the width is 25.
    if (!table_ || !table_->hasData()) return 25;
    std::size_t longest = 0;
    for (int c = 0; c < table_->cols(); ++c) {
        const Column& col = table_->column(c);
        for (std::size_t r = 0; r < col.size(); ++r)
            longest = std::max(longest, col.assigned(r) ? col.text(r).size() : txt::kEmptyValue.size());
    }
    return int(longest) + 2;
}

EngineContext mApp::engineContext(WorkerPool* pool) {
    // The option bytes are passed on as bools, nonzero meaning true.
    return {table_,          continuous_,      tables, matrixOk,  logToFiles != 0,
            keepTables != 0, buildTables != 0, *this,  encoding_, pool};
}

void mApp::transformType2Block(bool firstWay, const OccurrenceMatrix& documentCounts) {
    engine::transformType2Block(engineContext(), firstWay, documentCounts);
}

void mApp::transformType1(Type1Mode mode, int start) {
    WorkerPool pool(threads_);
    engine::transformType1(engineContext(&pool), mode, start);
}

void mApp::transformType2(Type2Procedure procedure, bool firstWay) {
    WorkerPool pool(threads_);
    engine::transformType2(engineContext(&pool), procedure, firstWay);
}

void mApp::numberClassColumn(int column) {
    engine::numberClassColumn(engineContext(), column);
}

int mApp::countDistinct(int col) const {
    return table_ ? engine::countDistinct(*table_, col) : 0;
}

std::pair<int, int> mApp::summarizeSymbols(int multiplier) const {
    // Without a table the result is (0, 1).
    return table_ ? engine::summarizeSymbols(*table_, multiplier) : std::make_pair(0, 1);
}

void mApp::generateRandomData(int rows, int cols, int values, bool randomCount) {
    engine::generateRandomData(engineContext(), rows, cols, values, randomCount);
}
