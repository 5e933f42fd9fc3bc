// The batch tool on files that announce more than they hold: the table read is written, the user is told
// on the standard error (UTF-8), and the exit status is 0; a file that holds no vector at all has nothing
// to save.
#include <sys/stat.h>

#include "BatchFixtures.h"

namespace {

class HostileFiles : public BatchTest {};

}  // namespace

TEST_F(HostileFiles, FewerVectorsThanAnnouncedAreWrittenWithAWarning) {
    write("in.txt", "//INF space=';' start='<' stop='>' klasa='-1' row='2000000000' col='3' \n<1;2;3>\n");
    ASSERT_EQ(run("convert --format c45 in.txt -o out.data"), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "1,2,3\r\n");
    EXPECT_EQ(errors(),
              std::string("Ostrzeżenie: Plik in.txt") +
                  " zapowiada więcej wektorów, niż zawiera (zapowiedziano: 2000000000, wczytano: 1)\n");
}

TEST_F(HostileFiles, NoVectorAtAllLeavesNothingToSave) {
    write("in.d", "//KNN klasa='-1' row='2000000000' col='5'\n");
    EXPECT_EQ(run("convert in.d -o out.d"), 1);
    EXPECT_NE(errors().find("Błąd: DataSave brakuje danych"), std::string::npos) << errors();
    EXPECT_FALSE(std::filesystem::exists(path("out.d")));
}

// A table that would read back otherwise is named before anything is written: exit 1, unless --force,
// which writes it and tells the same.
TEST_F(HostileFiles, CellsTheLayoutCannotCarryStopTheSaveUnlessForced) {
    write("in.d", "//KNN klasa='-1' row='3' col='2' \n*1 a$\n*#N/A b$\n*3 c$\n");
    EXPECT_EQ(run("convert --format c45 in.d -o out.data"), 1);
    const std::string named = "Komórka w wierszu 2, kolumnie 1 (\"#N/A\") nie odczyta się tak samo: czytnik "
                              "pominie ten wiersz albo skończy na nim dane: zawiera znacznik \"#\"";
    EXPECT_EQ(errors(), "Błąd: " + named + " (--force zapisuje mimo to)\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.data")));
    ASSERT_EQ(run("convert --force --format c45 in.d -o out.data"), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "1,a\r\n#N/A,b\r\n3,c\r\n");
    EXPECT_EQ(errors(), "Ostrzeżenie: " + named + "\n");
}

// Lines of other lengths are read (short ones padded with the missing mark) and told on the standard error.
TEST_F(HostileFiles, RaggedLinesAreToldWithTheirCounts) {
    write("in.data", "1,2,3,a\n4,5\n6,7,8,9,10,b\n");
    ASSERT_EQ(run("convert in.data -o out.data"), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "1,2,3,a\r\n4,5,?,?\r\n6,7,8,9\r\n");
    EXPECT_EQ(errors(),
              "Ostrzeżenie: Plik in.data ma wiersze o innej liczbie pól, niż tabela ma kolumn (4). Za "
              "krótkie: 1 (wiersz 2); za długie: 1 (wiersz 3). Brakujące pola mają znak braku danych \"?\". "
              "Nadmiarowe pola pominięto.\n");
}

// A named pipe that no process writes to is refused at once; standard input is read when named "-".
TEST_F(HostileFiles, PipeWithoutWriterIsRefusedAndStandardInputIsRead) {
    ASSERT_EQ(::mkfifo(path("f.d").c_str(), 0600), 0);
    EXPECT_EQ(run("info f.d"), 1);
    EXPECT_EQ(errors(),
              "Błąd: Plik o nazwie f.d to potok nazwany (FIFO), a nie zwykły plik: nie można z "
              "niego czytać danych\n");
    std::string out;
    ASSERT_EQ(run("info -", &out, "printf '1,2\\n3,4\\n' | "), 0) << errors();
    EXPECT_EQ(out.substr(0, 22), "rows: 2\ncolumns: 2\ncla");
    ASSERT_EQ(run("convert /dev/stdin -o out.data", nullptr, "printf '5 6\\n' | "), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "5 6\r\n");
    EXPECT_EQ(run("info /dev/zero"), 1);
    EXPECT_NE(errors().find("/dev/zero to urządzenie znakowe"), std::string::npos) << errors();
}
