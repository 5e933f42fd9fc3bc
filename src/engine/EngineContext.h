#pragma once
// EngineContext: what the transformation engine works on, lent by a document for one operation: its
// table (an operation may replace it by a wider one), its continuous flags, the work tables that a
// training document hands to its test document with the switches that say how, and its progress. It is a
// handful of references into the document, so the entry points take it by value.
#include <memory>
#include <optional>

#include "core/Progress.h"
#include "core/TextEncoding.h"
#include "core/WorkerPool.h"
#include "core/mDane.h"
#include "engine/WorkTables.h"

struct EngineContext {
    std::unique_ptr<mDane>& table;
    std::optional<Flags>& continuous;
    std::shared_ptr<WorkTables>& tables;
    unsigned char& matrixOk;  // 1 when the occurrence matrix in tables is whole
    bool logToFiles;          // write the debug dumps in the working directory
    bool keepTables;          // leave the tables for a test document when the operation ends
    bool buildTables;         // build the tables from this table; else use those handed over
    Progress& progress;
    TextEncoding encoding = TextEncoding::Cp1250;  // of the table's bytes: where its letters end
    WorkerPool* pool = nullptr;  // where the passes over independent columns run; none: on this thread

    mDane& data() const { return *table; }
    const Flags* flags() const { return continuous ? &*continuous : nullptr; }
    void setFlags(const Flags& flags) { continuous = fittedFlags(flags, table->option.cols); }
};
