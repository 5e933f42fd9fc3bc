#include "io/DatasetFiles.h"

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/DatasetReader.h"
#include "io/DatasetWriter.h"

DatasetRead readDataset(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress) {
    if (!table) throw TextMessage(txt::kNoTable);
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    DatasetReader reader(fileName, table, progress);
    reader.read();
    return {reader.readContinuous(table->option.cols), reader.warnings()};
}

DatasetRead readDatasetBlocks(const std::string& fileName, const TableBlocks& blocks, Progress& progress) {
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    auto table = std::make_unique<mDane>();
    int cols = 0;
    TableBlocks counted = blocks;
    counted.shape = [&](int rows, int columns) {
        cols = columns;
        blocks.shape(rows, columns);
    };
    DatasetReader reader(fileName, table, progress);
    reader.readBlocks(counted);
    return {reader.readContinuous(cols), reader.warnings()};
}

std::vector<std::string> stageDataset(FileBatch& batch, const std::string& fileName,
                                      const DatasetOutput& data, Progress& progress) {
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    DatasetWriter writer(fileName, data.table, progress, data.continuous, data.valueCounts);
    writer.write(batch);
    return writer.warnings();
}

std::vector<std::string> writeDataset(const std::string& fileName, const DatasetOutput& data,
                                      Progress& progress, bool force) {
    FileBatch batch(force);
    std::vector<std::string> warnings = stageDataset(batch, fileName, data, progress);
    batch.commit();
    return warnings;
}
