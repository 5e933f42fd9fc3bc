#pragma once
// A table's texts in another encoding: every cell, name, mark, the missing mark and the label prefix.
#include <memory>

#include "core/TextEncoding.h"
#include "core/mDane.h"

// Throws a message naming the first cell (the topmost, then the leftmost), name or mark that the target
// encoding cannot hold, and the letter itself (U+XXXX).
std::unique_ptr<mDane> convertedTable(const mDane& table, TextEncoding from, TextEncoding to);
