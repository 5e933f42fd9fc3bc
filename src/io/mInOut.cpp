/*
 * One read or write of a dataset file, done entirely in the constructor. saveMode 1 writes through
 * DatasetWriter; any other mode reads through DatasetReader and keeps its continuous flags. Both
 * paths keep their warnings.
 */
#include "io/mInOut.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/DatasetReader.h"
#include "io/DatasetWriter.h"

mInOut::mInOut(std::string fileName, std::unique_ptr<mDane>& table, std::atomic<int>& progressPos,
               std::atomic<int>& progressMax, const Flags* continuous, const std::vector<int>* valueCounts)
    : fileName_(std::move(fileName)) {
    if (!table) throw TextMessage(txt::kNoTable);
    if (fileName_.empty()) throw TextMessage(txt::kNoFileName);
    if (table->option.saveMode == 1) {
        DatasetWriter writer(fileName_, *table, progressPos, progressMax, continuous, valueCounts);
        writer.write();
        warnings_ = writer.warnings();
    } else {
        DatasetReader reader(fileName_, table, progressPos, progressMax);
        reader.read();
        continuous_ = reader.readContinuous(table->option.cols);
        warnings_ = reader.warnings();
    }
}

std::optional<Flags> mInOut::readContinuous(int cols) const {
    if (!continuous_) return std::nullopt;
    Flags flags = *continuous_;
    // Pads with zeros or cuts to cols flags; a negative cols gives none. For example, 3 flags and
    // cols 5 gives two extra zeros.
    flags.resize(std::size_t(std::max(cols, 0)), 0);
    return flags;
}
