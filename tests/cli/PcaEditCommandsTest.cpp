// pca, combine, standardize, replace, delete, copy and paste through morvel-batch, end to end on the
// sample data.
#include <algorithm>
#include <filesystem>

#include "BatchFixtures.h"

namespace fs = std::filesystem;

namespace {

// Adds parsers for the C4.5 text the commands write.
class PcaEditCommands : public BatchTest {
  protected:
    // The data lines of a C4.5 output.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        // Only text followed by CRLF becomes a line, so "a\r\nb\r\n" gives {"a", "b"} with no
        // empty trailing entry, and a last line without CRLF is dropped.
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(text.substr(start, end - start));
        return out;
    }
    static std::vector<double> numbers(const std::string& line) {
        std::vector<double> out;
        std::stringstream s(line);
        // std::stod throws on a cell that is not a number, so callers pass only the numeric part
        // of a line.
        for (std::string cell; std::getline(s, cell, ',');) out.push_back(std::stod(cell));
        return out;
    }
};

}  // namespace

TEST_F(PcaEditCommands, IrisPcaProjectsThePairOnTheTrainingEigenvectors) {
    // iris.d is the training file and iris.t the test file; -t names where the projected test rows
    // go.
    ASSERT_EQ(run("pca --components 2 --format c45 '" + sample("iris.d") + "' '" + sample("iris.t") +
                  "' -o train.data -t test.test"),
              0)
        << errors();
    // Neither a warning nor an error is expected on the standard error.
    EXPECT_EQ(errors(), "");
    const auto train = lines(read(path("train.data"))), test = lines(read(path("test.test")));
    ASSERT_EQ(train.size(), 100u);
    // The sample pair splits iris into 100 training rows and 50 test rows, and the counts check
    // that no row is lost.
    ASSERT_EQ(test.size(), 50u);
    // Two components and the class label as it stood.
    for (const auto& l : train) {
        // Two commas mean exactly three cells: the two components and the class.
        ASSERT_EQ(std::count(l.begin(), l.end(), ','), 2) << l;
        // rfind with position 0 matches only at the start, so this checks that the last cell
        // begins with "Iris-".
        EXPECT_EQ(l.substr(l.rfind(',') + 1).rfind("Iris-", 0), 0u) << l;
    }
    // The first eigenvector of the iris covariance weighs the petal length most: the first component
    // follows it and is positive for every flower.
    for (const auto& l : test) EXPECT_GT(numbers(l.substr(0, l.find(',')))[0], 0) << l;
    // A C4.5 training output also writes its .names file beside train.data.
    EXPECT_TRUE(fs::exists(path("train.names")));
}

TEST_F(PcaEditCommands, PcaLogAndWarnings) {
    const std::string data = write("d.data", "4,2,1,0\n1,3,0,0\n0,1,5,1\n2,2,2,1\n");
    // One iteration cannot reach the set precision, so the run still succeeds but warns, and
    // --pca-log writes the eigenvalues to PcaLogData.txt.
    ASSERT_EQ(run("pca --pca-log --iterations 1 '" + data + "' -o o.data"), 0);
    EXPECT_NE(errors().find("Ostrzeżenie: Zadana dokładność nie została osiągnięta"), std::string::npos)
        << errors();
    EXPECT_NE(read(path("PcaLogData.txt")).find("Wartosci wlasne "), std::string::npos);
    // This two-column table is refused with exit 1, and the message's condition is columns <= 1.
    ASSERT_EQ(run("pca '" + write("one.data", "1,0\n2,1\n") + "' -o bad.data"), 1);
    EXPECT_NE(errors().find("Błąd: Zły wymiar danych wejściowych. Kolumny<=1"), std::string::npos)
        << errors();
    EXPECT_FALSE(fs::exists(path("bad.data")));
    // An unknown --method is a usage error, exit 2.
    EXPECT_EQ(run("pca --method lu '" + data + "' -o o.data"), 2);
}

TEST_F(PcaEditCommands, CombineWithAVectorsFile) {
    // Each line is a vector of four weights over the measures; these pick the first and the fourth
    // measure.
    const std::string vectors = write("v.txt", "1 0 0 0\n0 0 0 1\n");
    ASSERT_EQ(run("combine --vectors '" + vectors + "' --format c45 '" + sample("iris.data") + "' -o o.data"),
              0)
        << errors();
    const auto out = lines(read(path("o.data")));
    ASSERT_EQ(out.size(), 150u);
    // In the first iris row 5.1 is the first measure and 0.2 the fourth, and the class is kept as
    // it stood.
    EXPECT_EQ(out[0], "5.1,0.2,Iris-setosa");
    EXPECT_EQ(run("combine --vectors '" + path("none.txt") + "' '" + sample("iris.data") + "' -o x.data"), 1);
    EXPECT_FALSE(fs::exists(path("x.data")));
}

TEST_F(PcaEditCommands, StandardizeIris) {
    ASSERT_EQ(run("standardize --format c45 '" + sample("iris.data") + "' -o max.data"), 0) << errors();
    const auto max = lines(read(path("max.data")));
    EXPECT_EQ(max[0], "0.64557,0.79545,0.2029,0.08,Iris-setosa");  // 5.1/7.9, 3.5/4.4, 1.4/6.9, 0.2/2.5
    ASSERT_EQ(run("standardize --method radius --k 2 --scope column --column 1 --format c45 '" +
                  sample("iris.data") + "' -o one.data"),
              0);
    const auto one = lines(read(path("one.data")));
    // Only column 1 may change; everything after its first comma must match the input.
    EXPECT_EQ(one[0].substr(one[0].find(',')), ",3.5,1.4,0.2,Iris-setosa");
    EXPECT_EQ(run("standardize --scope some '" + sample("iris.data") + "' -o x.data"), 2);
}

TEST_F(PcaEditCommands, ReplaceDeleteAndCopyPasteRoundTrips) {
    const std::string src = write("s.data", "a,b,x\nc,a,y\ne,f,x\n");
    // Only column 3 is searched, so an x anywhere else would stay.
    ASSERT_EQ(run("replace --what x --with z --column 3 --format c45 '" + src + "' -o r.data"), 0);
    EXPECT_EQ(read(path("r.data")), "a,b,z\r\nc,a,y\r\ne,f,z\r\n");
    // Rows are counted from 1, so --rows 2 removes c,a,y.
    ASSERT_EQ(run("delete --rows 2 --format c45 '" + src + "' -o d.data"), 0);
    EXPECT_EQ(read(path("d.data")), "a,b,x\r\ne,f,x\r\n");
    // delete with neither rows nor columns is a usage error.
    EXPECT_EQ(run("delete '" + src + "' -o d.data"), 2);

    std::string clip;
    ASSERT_EQ(run("copy --rows 1-2 '" + src + "'", &clip), 0);
    // Each copied cell is followed by a tab, including the last, and each row ends with CRLF.
    EXPECT_EQ(clip, "a\tb\tx\t\r\nc\ta\ty\t\r\n");
    // The pasted block arrives on the standard input from a second run through the pipe. --at 9
    // lies past the three rows, and the result shows the block appended at the end.
    ASSERT_EQ(run("paste --from - --at 9 --format c45 '" + src + "' -o p.data", nullptr,
                  "'" MORVEL_BATCH "' copy --rows 1-2 '" + src + "' | "),
              0)
        << errors();
    EXPECT_EQ(read(path("p.data")), "a,b,x\r\nc,a,y\r\ne,f,x\r\na,b,x\r\nc,a,y\r\n");

    // The reversed range 3-2 still copies columns 2 to 3 in order.
    ASSERT_EQ(run("copy --columns 3-2 '" + src + "'", &clip), 0);
    EXPECT_EQ(clip, "b\tx\t\r\na\ty\t\r\nf\tx\t\r\n");
    write("cols.txt", clip);
    // Pasting as columns at 1 puts the two copied columns before the first column.
    ASSERT_EQ(run("paste --from cols.txt --as columns --at 1 --format c45 '" + src + "' -o c.data"), 0);
    EXPECT_EQ(read(path("c.data")), "b,x,a,b,x\r\na,y,c,a,y\r\nf,x,e,f,x\r\n");
}
