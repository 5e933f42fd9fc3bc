// The debug dump files written in the working directory when logging is on.
#include <gtest/gtest.h>

#include <filesystem>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "core/Messages.h"

namespace fs = std::filesystem;

namespace {

// The dumps land in the working folder: each test runs in a fresh one.
class Dumps : public ::testing::Test {
  protected:
    // Reads a dump file by name from this test's own folder.
    std::string read(const char* name) const { return scratch_.read(name); }

  private:
    ScratchDir scratch_{true};
};

// One slot of a class row in the occurrence matrix dump: its row and slot index, then symbol,
// count and position, each after its own label.
std::string matrixLine(int i, int j, const std::string& symbol, int count, int position) {
    return " [" + std::to_string(i) + "," + std::to_string(j) + "]\tco= " + symbol +
           "  ile_razy= " + std::to_string(count) + "  pozycja= " + std::to_string(position) + "\n";
}

// One slot of the probability-vector dump: row and slot index, symbol, the space-separated
// probabilities and a column index.
std::string vectorLine(int i, int j, const std::string& symbol, const std::string& content, int column) {
    return " [" + std::to_string(i) + "," + std::to_string(j) + "] co= " + symbol +
           " prawdopodobienstwa= " + content + " kolumna= " + std::to_string(column) + "\n";
}

// The matrix of "x,p|x,p|x,q|y,q". Class p's row holds p, counted over its 2 cases at position 1
// (the class column), x twice at column 0, and "$". Class q's row holds q, x once and y once.
// Unused slots print an empty symbol and zeros, five slots per row.
const std::string kMatrixBlock =
    txt::kMatrixGood + "\nklasy=2 zawartosc=5\n" + matrixLine(0, 0, "p", 2, 1) + matrixLine(0, 1, "x", 2, 0) +
    matrixLine(0, 2, "$", 2, 5) + matrixLine(0, 3, "", 0, 0) + matrixLine(0, 4, "", 0, 0) +
    matrixLine(1, 0, "q", 2, 1) + matrixLine(1, 1, "x", 1, 0) + matrixLine(1, 2, "y", 1, 0) +
    matrixLine(1, 3, "", 0, 0) + matrixLine(1, 4, "", 0, 0) + "\n";

// Two documents log into the same folder and both blocks end up in one file, so each build appends
// instead of overwriting. The matrix procedure writes no second file.
TEST_F(Dumps, OccurrenceMatrixIsAppendedPerBuild) {
    for (int run = 0; run < 2; ++run) {
        auto doc = makeDoc("x,p|x,p|x,q|y,q");
        doc->logToFiles = 1;
        doc->transformType2(Type2Procedure::Matrix, true);
    }
    EXPECT_EQ(read("macierz_wystepowania1.txt"), kMatrixBlock + kMatrixBlock);
    EXPECT_FALSE(fs::exists("macierz_wystepowania2.txt"));
}

// A class row lists its pairs in the order first met: row by row, and within a row column by column.
TEST_F(Dumps, ClassRowsListPairsRowByRowAcrossColumns) {
    auto doc = makeDoc("a,x,p|b,x,p|a,y,p");
    doc->logToFiles = 1;
    doc->transformType2(Type2Procedure::Matrix, true);
    // Class p's row: p with its 3 cases, a and x from the first row, b from the second, y from the
    // third. Each has its count and its column as position.
    const std::string expected = txt::kMatrixGood + "\nklasy=1 zawartosc=6\n" + matrixLine(0, 0, "p", 3, 2) +
                                 matrixLine(0, 1, "a", 2, 0) + matrixLine(0, 2, "x", 2, 1) +
                                 matrixLine(0, 3, "b", 1, 0) + matrixLine(0, 4, "y", 1, 1) +
                                 matrixLine(0, 5, "$", 1, 6) + "\n";
    EXPECT_EQ(read("macierz_wystepowania1.txt"), expected);
}

TEST_F(Dumps, VectorTablesListEveryEntry) {
    auto doc = makeDoc("x,p|x,p|x,q|y,q");
    doc->logToFiles = 1;
    doc->transformType2(Type2Procedure::Vectors, true);
    // x falls in p twice and in q once, so its probabilities read 0.66667 and 0.33333. y falls
    // only in q, giving 0 and 1.
    const std::string expected =
        "\nkolumny=2 zawartosc=5\n" + vectorLine(0, 0, "x", "0.66667 0.33333", 0) +
        vectorLine(0, 1, "y", "0 1", 0) + vectorLine(0, 2, "", "", 0) + vectorLine(0, 3, "", "", 0) +
        vectorLine(0, 4, "", "", 0) + vectorLine(1, 0, "p", "?", 1) + vectorLine(1, 1, "q", "1", 1) +
        vectorLine(1, 2, "", "", 0) + vectorLine(1, 3, "", "", 0) + vectorLine(1, 4, "", "", 0);
    EXPECT_EQ(read("macierz_wystepowania2.txt"), expected);
    // The vector procedure also writes the occurrence matrix to the first file, the same block the
    // matrix procedure writes.
    EXPECT_EQ(read("macierz_wystepowania1.txt"), kMatrixBlock);
}

TEST_F(Dumps, NothingIsWrittenWithoutLogging) {
    auto doc = makeDoc("x,p|y,q");
    doc->transformType2(Type2Procedure::Vectors, true);
    doc->generateRandomData(3, 2, 5, false);
    // With logToFiles unset, neither the vector procedure nor random generation leaves any file in
    // the working folder.
    EXPECT_TRUE(fs::is_empty(fs::current_path()));
}

TEST_F(Dumps, RandomDataListsEveryCell) {
    mApp doc("NoName.data");
    doc.logToFiles = 1;
    doc.generateRandomData(2, 3, 5, false);
    // The table is read after generation, so the expected dump holds whatever letters were drawn.
    const mDane& t = *doc.getTable();
    // The dump opens with the row and column counts, then writes each cell as its index pair and
    // text, one line per table row.
    std::string expected = "\nile_wierszy=2 ile_kolumn=3\n";
    for (int k = 0; k < 2; ++k) {
        for (int l = 0; l < 3; ++l)
            expected +=
                " [" + std::to_string(k) + "," + std::to_string(l) + "] " + std::string(t.text(k, l)) + " ";
        expected += "\n";
    }
    EXPECT_EQ(read("wylosowane_dane.txt"), expected);
}

}  // namespace
