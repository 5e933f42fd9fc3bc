#include "dataset/ClassColumn.h"

int chosenClassColumn(int current, int number) {
    return number > 0 ? number - 1 : current;
}

int clampedClassColumn(int classCol, int cols) {
    return classCol >= cols ? cols - 1 : classCol;
}
