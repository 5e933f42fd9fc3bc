#pragma once
// The five modes of the type-1 transformation, each run after the class column was numbered.
#include "engine/EngineContext.h"

namespace engine {

void firstLetterNumbering(EngineContext& ctx, int start);
void columnNumbering(EngineContext& ctx);
void globalNumbering(EngineContext& ctx);
void binaryConversion(EngineContext& ctx);
void randomReplacement(EngineContext& ctx);

}  // namespace engine
