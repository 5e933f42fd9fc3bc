#pragma once
// The three procedures of the type-2 transformation, and the vector tables behind the first.
#include "engine/EngineContext.h"

namespace engine {

void vectorProbabilities(EngineContext& ctx, bool firstWay);
void matrixProbabilities(EngineContext& ctx, bool firstWay);
void directProbabilities(EngineContext& ctx, bool firstWay);
// The direct procedure on a block of a document's rows: the class column numbered (with the numbers handed
// over), then every other column gets P of its (class, value) pairs as counted in whole, the occurrence
// matrix of the whole document with its class column numbered.
void directProbabilitiesFrom(EngineContext& ctx, const OccurrenceMatrix& whole, bool firstWay);

// The probability vectors of every value (from a fresh occurrence matrix) into ctx.tables->vectors; writes
// their dump when logging.
void buildVectorTables(EngineContext& ctx, bool firstWay);

}  // namespace engine
