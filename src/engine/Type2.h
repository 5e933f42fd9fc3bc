#pragma once
// The three procedures of the type-2 transformation, and the vector tables behind the first.
#include "engine/EngineContext.h"

namespace engine {

void vectorProbabilities(EngineContext& ctx, bool firstWay);
void matrixProbabilities(EngineContext& ctx, bool firstWay);
void directProbabilities(EngineContext& ctx, bool firstWay);

// The probability vectors of every value (from a fresh occurrence matrix) into ctx.tables->vectors; writes
// their dump when logging.
void buildVectorTables(EngineContext& ctx, bool firstWay);

}  // namespace engine
