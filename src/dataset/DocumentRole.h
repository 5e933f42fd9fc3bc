#pragma once
// The training/test role of an open document, and the rules that pair documents by their file names.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/mStruct.h"

struct DocumentRole {
    bool isTest = false;  // the test file of a pair
    bool paired = false;
    int pairNumber = 0;  // shared by the two documents of a pair
};

// The index of the last document that is paired, has this pair number and the opposite test flag; -1 when
// there is none, or when fewer than two documents are open.
int findPartner(const std::vector<DocumentRole>& roles, int pairNumber, bool isTest);

// Pairs the document just opened (index added) with every other document not yet paired whose name agrees
// with its name up to the first point: both are marked paired and the new one takes the other's number.
// names[i] is the file name of roles[i].
void pairNewDocument(std::vector<DocumentRole>& roles, const std::vector<std::string>& names,
                     std::size_t added);

// The partner's file name once the other document of its pair is saved as newName (without folder): the new
// name with the partner's suffix for its format and role; a user-defined format keeps the partner's own
// extension (its file name's text from the last point).
std::string partnerFileName(std::string_view newName, FormatType partnerFormat, bool partnerIsTest,
                            std::string_view partnerName);
