#pragma once
// The random symbolic dataset of the New command.
#include "engine/EngineContext.h"

namespace engine {

// A new table of rows x cols random letters replaces the context's table (its format stays, the flags
// go): values letters per column (at most 26), or with randomCount a random number of them from 2 up.
// The class is the last column. Writes the dump when logging.
void generateRandomData(EngineContext ctx, int rows, int cols, int values, bool randomCount);

}  // namespace engine
