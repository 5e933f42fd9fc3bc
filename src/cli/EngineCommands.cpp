// type1, type2, random and stats.
#include <iostream>

#include "cli/Cli.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/Operations.h"
#include "dataset/PairTransform.h"
#include "dataset/StatisticsSheet.h"

std::vector<OptionSpec> type1Options() {
    return {{"mode", "N",
             "0 first letter, 1 each column numbered, 2 global numbering, 3 binary, 4 random (default 4)"},
            {"start", "N", "mode 0: the number given to a value beginning with a (default 0)"}};
}

std::vector<OptionSpec> type2Options() {
    return {
        {"procedure", "N", "0 vectors of probabilities, 1 single from the matrix, 2 single counted directly"},
        {"way", "first|second", "first: P(class | value); second: P(value | class) (default first)"}};
}

TransformSettings type1Settings(const Invocation& inv) {
    // The default is mode 4 with start 0.
    return TransformSettings::type1(type1Mode(inv.integer("mode", 4)), inv.integer("start", 0));
}

TransformSettings type2Settings(const Invocation& inv) {
    const std::string way = inv.text("way", "first");
    if (way != "first" && way != "second") throw UsageError("--way takes first or second");
    // The way option becomes a bool: true for "first".
    return TransformSettings::type2(type2Procedure(inv.integer("procedure", 0)), way == "first");
}

std::vector<OptionSpec> withEncodingOptions(std::vector<OptionSpec> options) {
    options.push_back(kSaveEncodingOption);
    options.push_back(kUnseenOption);
    return options;
}

namespace {

// The transformation of the document or the pair; with --save-encoding the encoding of the training run
// is written with the outputs, and the test document's unseen values are reported and handled by --unseen.
void runTransform(const Invocation& inv, Documents& docs, const TransformSettings& s) {
    // The policy is read even for one document, where it is only stored in the saved encoding.
    const UnseenPolicy policy = unseenPolicy(inv);
    const bool save = inv.has("save-encoding");
    if (!docs.test) {
        // Without --save-encoding, a lone document is transformed directly and no encoding is
        // fitted.
        if (!save) return transformDocument(*docs.train, s);
        Encoding e = fitTransform(*docs.train, s);
        e.unseen = policy;
        return keepEncoding(inv, docs, std::move(e));
    }
    PairErrors errors = transformPair(*docs.train, *docs.test, s, {policy, save});
    // A training error is reported before a test error, and unseen values are printed only when
    // both sides succeeded.
    if (errors.training) throw TextMessage(*errors.training);
    if (errors.test) throw TextMessage(*errors.test);
    printUnseen(errors.unseen);
    if (!save) return;
    // The encoding is used only when save was requested, since that flag was passed to
    // transformPair.
    errors.encoding->unseen = policy;
    keepEncoding(inv, docs, std::move(*errors.encoding));
}

int positiveOr10(int n) {
    // For example, 0 and -5 give 10, and 7 gives 7.
    return n <= 0 ? 10 : n;
}

// The statistics window's grid, a line per grid row, then the distribution of the feature in data column
// `column` (1-based), or of the first feature, as the window opens.
void printStatistics(const mApp& doc, bool chosen, int column) {
    StatisticsSheet sheet(doc);
    // An empty sheet prints nothing and raises no error.
    if (sheet.empty()) return;
    // A chosen column is turned into a 0-based index. The error message gives the top of the range
    // as the sheet's columns minus kFirstFeature plus 1.
    if (!sheet.chooseFeature(chosen ? column - 1 : sheet.firstFeature())) {
        std::string message = "--column takes a feature column from 1 to ";
        message += std::to_string(sheet.columns() - StatisticsSheet::kFirstFeature + 1);
        message += ", not the class column ";
        message += std::to_string(doc.classColumnNumber());
        throw UsageError(message);
    }
    std::string out;
    for (int r = 0; r < sheet.rows(); ++r) {
        for (int c = 0; c < sheet.columns(); ++c) {
            if (c) out += '\t';
            out += sheet.text(r, c);
        }
        out += '\n';
    }
    // After a blank line come the bar title and one line per series: its title, then tab-separated
    // label=count pairs.
    out += '\n';
    out += sheet.barTitle();
    out += '\n';
    const auto& dist = sheet.distribution();
    for (std::size_t k = 0; k < dist.size(); ++k) {
        out += StatisticsSheet::seriesTitle(int(k));
        for (std::size_t i = 0; i < dist[k].size(); ++i) {
            out += '\t';
            out += StatisticsSheet::pointLabel(int(i));
            out += '=';
            out += std::to_string(dist[k][i]);
        }
        out += '\n';
    }
    // The whole text is built in Windows-1250 and converted once.
    std::cout << toUtf8(out);
}

}  // namespace

std::vector<CommandSpec> engineCommands() {
    return {
        {batchCommand(Operation::Type1),
         "type-1 transformation (simple replacement), of the pair when TEST is given",
         CommandSpec::Kind::Transform, withEncodingOptions(type1Options()),
         [](const Invocation& inv, Documents& docs) { runTransform(inv, docs, type1Settings(inv)); }},
        {batchCommand(Operation::Type2),
         "type-2 transformation (class probabilities), of the pair when TEST is given",
         CommandSpec::Kind::Transform, withEncodingOptions(type2Options()),
         [](const Invocation& inv, Documents& docs) { runTransform(inv, docs, type2Settings(inv)); }},
        {batchCommand(Operation::Random),
         "a new random symbolic dataset (the New command's generator)",
         CommandSpec::Kind::Generate,
         {{"rows", "N", "number of vectors (default 100; 0 or less gives 10)"},
          {"features", "N", "number of features, the class included (default 10; 0 or less gives 10)"},
          {"values", "N", "values per feature, at most 26 (default 5; 0 or less gives 10)"},
          {"fixed-count", "", "every feature uses all values (default: a random count below the number)"}},
         [](const Invocation& inv, Documents& docs) {
             // --log turns on logToFiles before the data is generated.
             if (inv.has("log")) docs.train->logToFiles = 1;
             // Each count goes through positiveOr10. The last argument is true unless
             // --fixed-count is given.
             docs.train->generateRandomData(positiveOr10(inv.integer("rows", 100)),
                                            positiveOr10(inv.integer("features", 10)),
                                            positiveOr10(inv.integer("values", 5)), !inv.has("fixed-count"));
         }},
        {batchCommand(Operation::Statistics),
         "prints the per-class statistics and the distribution of one feature",
         CommandSpec::Kind::Report,
         {{"column", "N",
           "the data column of the feature whose mean, variance and distribution are shown (default: the "
           "first column that is not the class column)"}},
         [](const Invocation& inv, Documents& docs) {
             const bool chosen = inv.has("column");
             // The same column choice applies to both documents, and a blank line separates their
             // reports.
             const int column = inv.integer("column", 1);
             printStatistics(*docs.train, chosen, column);
             if (docs.test) {
                 std::cout << '\n';
                 printStatistics(*docs.test, chosen, column);
             }
         }},
    };
}
