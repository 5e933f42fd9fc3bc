/*
 * Reads a dataset file through DatasetReader, either into a whole table or as blocks handed on in
 * turn, and writes one through DatasetWriter into a FileBatch. After a read, the continuous flags
 * come from the ARFF attribute types or from the first line, and the encoding comes from the
 * user's choice, a byte-order mark or the table's own bytes.
 */
#include "io/DatasetFiles.h"

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/DatasetReader.h"
#include "io/DatasetWriter.h"

TextEncoding detectEncoding(const mDane& table) {
    bool high = false;
    // A text without high bytes passes; a text with them marks the table as holding some and
    // passes only when it is well-formed UTF-8. Texts that are all ASCII give Windows-1250, and a
    // single ill-formed text anywhere gives Windows-1250 at once.
    auto valid = [&high](std::string_view text) {
        if (!encoding::hasHighBytes(text)) return true;
        high = true;
        return encoding::isUtf8(text);
    };
    for (int c = 0; c < table.cols(); ++c)
        if (!valid(table.column(c).poolChars()) || !valid(table.name(c))) return TextEncoding::Cp1250;
    return high ? TextEncoding::Utf8 : TextEncoding::Cp1250;
}

DatasetRead readDataset(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress,
                        const ReadOptions& options) {
    // The table must exist, since DatasetReader's constructor reads its format.
    if (!table) throw TextMessage(txt::kNoTable);
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    DatasetReader reader(fileName, table, progress, options);
    reader.read();
    DatasetRead read;
    // The column count is taken from the table as it stands after read.
    read.continuous = reader.arffFlags() ? fittedFlags(*reader.arffFlags(), table->option.cols)
                                         : reader.readContinuous(table->option.cols);
    read.warnings = reader.warnings();
    read.byteOrderMark = reader.byteOrderMark();
    switch (options.encoding) {
        case EncodingChoice::Utf8:
            read.encoding = TextEncoding::Utf8;
            break;
        case EncodingChoice::Cp1250:
            read.encoding = TextEncoding::Cp1250;
            break;
        case EncodingChoice::Auto:
            read.encoding = read.byteOrderMark ? TextEncoding::Utf8 : detectEncoding(*table);
            break;
    }
    return read;
}

DatasetRead readDatasetBlocks(const std::string& fileName, const TableBlocks& blocks, Progress& progress) {
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    auto table = std::make_unique<mDane>();
    DatasetReader reader(fileName, table, progress);
    std::optional<Flags> flags;
    TableBlocks withFlags = blocks;
    // Every reader has finished with the file's lines, or goes back to their start, once the shape is
    // known: the first line can be read again here.
    withFlags.shape = [&](int rows, int columns, const Flags*) {
        // The caller's own shape is called here, not the shape of withFlags, so the wrapper does
        // not call itself; the reader's flag pointer is replaced by the flags found here.
        flags = reader.arffFlags() ? fittedFlags(*reader.arffFlags(), columns) : reader.readContinuous(columns);
        blocks.shape(rows, columns, flags ? &*flags : nullptr);
    };
    reader.readBlocks(withFlags);
    DatasetRead read;
    read.continuous = flags;
    read.warnings = reader.warnings();
    read.byteOrderMark = reader.byteOrderMark();
    return read;
}

std::vector<std::string> stageDataset(FileBatch& batch, const std::string& fileName,
                                      const DatasetOutput& data, Progress& progress, WorkerPool* pool) {
    if (fileName.empty()) throw TextMessage(txt::kNoFileName);
    DatasetWriter writer(fileName, data.table, progress, data.continuous, data.valueCounts, pool);
    // A byte-order mark is written only for UTF-8 text.
    writer.setByteOrderMark(data.byteOrderMark && data.encoding == TextEncoding::Utf8);
    writer.write(batch);
    return writer.warnings();
}

std::vector<std::string> writeDataset(const std::string& fileName, const DatasetOutput& data,
                                      Progress& progress, WorkerPool* pool, bool force) {
    FileBatch batch(force);
    std::vector<std::string> warnings = stageDataset(batch, fileName, data, progress, pool);
    // This is reached only when staging returns, so a throw leaves the batch uncommitted.
    batch.commit();
    return warnings;
}
