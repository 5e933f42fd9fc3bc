#pragma once
// Rows or columns: which lines of a table an operation takes (delete, copy, paste, move).
enum class Axis { Rows, Columns };
