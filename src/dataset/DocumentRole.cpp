/*
 * Pairs open documents into training/test pairs by file name and derives a partner's file name
 * after a rename. Pairing and partner search work only on the shared pairNumber and the
 * paired/isTest flags in the roles vector.
 */
#include "dataset/DocumentRole.h"

int findPartner(const std::vector<DocumentRole>& roles, int pairNumber, bool isTest) {
    if (roles.size() < 2) return -1;
    int found = -1;
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const DocumentRole& r = roles[i];
        // Later matches overwrite earlier ones, so the highest index wins.
        if (r.paired && r.pairNumber == pairNumber && r.isTest != isTest) found = int(i);
    }
    return found;
}

void pairNewDocument(std::vector<DocumentRole>& roles, const std::vector<std::string>& names,
                     std::size_t added) {
    if (added >= roles.size() || names.size() != roles.size()) return;
    for (std::size_t i = 0; i < roles.size(); ++i) {
        // Every unpaired match is marked paired, but the new document keeps the number of the last
        // match it meets.
        if (i == added || roles[i].paired || !sameBaseName(names[added], names[i])) continue;
        roles[i].paired = true;
        roles[added].paired = true;
        roles[added].pairNumber = roles[i].pairNumber;
    }
}

std::string partnerFileName(std::string_view newName, FormatType partnerFormat, bool partnerIsTest,
                            std::string_view partnerName) {
    if (partnerFormat != FormatType::User)
        return replaceSuffix(newName, namedFormat(partnerFormat).suffix(partnerIsTest));
    const std::string_view own = fileNamePart(partnerName);
    const std::size_t point = own.find_last_of('.');
    return replaceSuffix(
        newName, point == std::string_view::npos || point == 0 ? std::string_view() : own.substr(point));
}
