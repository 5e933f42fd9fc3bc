#include "dataset/mApp.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/mInOut.h"

mApp::mApp(std::string fileName) : table_(std::make_unique<mDane>()), fileName_(std::move(fileName)) {}

mApp::mApp(const mApp& other)
    : logToFiles(other.logToFiles),
      keepTables(other.keepTables),
      buildTables(other.buildTables),
      table_(other.table_ ? std::make_unique<mDane>(*other.table_) : nullptr),
      continuous_(other.continuous_),
      fileName_(other.fileName_) {}

mApp::~mApp() = default;

void mApp::load(const std::string& fileName) {
    table_->option.saveMode = 0;
    loadWarnings_.clear();
    mInOut reader(fileName, table_, progressPos, progressMax);
    continuous_ = reader.readContinuous(table_->option.cols);
    loadWarnings_ = reader.warnings();
    if (table_) table_->releaseIndexes();
}

void mApp::save(const std::string& fileName) {
    if (!table_ || !table_->hasData()) throw TextMessage(txt::kNothingToSave);
    table_->option.saveMode = 1;
    const bool c45 = table_->option.formatType == FormatType::C45;
    const std::vector<int> counts = c45 ? valueCounts() : std::vector<int>();
    saveWarnings_.clear();
    try {
        mInOut writer(fileName, table_, progressPos, progressMax, getContinuous(), c45 ? &counts : nullptr);
        saveWarnings_ = writer.warnings();
    } catch (...) {
        table_->option.saveMode = 0;
        throw;
    }
    table_->option.saveMode = 0;
}

std::vector<int> mApp::valueCounts() const {
    const int cols = table_->cols();
    std::vector<int> counts(std::size_t(std::max(cols, 0)), 0);
    const int classCol = table_->option.classCol;
    for (int c = 0; c < cols; ++c) {
        const bool symbolic =
            continuous_ && c < int(continuous_->size()) && (*continuous_)[std::size_t(c)] == 0;
        if (c == classCol || symbolic) counts[std::size_t(c)] = countDistinct(c);
    }
    return counts;
}

void mApp::setContinuous(const Flags& flags) {
    Flags copy(std::size_t(std::max(table_->option.cols, 0)), 0);
    std::copy_n(flags.begin(), std::min(flags.size(), copy.size()), copy.begin());
    continuous_ = std::move(copy);
}

int mApp::maxCellWidth() const {
    if (!table_ || !table_->hasData()) return 25;
    std::size_t longest = 0;
    for (int c = 0; c < table_->cols(); ++c) {
        const Column& col = table_->column(c);
        for (std::size_t r = 0; r < col.size(); ++r)
            longest = std::max(longest, col.assigned(r) ? col.text(r).size() : txt::kEmptyValue.size());
    }
    return int(longest) + 2;
}

int mApp::countDistinct(int col) const {
    if (!table_ || !table_->hasData() || col < 0 || col >= table_->cols()) return 0;
    return int(table_->distinctCount(col));
}
