#include "io/DatasetFiles.h"

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/DatasetReader.h"
#include "io/DatasetWriter.h"
#include "io/LineReader.h"

void readDataset(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress) {
    if (!table) throw TextMessage(txt::kNoTable);
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    DatasetReader(fileName, table, progress).read();
}

std::optional<Flags> readContinuous(const std::string& fileName, int cols) {
    LineReader lines(fileName);
    std::string_view first;
    lines.next('\n', 1, first);
    const std::size_t at = first.find(txt::kInfoContinuous);
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    Flags flags(std::size_t(std::max(cols, 0)), 0);
    const std::vector<float> numbers = mString::toNumbers(first.substr(at));
    for (std::size_t i = 0; i < numbers.size() && i < flags.size(); ++i) flags[i] = numbers[i] > 0 ? 1 : 0;
    return flags;
}

void stageDataset(FileBatch& batch, const std::string& fileName, const DatasetOutput& data,
                  Progress& progress) {
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    DatasetWriter(fileName, data.table, progress, data.continuous, data.valueCounts).write(batch);
}

void writeDataset(const std::string& fileName, const DatasetOutput& data, Progress& progress) {
    FileBatch batch;
    stageDataset(batch, fileName, data, progress);
    batch.commit();
}
