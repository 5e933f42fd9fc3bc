// The transformation engine's entry points: the work tables prepared and dropped around each run.
#include "engine/TransformEngine.h"

#include <new>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "engine/SymbolTables.h"
#include "engine/Type1.h"
#include "engine/Type2.h"

Type1Mode type1Mode(int number) {
    return number >= 0 && number <= 3 ? Type1Mode(number) : Type1Mode::Random;
}

Type2Procedure type2Procedure(int number) {
    return number == 0 || number == 1 ? Type2Procedure(number) : Type2Procedure::Direct;
}

namespace engine {

namespace {

// Runs one transformation between preparing and finishing the tables: fresh tables for a run that builds
// its own (a test document keeps those handed to it), dropped at the end unless kept for a test document.
// The tables of a failed run may be incomplete: they are dropped, never handed over.
template <typename Work>
void withTables(EngineContext& ctx, Work work) {
    try {
        if (ctx.buildTables || !ctx.tables) ctx.tables = std::make_shared<WorkTables>();
        work();
    } catch (const std::bad_alloc&) {
        ctx.tables.reset();
        throw TextMessage(txt::kTablesAlloc);
    } catch (...) {
        ctx.tables.reset();
        throw;
    }
    if (!ctx.keepTables) ctx.tables.reset();
}

}  // namespace

void transformType1(EngineContext ctx, Type1Mode mode, int start) {
    if (!ctx.table || !ctx.table->hasData()) return;
    withTables(ctx, [&] {
        numberClassColumn(ctx);
        switch (mode) {
            case Type1Mode::FirstLetter:
                return firstLetterNumbering(ctx, start);
            case Type1Mode::ColumnNumbering:
                return columnNumbering(ctx);
            case Type1Mode::GlobalNumbering:
                return globalNumbering(ctx);
            case Type1Mode::Binary:
                return binaryConversion(ctx);
            case Type1Mode::Random:
                return randomReplacement(ctx);
        }
    });
}

namespace {

// Runs a type-2 procedure: the class column must be there. Afterwards every column holds numbers (the
// probabilities, the continuous columns copied and the class numbers): flags of 0 would let a following
// type 1 renumber the probabilities as categories.
template <typename Procedure>
void runType2(EngineContext& ctx, Procedure procedure) {
    if (!ctx.table || !ctx.table->hasData()) return;
    const int classCol = ctx.data().option.classCol;
    if (classCol < 0 || classCol >= ctx.data().cols()) throw TextMessage(txt::kColOutOfRange);
    withTables(ctx, procedure);
    ctx.setFlags(Flags(std::size_t(ctx.data().cols()), 1));
}

}  // namespace

void transformType2(EngineContext ctx, Type2Procedure procedure, bool firstWay) {
    runType2(ctx, [&] {
        switch (procedure) {
            case Type2Procedure::Vectors:
                return vectorProbabilities(ctx, firstWay);
            case Type2Procedure::Matrix:
                return matrixProbabilities(ctx, firstWay);
            case Type2Procedure::Direct:
                return directProbabilities(ctx, firstWay);
        }
    });
}

void transformType2Block(EngineContext ctx, bool firstWay, const OccurrenceMatrix& documentCounts) {
    runType2(ctx, [&] { directProbabilitiesFrom(ctx, documentCounts, firstWay); });
}

}  // namespace engine
