// The readers cut a vector into fields straight from the line: the same fields as the copied and
// normalised text gives, for every separator (one byte or several, overlapping with itself or not) and
// every number of collapsing passes. Checked against the copying rules on many random short vectors.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "io/LineText.h"

namespace {

using Fields = std::vector<std::string>;

// The copying rules: the vector with the separator appended, cut at each separator.
Fields appendedByCopy(const std::string& text, const std::string& sep) {
    Fields out;
    const std::string joined = text + sep;
    for (std::size_t from = 0;;) {
        const std::size_t at = joined.find(sep, from);
        if (at == std::string::npos) return out;
        out.push_back(joined.substr(from, at - from));
        from = at + sep.size();
    }
}

// The copying rules: the normalised, collapsed text, cut between consecutive separators.
Fields normalizedByCopy(const std::string& text, const std::string& sep, int passes) {
    Fields out;
    std::string normalized;
    linetext::normalize(normalized, text, sep, passes);
    linetext::forEachBetween(normalized, sep, [&](std::size_t, std::string_view f) {
        out.emplace_back(f);
        return true;
    });
    return out;
}

Fields appendedInPlace(const std::string& text, const std::string& sep) {
    Fields out;
    linetext::forEachAppendedField(text, sep, [&](std::string_view f) {
        out.emplace_back(f);
        return true;
    });
    return out;
}

Fields normalizedInPlace(const std::string& text, const std::string& sep, int passes) {
    Fields out;
    std::string scratch;
    linetext::forEachNormalizedField(text, sep, passes, scratch, [&](std::string_view f) {
        out.emplace_back(f);
        return true;
    });
    return out;
}

TEST(FieldSplit, InPlaceFieldsAreTheFieldsOfTheCopiedText) {
    const std::string separators[] = {",", " ", "a", ",,", ", ", "ab", "aa", "aba"};
    const char alphabet[] = {'a', 'b', ',', ' '};
    std::mt19937 random(17);
    for (const std::string& sep : separators) {
        for (int round = 0; round < 3000; ++round) {
            std::string text(random() % 12, ' ');
            for (char& c : text) c = alphabet[random() % sizeof alphabet];
            ASSERT_EQ(appendedInPlace(text, sep), appendedByCopy(text, sep))
                << "'" << text << "' sep '" << sep << "'";
            for (int passes = 0; passes <= 3; ++passes)
                ASSERT_EQ(normalizedInPlace(text, sep, passes), normalizedByCopy(text, sep, passes))
                    << "'" << text << "' sep '" << sep << "' passes " << passes;
        }
    }
}

TEST(FieldSplit, StopsWhenTheCallerHasEnough) {
    std::string scratch;
    Fields seen;
    linetext::forEachNormalizedField("a,b,c,d", ",", 0, scratch, [&](std::string_view f) {
        seen.emplace_back(f);
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (Fields{"a", "b"}));
}

}  // namespace
