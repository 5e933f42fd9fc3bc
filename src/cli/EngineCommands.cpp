// type1, type2, random and stats.
#include <cstdio>
#include <iostream>

#include "cli/Cli.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/PairTransform.h"
#include "dataset/statystyka.h"

namespace {

void runTransform(Documents& docs, const TransformSettings& s) {
    if (!docs.test) {
        transformDocument(*docs.train, s);
        return;
    }
    const PairErrors errors = transformPair(*docs.train, *docs.test, s);
    if (errors.training) throw TextMessage(*errors.training);
    if (errors.test) throw TextMessage(*errors.test);
}

int positiveOr10(int n) {
    return n <= 0 ? 10 : n;
}

// Whole numbers without decimals, as the grid shows counts.
std::string general(float value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", double(value));
    return buf;
}

std::string fourDecimals(float value) {
    if (value == statystyka::kNotNumeric) return "?";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", double(value));
    return buf;
}

void printStatistics(const mApp& doc, int column) {
    statystyka stats(doc);
    if (stats.summaryLength <= 0) return;
    const int cols = stats.summaryLength - 4;
    if (column < 1 || column > cols - 1)
        throw UsageError("--column takes a feature column from 1 to " + std::to_string(cols - 1));
    const auto dist = stats.distribution(column - 1);
    std::string out =
        "\t" + txt::kCases + "\t" + txt::kMissingFeatures + "\t" + txt::kMean + "\t" + txt::kVariance;
    for (int c = 1; c < cols; ++c) out += "\tC" + std::to_string(c);
    out += "\n";
    for (int k = 0; k < stats.classCount; ++k) {
        const auto& s = stats.classStats[std::size_t(k)];
        out += txt::kClass + std::to_string(k + 1) + "\t" + general(s[0]) + "\t" +
               (s[1] == 0 ? txt::kNone : general(s[1])) + "\t" + fourDecimals(s[2]) + "\t" +
               fourDecimals(s[3]);
        for (int c = 0; c < cols - 1; ++c) (out += '\t') += general(s[std::size_t(4 + c)]);
        out += "\n";
    }
    out += "\n" + txt::kDistributionTitle + std::to_string(column) + txt::kInClasses + "\n";
    for (std::size_t k = 0; k < dist.size(); ++k) {
        out += txt::kClass + std::to_string(k + 1);
        for (std::size_t i = 1; i < dist[k].size(); ++i)
            out += "\t" + txt::kAttribute + std::to_string(i) + "=" + std::to_string(dist[k][i]);
        out += "\n";
    }
    std::cout << toUtf8(out);
}

}  // namespace

std::vector<CommandSpec> engineCommands() {
    return {
        {"type1",
         "type-1 transformation (simple replacement), of the pair when TEST is given",
         CommandSpec::Kind::Transform,
         {{"mode", "N",
           "0 first letter, 1 each column numbered, 2 global numbering, 3 binary, 4 random (default 4)"},
          {"start", "N", "mode 0: the number given to a value beginning with a (default 0)"}},
         [](const Invocation& inv, Documents& docs) {
             runTransform(
                 docs, TransformSettings::type1(type1Mode(inv.integer("mode", 4)), inv.integer("start", 0)));
         }},
        {"type2",
         "type-2 transformation (class probabilities), of the pair when TEST is given",
         CommandSpec::Kind::Transform,
         {{"procedure", "N",
           "0 vectors of probabilities, 1 single from the matrix, 2 single counted directly"},
          {"way", "first|second", "first: P(class | value); second: P(value | class) (default first)"}},
         [](const Invocation& inv, Documents& docs) {
             const std::string way = inv.text("way", "first");
             if (way != "first" && way != "second") throw UsageError("--way takes first or second");
             runTransform(
                 docs, TransformSettings::type2(type2Procedure(inv.integer("procedure", 0)), way == "first"));
         }},
        {"random",
         "a new random symbolic dataset (the New command's generator)",
         CommandSpec::Kind::Generate,
         {{"rows", "N", "number of vectors (default 100; 0 or less gives 10)"},
          {"features", "N", "number of features, the class included (default 10; 0 or less gives 10)"},
          {"values", "N", "values per feature, at most 26 (default 5; 0 or less gives 10)"},
          {"fixed-count", "", "every feature uses all values (default: a random count below the number)"}},
         [](const Invocation& inv, Documents& docs) {
             if (inv.has("log")) docs.train->logToFiles = 1;
             docs.train->generateRandomData(positiveOr10(inv.integer("rows", 100)),
                                            positiveOr10(inv.integer("features", 10)),
                                            positiveOr10(inv.integer("values", 5)), !inv.has("fixed-count"));
         }},
        {"stats",
         "prints the per-class statistics and the distribution of one feature",
         CommandSpec::Kind::Report,
         {{"column", "N", "the feature whose mean, variance and distribution are shown (default 1)"}},
         [](const Invocation& inv, Documents& docs) {
             const int column = inv.integer("column", 1);
             printStatistics(*docs.train, column);
             if (docs.test) {
                 std::cout << '\n';
                 printStatistics(*docs.test, column);
             }
         }},
    };
}
