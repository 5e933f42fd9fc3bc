// The history of a document written as a script of morvel-batch commands and run with sh: the result holds
// the bytes that Save writes of the document, for every kind of step, alone and together.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../ScratchDir.h"
#include "core/TextMessage.h"
#include "dataset/BlockSteps.h"
#include "dataset/ChangeHistory.h"
#include "dataset/EditSteps.h"
#include "dataset/EncodingFile.h"
#include "dataset/EncodingSteps.h"
#include "dataset/HistoryScript.h"
#include "dataset/PairTransform.h"
#include "dataset/SettingsSteps.h"
#include "pca/PcaSteps.h"

namespace {

constexpr std::size_t kBudget = std::size_t(1) << 30;

std::string sample(const std::string& name) {
    return std::string(MORVEL_DATA_DIR) + "/" + name;
}

// A document read from a file, with its history, as the desktop keeps them.
struct Document {
    std::string original;
    mApp data;
    ChangeHistory history;

    explicit Document(const std::string& file) : original(file), data(file) { data.load(file); }
    void record(std::unique_ptr<ChangeStep> step, std::size_t budget = kBudget) {
        if (step) history.push(std::move(step), budget);
    }
    ScriptDocument script() const {
        return {std::string(fileNamePart(data.fileName())), original, history.replays()};
    }
};

class HistoryScriptReplay : public ::testing::Test {
  protected:
    // Copies the sample into the test's folder (its name is the document's).
    std::string copy(const std::string& name, const std::string& as = "") {
        const std::string target = dir_.path(as.empty() ? name : as);
        ScratchDir::writeBytes(target, ScratchDir::readBytes(sample(name)));
        return target;
    }
    // Writes the script, runs it with sh on the arguments (none: its defaults); the exit status.
    int run(const std::string& script, const std::string& args, std::string* errors = nullptr) {
        const std::string file = dir_.path("skrypt.sh");
        ScratchDir::writeBytes(file, script);
        const std::string command = "cd '" + dir_.folder().string() +
                                    "' && MORVEL_BATCH='" MORVEL_BATCH "' sh skrypt.sh " + args +
                                    " 2>stderr.txt";
        const int status = std::system(command.c_str());
        if (errors) *errors = dir_.read("stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The bytes Save writes of the document.
    // confirmed: Save asked first (cells that will not read back the same) and was confirmed.
    std::string saved(mApp& doc, bool* confirmed = nullptr) {
        const std::string file = dir_.path("saved-" + std::string(fileNamePart(doc.fileName())));
        try {
            doc.save(file);
        } catch (const SaveRefused&) {
            if (!confirmed) throw;
            *confirmed = true;
            doc.save(file, true);
        }
        return ScratchDir::readBytes(file);
    }
    // The script of the document run on its original file gives the document's bytes. Where Save asks
    // before it writes, the script stops with the tool's reason and writes nothing, unless told --force.
    void expectReplayed(Document& d, const Document* partner = nullptr) {
        ScriptDocument other;
        if (partner) other = partner->script();
        const std::string script = historyScript(d.script(), partner ? &other : nullptr);
        bool force = false;
        const std::string bytes = saved(d.data, &force);
        std::string errors;
        if (force) {
            EXPECT_EQ(run(script, "wynik.out", &errors), 1) << script;
            EXPECT_NE(errors.find("--force"), std::string::npos) << errors;
            EXPECT_FALSE(std::filesystem::exists(dir_.path("wynik.out")));
        }
        ASSERT_EQ(run(script, force ? "--force wynik.out" : "wynik.out", &errors), 0) << errors << "\n"
                                                                                      << script;
        EXPECT_EQ(dir_.read("wynik.out"), bytes) << script;
        std::filesystem::remove(dir_.path("wynik.out"));
    }

    ScratchDir dir_;
};

using Steps = std::function<void(Document&)>;

struct StepCase {
    const char* name;
    const char* file;
    Steps steps;
};

// Each kind of step on its own, on a file where it changes something.
const StepCase kCases[] = {
    {"cell edit with shell characters", "weather_nominal.d",
     [](Document& d) { d.record(cellStep(d.data, 1, 0, "a'b $(touch pwned) `touch pwned` \"c\" \\ ;|&")); }},
    {"cell edit with a tab and line ends", "weather_nominal.d",
     [](Document& d) { d.record(cellStep(d.data, 0, 1, "x\ty\r\nz\n")); }},
    {"cell edit beginning with a dash", "weather_nominal.d",
     [](Document& d) { d.record(cellStep(d.data, 2, 2, "--help")); }},
    {"cell edit in Windows-1250", "weather_nominal.d",
     [](Document& d) { d.record(cellStep(d.data, 3, 0, "\xB3\xF3\xBF\xEA")); }},
    {"move column", "iris.d", [](Document& d) { d.record(moveStep(d.data, Axis::Columns, 0, 3)); }},
    {"move row", "iris.d", [](Document& d) { d.record(moveStep(d.data, Axis::Rows, 5, 0)); }},
    {"class column and missing mark", "weather_nominal.d",
     [](Document& d) { d.record(classColumnStep(d.data, 1, "brak")); }},
    {"continuous flags", "weather_nominal.d",
     [](Document& d) {
         d.record(continuousStep(d.data, Flags{1, 0, 1, 0, 1}));
     }},
    {"preset FSM", "iris.d", [](Document& d) { d.record(presetStep(d.data, FormatType::Fsm, false)); }},
    {"preset FSM of a test document", "iris.t",
     [](Document& d) { d.record(presetStep(d.data, FormatType::Fsm, true)); }},
    {"preset C4.5", "weather_nominal.d",
     [](Document& d) { d.record(presetStep(d.data, FormatType::C45, false)); }},
    {"preset CSV", "weather_nominal.d",
     [](Document& d) { d.record(presetStep(d.data, FormatType::Csv, false)); }},
    {"encoding to UTF-8", "weather_nominal.d",
     [](Document& d) {
         d.record(cellStep(d.data, 3, 0, "\xB3\xF3\xBF\xEA"));
         d.record(encodingStep(d.data, TextEncoding::Utf8));
     }},
    {"file format", "iris.d",
     [](Document& d) {
         FileLayout l = FileLayout::of(d.data);
         l.format = mFormat("#", "<", ">", ";", "KONIEC", 2, 1, 1);
         l.labelPos = LabelPosition::Before;
         l.labelPrefix = "wiersz'$x ";
         l.writeHeader = 1;
         d.record(formatStep(d.data, l));
     }},
    {"cut columns", "iris.d", [](Document& d) { d.record(cutStep(d.data, 2, 3, Axis::Columns)); }},
    {"cut rows", "iris.d", [](Document& d) { d.record(cutStep(d.data, 10, 4, Axis::Rows)); }},
    {"paste rows", "weather_nominal.d",
     [](Document& d) {
         d.record(pasteStep(d.data, "a\tb\tc\td\te\r\nf\t%s\t'\t\\n\t$(x)\r\n", Axis::Rows, 2));
     }},
    {"paste columns", "weather_nominal.d",
     [](Document& d) { d.record(pasteStep(d.data, "p\nq\nr\n", Axis::Columns, 0)); }},
    {"replace in all columns", "weather_nominal.d",
     [](Document& d) { d.record(replaceStep(d.data, "sunny", "słonecznie", false, 0)); }},
    {"replace in one column", "weather_nominal.d",
     [](Document& d) { d.record(replaceStep(d.data, "FALSE", "", true, 3)); }},
    {"standardize by the largest value", "iris.d",
     [](Document& d) {
         d.record(standardizeStep(d.data, StandardizeMethod::DivideByMax, 1, StandardizeScope::All, 1));
     }},
    {"standardize by the radius", "iris.d",
     [](Document& d) {
         d.record(standardizeStep(d.data, StandardizeMethod::MeanRadius, 2.7f, StandardizeScope::Column, 3));
     }},
    {"type 1 columns numbered", "contact-lenses.d",
     [](Document& d) {
         d.record(transformStep(d.data, TransformSettings::type1(Type1Mode::ColumnNumbering, 0)));
     }},
    {"type 1 global numbering", "contact-lenses.d",
     [](Document& d) {
         d.record(transformStep(d.data, TransformSettings::type1(Type1Mode::GlobalNumbering, 0)));
     }},
    {"type 1 first letters", "contact-lenses.d",
     [](Document& d) {
         d.record(transformStep(d.data, TransformSettings::type1(Type1Mode::FirstLetter, 3)));
     }},
    {"type 1 binary", "weather_nominal.d",
     [](Document& d) { d.record(transformStep(d.data, TransformSettings::type1(Type1Mode::Binary, 0))); }},
    {"type 1 random", "weather_nominal.d",
     [](Document& d) {
         d.record(transformStep(d.data, TransformSettings::type1(Type1Mode::Random, 0)));
         // The generator is seeded from the clock's seconds: a new run in the same second would draw the
         // same numbers. The script must give the numbers drawn, not new ones.
         const auto second = std::time(nullptr);
         while (std::time(nullptr) == second) std::this_thread::sleep_for(std::chrono::milliseconds(20));
     }},
    {"type 2 vectors", "breast-cancer.d",
     [](Document& d) {
         d.record(transformStep(d.data, TransformSettings::type2(Type2Procedure::Vectors, true)));
     }},
    {"type 2 direct, second way", "weather_nominal.d",
     [](Document& d) {
         d.record(transformStep(d.data, TransformSettings::type2(Type2Procedure::Direct, false)));
     }},
    {"PCA", "iris.d",
     [](Document& d) {
         mPCAOption o;
         o.logToFile = false;
         o.components = 2;
         o.precision = PcaPrecision::Double;
         o.eps = (long double)1e-7;  // as the dialog reads it
         d.record(pcaWithSteps(o, d.data, nullptr).main);
     }},
    {"sort descending", "iris.d", [](Document& d) { d.record(sortStep(d.data, 1, SortOrder::Descending)); }},
    {"clear a block", "iris.d",
     [](Document& d) {
         d.record(clearBlockStep(d.data, CellBlock{2, 3, 4, 9}));
     }},
    {"paste a block", "weather_nominal.d",
     [](Document& d) { d.record(pasteBlockStep(d.data, "u\t\tw\r\n$HOME\t'\tz", 1, 1)); }},
};

}  // namespace

TEST_F(HistoryScriptReplay, EachKindOfStep) {
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Document d(copy(c.file));
        c.steps(d);
        ASSERT_FALSE(d.history.replays().empty());
        expectReplayed(d);
        EXPECT_FALSE(std::filesystem::exists(dir_.path("pwned")));
    }
}

// Ten steps of different kinds one after another: each command finds the document as the step before left
// it (the class column, the flags and the format the steps set included).
void tenSteps(Document& d) {
    d.record(classColumnStep(d.data, 4, "brak"));
    d.record(continuousStep(d.data, Flags{0, 1, 0, 0, 1}));
    d.record(cellStep(d.data, 0, 0, "pochmurno i 'wietrznie'"));
    d.record(moveStep(d.data, Axis::Columns, 1, 2));
    d.record(pasteStep(d.data, "sunny\thot\thigh\tTRUE\tno\r\n", Axis::Rows, 0));
    d.record(replaceStep(d.data, "TRUE", "prawda", false, 0));
    d.record(sortStep(d.data, 0, SortOrder::Ascending));
    d.record(clearBlockStep(d.data, CellBlock{4, 2, 4, 3}));
    d.record(transformStep(d.data, TransformSettings::type2(Type2Procedure::Vectors, true)));
    d.record(presetStep(d.data, FormatType::C45, false));
}

TEST_F(HistoryScriptReplay, TenStepsGiveTheBytesOfSave) {
    Document d(copy("weather_nominal.d"));
    tenSteps(d);
    ASSERT_EQ(d.history.replays().size(), 10u);
    expectReplayed(d);
    // The C4.5 file has its ".names" file beside it, as Save writes it.
    EXPECT_EQ(dir_.read("wynik.names"), dir_.read("saved-weather_nominal.names"));
}

// The script starts from another file given to it: the same commands on that file.
TEST_F(HistoryScriptReplay, TheScriptTakesAnotherInputFile) {
    Document d(copy("weather_nominal.d"));
    d.record(cellStep(d.data, 0, 0, "x"));
    d.record(transformStep(d.data, TransformSettings::type1(Type1Mode::ColumnNumbering, 0)));
    const std::string script = historyScript(d.script());
    const std::string other = copy("weather_nominal.t", "-inny plik.t");
    ASSERT_EQ(run(script, "'-inny plik.t' wynik.out"), 0);
    Document expected(other);
    expected.record(cellStep(expected.data, 0, 0, "x"));
    expected.record(transformStep(expected.data, TransformSettings::type1(Type1Mode::ColumnNumbering, 0)));
    EXPECT_EQ(dir_.read("wynik.out"), saved(expected.data));
}

// Steps taken back are not in the script; steps dropped from the history to save memory, and the step too
// large to keep, are.
TEST_F(HistoryScriptReplay, UndoneStepsAreLeftOutAndDroppedOnesKept) {
    Document d(copy("iris.d"));
    d.record(cellStep(d.data, 0, 0, "1"));
    d.record(sortStep(d.data, 0, SortOrder::Descending));
    d.record(cellStep(d.data, 1, 1, "2"));
    d.history.undo(d.data);
    d.record(moveStep(d.data, Axis::Rows, 0, 3));
    d.history.dropOldest();
    d.record(transformStep(d.data, TransformSettings::type1(Type1Mode::GlobalNumbering, 0)), 1);
    d.record(cellStep(d.data, 2, 2, "3"));
    d.history.undo(d.data);
    ASSERT_EQ(d.history.replays().size(), 4u);
    expectReplayed(d);
}

TEST_F(HistoryScriptReplay, NothingDoneIsTheFileSavedAgain) {
    Document d(copy("iris.d"));
    d.record(cellStep(d.data, 0, 0, "x"));
    d.history.undo(d.data);
    expectReplayed(d);
}

// The test document of a pair is encoded with the training run's encoding, which the script applies; the
// training document's own steps do not matter to it.
TEST_F(HistoryScriptReplay, PairTransformationsOfTheTestDocument) {
    for (const TransformSettings& s :
         {TransformSettings::type1(Type1Mode::Random, 0), TransformSettings::type1(Type1Mode::Binary, 0),
          TransformSettings::type2(Type2Procedure::Matrix, false),
          TransformSettings::type2(Type2Procedure::Vectors, true)}) {
        Document training(copy("breast-cancer.d")), test(copy("breast-cancer.t"));
        training.record(cellStep(training.data, 0, 0, "inny"));
        test.record(cellStep(test.data, 0, 1, "nieznany"));
        PairTransform pair(s, {UnseenPolicy::Missing, true});
        training.record(pair.trainingStep(training.data));
        test.record(pair.testStep(test.data));
        expectReplayed(test);
        expectReplayed(training);
    }
}

// The test document of a pair standardized by the training document's figures, and an encoding applied.
TEST_F(HistoryScriptReplay, EncodingsAppliedToADocument) {
    Document training(copy("iris.d")), test(copy("iris.t"));
    PairStandardize pair({StandardizeMethod::MeanRadius, 1, StandardizeScope::All, 1});
    training.record(pair.trainingStep(training.data));
    test.record(pair.testStep(test.data));
    expectReplayed(test);

    Document lenses(copy("contact-lenses.d")), other(copy("contact-lenses.t"));
    auto e = std::make_shared<const Encoding>(
        fitTransform(lenses.data, TransformSettings::type1(Type1Mode::Random, 0)));
    UnseenReport unseen;
    other.record(applyEncodingStep(other.data, e, UnseenPolicy::AsTransformed, &unseen));
    other.record(cellStep(other.data, 0, 0, "0.5"));
    expectReplayed(other);
}

// The PCA of a pair projects the test document on the training document's eigenvectors: the script of the
// test document repeats the training document's steps up to the PCA and runs it on both.
TEST_F(HistoryScriptReplay, ThePcaOfAPairRepeatsThePartnersSteps) {
    Document training(copy("iris.d")), test(copy("iris.t"));
    training.record(cellStep(training.data, 0, 0, "9.9"));
    test.record(sortStep(test.data, 2, SortOrder::Ascending));
    training.record(moveStep(training.data, Axis::Rows, 0, 50));
    mPCAOption o;
    o.logToFile = false;
    PcaChanges changes = pcaWithSteps(o, training.data, &test.data);
    training.record(std::move(changes.main));
    test.record(std::move(changes.second));
    training.record(cellStep(training.data, 1, 1, "7"));  // after the PCA: not needed by the test document
    test.record(cellStep(test.data, 2, 0, "-1"));
    expectReplayed(test, &training);
    expectReplayed(training, &test);
    // Without the partner the step cannot be replayed, and the message says why.
    try {
        historyScript(test.script());
        FAIL() << "a script without the partner";
    } catch (const TextMessage& e) {
        EXPECT_NE(e.text().find("PCA"), std::string::npos) << e.text();
    }
}

// A change without a batch form (one that failed half way) names itself; a document not read from a file
// has nothing to start from.
TEST_F(HistoryScriptReplay, RefusalsNameTheSteps) {
    Document d(copy("iris.d"));
    d.record(cellStep(d.data, 0, 0, "x"));
    ChangeRecorder before = ChangeRecorder::table(d.data);
    d.record(before.finish("Operacja nieudana"));
    try {
        historyScript(d.script());
        FAIL() << "a script of a step without a batch form";
    } catch (const TextMessage& e) {
        EXPECT_NE(e.text().find("krok 2"), std::string::npos) << e.text();
        EXPECT_NE(e.text().find("Operacja nieudana"), std::string::npos) << e.text();
    }
    ScriptDocument unnamed = d.script();
    unnamed.originalFile.clear();
    EXPECT_THROW(historyScript(unnamed), TextMessage);
}
