// --save-encoding, apply and fit through morvel-batch: an encoding applied to the test file of its pair
// gives the same bytes as the pair run.
#include <filesystem>

#include "BatchFixtures.h"

namespace fs = std::filesystem;

namespace {

class EncodingCommands : public BatchTest {};

// Every mode and procedure, with the options on reading and writing that change what is converted and how
// the result is written.
const char* const kRuns[] = {
    "type1 --mode 0",      "type1 --mode 0 --start 1",
    "type1 --mode 1",      "type1 --mode 2",
    "type1 --mode 3",      "type1 --mode 4",
    "type2 --procedure 0", "type2 --procedure 0 --way second",
    "type2 --procedure 1", "type2 --procedure 1 --way second",
    "type2 --procedure 2", "type2 --procedure 2 --way second",
};

struct Pair {
    const char* name;
    const char* train;
    const char* test;
    const char* reading;  // options on reading: the encoding keeps what they set
    const char* writing;  // options on writing, given to both runs
};

const Pair kPairs[] = {
    {"Weather", "weather_nominal.d", "weather_nominal.t", "", ""},
    {"Lenses", "contact-lenses.d", "contact-lenses.t", "", ""},
    {"BreastCancer", "breast-cancer.d", "breast-cancer.t", "", ""},
    {"IrisAsSymbols", "iris.d", "iris.t", "--continuous none", ""},
    {"IrisTwoContinuous", "iris.d", "iris.t", "--continuous 1-2", ""},
    {"LensesClassFirstFsm", "contact-lenses.d", "contact-lenses.t", "--class-column 1", "--format fsm"},
    {"WeatherMissingMark", "weather_nominal.d", "weather_nominal.t", "--missing sunny", "--format c45"},
};

TEST_F(EncodingCommands, ApplyGivesTheBytesOfThePairRunForEveryModeAndProcedure) {
    for (const Pair& p : kPairs) {
        for (const char* runArgs : kRuns) {
            SCOPED_TRACE(std::string(p.name) + ": " + runArgs);
            // Unseen values leave the engine's message in cells, which a KNN line cannot carry: the bytes are
            // what is compared, so both runs write them anyway.
            const std::string writing = std::string(" --force ") + p.writing + " ";
            fs::remove(path("e.menc"));
            ASSERT_EQ(run(std::string(runArgs) + " " + p.reading + writing + "'" + sample(p.train) + "' '" +
                          sample(p.test) + "' -o tr.out -t te.test --save-encoding e.menc"),
                      0)
                << errors();
            ASSERT_EQ(run("apply" + writing + "e.menc '" + sample(p.test) + "' -o ap.test"), 0) << errors();
            EXPECT_EQ(read(path("ap.test")), read(path("te.test")));
        }
    }
}

}  // namespace

namespace {

TEST_F(EncodingCommands, StandardizeOfAPairUsesTheTrainingFiguresAndItsEncodingAppliesThem) {
    write("tr.data", "2,a\n4,b\n");
    write("te.data", "8,a\n2,b\n");
    ASSERT_EQ(run("standardize tr.data te.data -o a.data -t a.test --save-encoding s.menc"), 0) << errors();
    EXPECT_EQ(read(path("a.data")), "0.5,a\r\n1,b\r\n");
    EXPECT_EQ(read(path("a.test")), "2,a\r\n0.5,b\r\n");
    ASSERT_EQ(run("apply s.menc te.data -o b.test"), 0) << errors();
    EXPECT_EQ(read(path("b.test")), read(path("a.test")));
}

TEST_F(EncodingCommands, CellSetsOneCellAsTheCellEdit) {
    write("in.data", "a,b\nc,d\n");
    ASSERT_EQ(run("cell --row 2 --column 1 --text x in.data -o out.data"), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "a,b\r\nx,d\r\n");
    ASSERT_EQ(run("cell --row 1 --column 2 --text '' in.data -o out.data"), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "a,Brak danej\r\nc,d\r\n");
    EXPECT_EQ(run("cell --row 3 --column 1 --text x in.data -o bad.data"), 1);
    EXPECT_NE(errors().find("Błąd: W mDane współrzędna x"), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists(path("bad.data")));
}

// Values of the applied file that the training file lacks: counted per column on the standard error,
// and encoded as the policy says.
TEST_F(EncodingCommands, UnseenValuesAreReportedAndHandledByThePolicy) {
    write("tr.data", "a,x,p\nb,y,q\n");
    write("new.data", "a,z,p\nc,z,r\nb,y,q\n");
    ASSERT_EQ(run("type1 --mode 1 tr.data -o tr.out --save-encoding e.menc"), 0) << errors();
    ASSERT_EQ(run("apply e.menc new.data -o part.out"), 0) << errors();
    EXPECT_EQ(read(path("part.out")), "1,Zle,1\r\nZle,Zle,3\r\n2,2,2\r\n");
    EXPECT_NE(errors().find("kolumna 1: komórek 1, różnych wartości 1, pierwsze: \"c\""), std::string::npos)
        << errors();
    EXPECT_NE(errors().find("kolumna 2: komórek 2, różnych wartości 1, pierwsze: \"z\""), std::string::npos);
    EXPECT_NE(errors().find("kolumna 3 (klasa): komórek 1, różnych wartości 1, pierwsze: \"r\""),
              std::string::npos);
    ASSERT_EQ(run("apply --unseen missing e.menc new.data -o missing.out"), 0) << errors();
    EXPECT_EQ(read(path("missing.out")), "1,?,1\r\n?,?,?\r\n2,2,2\r\n");
    write("error.out", "old");
    EXPECT_EQ(run("apply --unseen error e.menc new.data -o error.out"), 1);
    EXPECT_NE(
        errors().find("Błąd: Wartość \"c\" w kolumnie 1 pliku new.data nie występuje w danych uczących"),
        std::string::npos)
        << errors();
    EXPECT_EQ(read(path("error.out")), "old");
}

struct BadEncoding {
    const char* name;
    std::string (*edit)(std::string);  // makes the bad file from a good one
    const char* message;               // a part of the message
};

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

const BadEncoding kBadEncodings[] = {
    {"Truncated", [](std::string t) { return t.substr(0, t.find("table\t2")); }, "jest niepełny"},
    {"OtherVersion", [](std::string t) { return replaced(t, "morvel-encoding\t1", "morvel-encoding\t2"); },
     "ma wersję 2, a ten program czyta wersję 1"},
    {"NotAnEncoding", [](std::string) { return std::string("a,b\n"); }, "nie jest plikiem kodowania"},
    {"CountsThatDoNotSum", [](std::string t) { return replaced(t, "value\ta\t1\t0", "value\ta\t2\t0"); },
     "wiersz 17: liczności par w kolumnie nie sumują się do liczności klas; kolumna 1"},
    {"ValueTwice", [](std::string t) { return replaced(t, "value\tb\t0\t1", "value\ta\t0\t1"); },
     "wartość powtarza się w tabeli kolumny 1"},
    {"FewerValuesThanAnnounced", [](std::string t) { return replaced(t, "table\t1\t2", "table\t1\t3"); },
     "oczekiwano wiersza \"value\""},
    {"ClassNumbers", [](std::string t) { return replaced(t, "class\t2\tq", "class\t3\tq"); },
     "klasy muszą mieć numery 1, 2, ... po kolei; tu jest 3"},
    {"OtherColumnCount", [](std::string t) { return replaced(t, "columns\t3", "columns\t4"); },
     "liczba znaczników ciągłości różna od liczby kolumn"},
};

// A bad encoding file is refused with a message naming what does not fit; nothing is written.
TEST_F(EncodingCommands, BadEncodingFilesAreRefusedAndNothingIsWritten) {
    write("tr.data", "a,x,p\nb,y,q\n");
    ASSERT_EQ(run("type2 --procedure 1 --continuous none tr.data -o tr.out --save-encoding good.menc"), 0)
        << errors();
    const std::string good = read(path("good.menc"));
    for (const BadEncoding& b : kBadEncodings) {
        SCOPED_TRACE(b.name);
        write("bad.menc", b.edit(good));
        ASSERT_NE(read(path("bad.menc")), good);
        EXPECT_EQ(run("apply bad.menc tr.data -o out.data"), 1);
        EXPECT_NE(errors().find(b.message), std::string::npos) << errors();
        EXPECT_FALSE(fs::exists(path("out.data")));
    }
    write("wide.data", "a,x,p,1\n");
    EXPECT_EQ(run("apply good.menc wide.data -o out.data"), 1);
    EXPECT_NE(errors().find("Plik wide.data ma kolumn: 4, a kodowanie opisuje kolumn: 3"), std::string::npos)
        << errors();
    EXPECT_FALSE(fs::exists(path("out.data")));
}

}  // namespace
