#include "io/DatasetStreamWriter.h"

#include <algorithm>

#include "io/DatasetWriter.h"
#include "io/FileBatch.h"
#include "io/ReadBackCheck.h"

DatasetStreamWriter::DatasetStreamWriter(FileBatch& batch, std::string fileName, int rows, Progress& progress)
    : batch_(batch), fileName_(std::move(fileName)), rows_(rows), progress_(progress) {}

DatasetStreamWriter::~DatasetStreamWriter() = default;

// Each block is held against the reader before it is written: a file that would read back otherwise is
// refused (unless forced) before its first bytes, or before the block that shows it.
void DatasetStreamWriter::write(const mDane& block, const Flags* continuous) {
    DatasetWriter writer(fileName_, block, progress_, continuous, nullptr);
    writer.setPart(rows_, written_);
    if (!out_) {
        if (!writer.quotedLayout()) {
            readBack_ =
                std::make_unique<ReadBackCheck>(block, writer.infoLine(), writer.namesLineText(), rows_);
            heedReadBack(readBack_->problem(), batch_.forced(), warnings_);
        } else {
            heedReadBack(zeroByteProblem(block, 0), batch_.forced(), warnings_);
            zeroByteTold_ = !warnings_.empty();
        }
        out_ = &batch_.add(fileName_);
        shape_ = std::make_unique<mDane>();
        shape_->format = block.format;
        shape_->option = block.option;
        names_ =
            block.option.formatType == FormatType::C45 && !DatasetWriter::namesFileName(fileName_).empty();
        writer.writeStart(*out_, readBack_ && readBack_->infoLineNeeded());
        if (warnings_.empty()) warnings_ = writer.warnings();
    } else if (readBack_ && warnings_.empty()) {
        readBack_->next(block, written_);
        heedReadBack(readBack_->problem(), batch_.forced(), warnings_);
    } else if (!readBack_ && !zeroByteTold_) {
        std::vector<std::string> told;
        heedReadBack(zeroByteProblem(block, written_), batch_.forced(), told);
        zeroByteTold_ = !told.empty();
        warnings_.insert(warnings_.end(), told.begin(), told.end());
    }
    writer.writeRows(*out_);
    if (continuous)
        continuous_ = *continuous;
    else
        continuous_.reset();
    if (names_) keepTexts(block);
    written_ += block.rows();
}

// The distinct texts of each column: what the ".names" file says of the columns (the classes in order of
// first occurrence, whether a column holds words, how many values it has) depends on them alone.
void DatasetStreamWriter::keepTexts(const mDane& block) {
    const std::size_t cols = std::size_t(block.cols());
    texts_.resize(cols);
    seen_.resize(cols);
    unassigned_.resize(cols, 0);
    for (std::size_t c = 0; c < cols; ++c) {
        const Column& col = block.column(int(c));
        for (std::size_t r = 0; r < col.size(); ++r) {
            if (!col.assigned(r)) {
                unassigned_[c] = 1;
                continue;
            }
            const std::string_view text = col.text(r);
            if (seen_[c].emplace(text).second) texts_[c].emplace_back(text);
        }
    }
}

// A table whose columns hold the same distinct texts as the whole file in the same order (repeating a
// column's first text where it has fewer than the longest), so the writer says of it what it would say
// of the whole table.
void DatasetStreamWriter::writeNames() {
    std::size_t rows = 1;
    for (std::size_t c = 0; c < texts_.size(); ++c) rows = std::max(rows, texts_[c].size() + unassigned_[c]);
    mDane summary(int(rows), int(texts_.size()));
    summary.format = shape_->format;
    summary.option = shape_->option;
    summary.option.rows = int(rows);
    for (std::size_t c = 0; c < texts_.size(); ++c) {
        const std::vector<std::string>& texts = texts_[c];
        for (std::size_t r = 0; r < rows; ++r) {
            if (r < texts.size())
                summary.setText(int(r), int(c), texts[r]);
            else if (!texts.empty() && !(unassigned_[c] && r == texts.size()))
                summary.setText(int(r), int(c), texts.front());
        }
    }
    const Flags* flags = continuous_ ? &*continuous_ : nullptr;
    const std::vector<int> counts = namesValueCounts(summary, flags);
    DatasetWriter writer(fileName_, summary, progress_, flags, &counts);
    writer.writeNamesFile(batch_);
    warnings_.insert(warnings_.end(), writer.warnings().begin(), writer.warnings().end());
}

void DatasetStreamWriter::finish() {
    if (!out_) return;
    if (readBack_ && warnings_.empty()) {
        readBack_->finish(*shape_);
        heedReadBack(readBack_->problem(), batch_.forced(), warnings_);
    }
    DatasetWriter(fileName_, *shape_, progress_, nullptr, nullptr).writeEnd(*out_);
    if (names_) writeNames();
}
