/*
 * Converts typed 1-based class column numbers to 0-based indices, checking and clamping them.
 */
#include "dataset/ClassColumn.h"

int chosenClassColumn(int current, int number) {
    return number > 0 ? number - 1 : current;
}

bool beyondLastColumn(int number, int cols) {
    return cols > 0 && number > cols;
}

int clampedClassColumn(int classCol, int cols) {
    return classCol >= cols ? cols - 1 : classCol;
}
