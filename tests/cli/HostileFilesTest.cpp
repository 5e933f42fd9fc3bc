// The batch tool on files that announce more than they hold: the table read is written, the user is told
// on the standard error (UTF-8), and the exit status is 0; a file that holds no vector at all has nothing
// to save.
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

TEST_F(HostileFiles, CellsTheLayoutCannotCarryAreToldBeforeWriting) {
    write("in.txt", "//INF space=',' \n*x,1\ny,2\n");
    ASSERT_EQ(run("convert --format c45 in.txt -o out.data"), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "*x,1\r\ny,2\r\n");
    EXPECT_EQ(errors(),
              "Ostrzeżenie: Plik bez nagłówka odczyta się inaczej: znaczniki wektora nie zostaną "
              "rozpoznane (włącz nagłówek)\n");
}
