// What the reader tells about a file it reads (ragged lines, data left after the fourth empty line) and the
// files it refuses (pipes, devices, binary files), with the exact Polish texts.
#include <sys/stat.h>

#include "IoFixtures.h"
#include "core/Messages.h"

namespace {

class FileWarnings : public FileTest {};

struct WarnedCase {
    const char* name;
    std::string bytes;
    Rows cells;
    std::string warning;  // UTF-8, with NAME for the file's name; empty: none
};

void PrintTo(const WarnedCase& c, std::ostream* os) {
    *os << c.name;
}

class Warned : public FileTest, public ::testing::WithParamInterface<WarnedCase> {};

std::string named(std::string text, const std::string& file) {
    const std::size_t at = text.find("NAME");
    if (at != std::string::npos) text.replace(at, 4, file);
    return text;
}

}  // namespace

TEST_P(Warned, CellsAndWarning) {
    const WarnedCase& c = GetParam();
    const std::string file = path("in.txt");
    writeBytes(file, c.bytes);
    auto doc = load(file);
    EXPECT_EQ(cellsOf(*doc->getTable()), c.cells);
    std::vector<std::string> expected;
    if (!c.warning.empty()) expected.push_back(W(named(c.warning, file)));
    EXPECT_EQ(doc->loadWarnings(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ragged, Warned,
    ::testing::Values(
        WarnedCase{"ShortAndLongLines",
                   "1,2,3,a\n4,5\n6,7,8,9,10,b\n",
                   {{"1", "2", "3", "a"}, {"4", "5", "?", "?"}, {"6", "7", "8", "9"}},
                   "Plik NAME ma wiersze o innej liczbie pól, niż tabela ma kolumn (4). Za krótkie: 1 "
                   "(wiersz 2); za długie: 1 (wiersz 3). Brakujące pola mają znak braku danych \"?\". "
                   "Nadmiarowe pola pominięto."},
        WarnedCase{
            "FirstFewLinesAreNamed",
            "1,2\n3\n4\n// a comment\n5\n6\n7\n8\n9,9\n",
            {{"1", "2"}, {"3", "?"}, {"4", "?"}, {"5", "?"}, {"6", "?"}, {"7", "?"}, {"8", "?"}, {"9", "9"}},
            "Plik NAME ma wiersze o innej liczbie pól, niż tabela ma kolumn (2). Za krótkie: 6 "
            "(wiersze 2, 3, 5, 6, 7, …). Brakujące pola mają znak braku danych \"?\"."},
        // The vectors of a KNN file (the info line is line 1): the widest sets the columns.
        WarnedCase{"KnnVectorsShortOfTheWidest",
                   "//KNN klasa='-1' row='3' col='3' \n*1$\n*$\n*7 8 9$\n",
                   {{"1", "?", "?"}, {"?", "?", "?"}, {"7", "8", "9"}},
                   "Plik NAME ma wiersze o innej liczbie pól, niż tabela ma kolumn (3). Za krótkie: 2 "
                   "(wiersze 2, 3). Brakujące pola mają znak braku danych \"?\"."},
        WarnedCase{"KnnVectorLongerThanAnnounced",
                   "//KNN klasa='-1' row='2' col='2' \n*1 2$\n*3 4 5$\n",
                   {{"1", "2"}, {"3", "4"}},
                   "Plik NAME ma wiersze o innej liczbie pól, niż tabela ma kolumn (2). Za długie: 1 "
                   "(wiersz 3). Nadmiarowe pola pominięto."},
        WarnedCase{"EvenLinesWarnOfNothing", "1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EmptyLines, Warned,
    ::testing::Values(
        // The fourth empty line (line 8) ends the data: one line with data is left.
        WarnedCase{"FourthEmptyLineLeavesData",
                   "1\n\n2\n\n3\n\n4\n\n5\n",
                   {{"1"}, {"2"}, {"3"}, {"4"}},
                   "Plik NAME: czwarty pusty wiersz (wiersz 8) zakończył wczytywanie; wierszy z danymi, "
                   "których nie wczytano: 1"},
        WarnedCase{"EmptyLinesAtTheEndWarnOfNothing", "1\n2\n\n\n\n\n\n// end\n", {{"1"}, {"2"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Only regular files are read: a pipe without a writer is refused at once (not waited for), a device is
// named for what it is.
TEST_F(FileWarnings, PipesAndDevicesAreRefusedForWhatTheyAre) {
    const std::string fifo = path("f.d");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(message([&] { load(fifo); }),
              W("Plik o nazwie " + fifo +
                " to potok nazwany (FIFO), a nie zwykły plik: nie można z niego "
                "czytać danych"));
    EXPECT_EQ(message([&] { load("/dev/zero"); }),
              W("Plik o nazwie /dev/zero to urządzenie znakowe, a nie zwykły plik: nie można z niego czytać "
                "danych"));
}

TEST_F(FileWarnings, ZeroBytesInTheFirstBlockAreRefused) {
    writeBytes(path("bin.d"), std::string("1,2\n3,\0", 7) + "4\n");
    EXPECT_EQ(message([&] { load(path("bin.d")); }),
              W("Plik " + path("bin.d") +
                " zawiera bajt zerowy (bajt 7): to nie jest plik tekstowy z danymi, tylko plik binarny albo "
                "tekst w kodowaniu UTF-16"));
}
