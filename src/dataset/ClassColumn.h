#pragma once
// The class column (0-based index) as the user sets it by its 1-based number.

// The class column after the user typed number: number - 1, or the current one for a number of 0 or less.
int chosenClassColumn(int current, int number);
// A typed number that names no column of a table with cols columns (there is nothing to name without
// columns; 0 and below keep the current class column).
bool beyondLastColumn(int number, int cols);
// A class column at or past the last of cols columns becomes the last column.
int clampedClassColumn(int classCol, int cols);
