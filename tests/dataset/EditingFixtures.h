#pragma once
// Datasets from literal rows for the editing and standardization tests.
#include <string>
#include <vector>

#include "../DatasetFixtures.h"

// One column as rows of one cell each.
inline Rows column(const std::vector<std::string>& values) {
    Rows out;
    for (const auto& v : values) out.push_back({v});
    return out;
}
