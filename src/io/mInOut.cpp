#include "io/mInOut.h"

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/DatasetReader.h"
#include "io/DatasetWriter.h"
#include "io/LineReader.h"

mInOut::mInOut(std::string fileName, std::unique_ptr<mDane>& table, std::atomic<int>& progressPos,
               std::atomic<int>& progressMax, const Flags* continuous, const std::vector<int>* valueCounts)
    : fileName_(std::move(fileName)) {
    if (!table) throw TextMessage(txt::kNoTable);
    if (fileName_.empty()) throw TextMessage(txt::kNoFileName);
    if (table->option.saveMode == 1) {
        DatasetWriter(fileName_, *table, progressPos, progressMax, continuous, valueCounts).write();
    } else {
        DatasetReader(fileName_, table, progressPos, progressMax).read();
    }
}

std::optional<Flags> mInOut::readContinuous(int cols) const {
    LineReader lines(fileName_);
    std::string_view first;
    lines.next('\n', 1, first);
    const std::size_t at = first.find(txt::kInfoContinuous);
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    Flags flags(std::size_t(std::max(cols, 0)), 0);
    const std::vector<float> numbers = mString::toNumbers(first.substr(at));
    for (std::size_t i = 0; i < numbers.size() && i < flags.size(); ++i) flags[i] = numbers[i] > 0 ? 1 : 0;
    return flags;
}
