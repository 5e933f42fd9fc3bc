// Files of real numbers keep them as numbers from reading to writing: the columns read as numbers stay so
// through a save in every layout (nothing on the way asks for their texts), and every file written reads
// back to the same cells; a file written in the layout it was read from is the same bytes.
#include <cstdio>
#include <random>

#include "IoFixtures.h"

namespace {

// rows x 5 numbers of five significant digits (a few cells no numbers), a class 1 .. 3 last.
std::string realFile(int rows, const std::string& separator) {
    std::mt19937 draw(5);
    std::normal_distribution<double> normal(0.0, 3.0);
    std::string out;
    char text[32];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 5; ++c) {
            std::snprintf(text, sizeof text, "%.5g", normal(draw));
            out += (r * 5 + c) % 97 == 4 ? "?" : text;
            out += separator;
        }
        out += std::to_string(1 + r % 3) + "\r\n";
    }
    return out;
}

std::size_t numericColumns(const mDane& t) {
    std::size_t n = 0;
    for (int c = 0; c < t.cols(); ++c) n += t.column(c).numeric();
    return n;
}

class NumberFiles : public FileTest {};

TEST_F(NumberFiles, StayNumbersThroughEverySave) {
    const std::string generic = realFile(5000, ","), csv = realFile(5000, ",");
    writeBytes(path("real.data"), generic);
    writeBytes(path("real.csv"), csv);
    for (const char* name : {"real.data", "real.csv"}) {
        auto doc = load(path(name));
        const mDane& t = *doc->getTable();
        ASSERT_EQ(t.rows(), 5000) << name;
        EXPECT_EQ(numericColumns(t), 5u) << name;  // the class column repeats: a dictionary
        const Rows cells = cellsOf(*doc);
        doc->save(path(std::string("again-") + name));
        EXPECT_EQ(readBytes(path(std::string("again-") + name)), readBytes(path(name))) << name;
        for (const FormatType type : {FormatType::Knn, FormatType::Fsm, FormatType::C45, FormatType::Csv,
                                      FormatType::Arff, FormatType::User}) {
            auto other = load(path(name));
            other->setFormat(namedFormat(type).format());
            other->setOption(namedFormat(type).apply(other->getOption(), false));
            const std::string out = path("out" + std::to_string(int(type)) +
                                         (type == FormatType::Csv    ? ".csv"
                                          : type == FormatType::Arff ? ".arff"
                                                                     : ".data"));
            other->save(out);
            EXPECT_EQ(numericColumns(*other->getTable()), 5u) << name << " type " << int(type);
            EXPECT_EQ(cellsOf(*load(out)), cells) << name << " " << int(type);
        }
    }
}

}  // namespace
