// The check that a save reads back: a table of the cells the layouts cannot carry (each named before
// anything is written, the save refused unless forced), and random tables in every layout, where a save
// the check lets through reads back to the same cells and a save it stops would not.
#include <random>
#include <sstream>

#include "IoFixtures.h"
#include "core/Messages.h"
#include "io/ReadBackCheck.h"

namespace {

class ReadBack : public FileTest {};

// A layout as the document window sets it: a preset, or the format dialog's settings.
struct Layout {
    const char* name;
    FormatType preset;  // FormatType::User: the settings below
    mFormat format;
    unsigned char writeHeader = 0;
    LabelPosition labels = LabelPosition::None;
    FormatType type = FormatType::User;  // the settings' format type (the info line they write)
};

const Layout kKnn{"knn", FormatType::Knn, {}};
const Layout kFsm{"fsm", FormatType::Fsm, {}};
const Layout kC45{"c45", FormatType::C45, {}};
const Layout kCsv{"csv", FormatType::Csv, {}};
const Layout kArff{"arff", FormatType::Arff, {}};
const Layout kLayouts[] = {
    kKnn,
    kFsm,
    kC45,
    {"fsmWithHeader", FormatType::User, mFormat("#", "", "", " ", "", 1, 1, 0), 1, LabelPosition::After},
    {"userMarks", FormatType::User, mFormat("#", "<", ">", ";", "", 2, 1, 1), 1, LabelPosition::Before},
    {"userTabs", FormatType::User, mFormat("//", "", "", "\t", "%*", 1, 1, 0), 0, LabelPosition::After},
    {"userSemicolon", FormatType::User, mFormat("//", "", "", ";", "", 1, 1, 1), 0, LabelPosition::None},
    {"userTwoCharSeparator", FormatType::User, mFormat("//", "", "", "::", "", 1, 1, 1), 0,
     LabelPosition::None},
    {"knnLabels", FormatType::User, mFormat(), 1, LabelPosition::Before},
    {"noLineFeeds", FormatType::User, mFormat("//", "*", "$", " ", "%*", 3, 0, 0), 1, LabelPosition::None},
};

void apply(mApp& doc, const Layout& l) {
    if (l.preset != FormatType::User) {
        const NamedFormat& f = namedFormat(l.preset);
        doc.setFormat(f.format());
        doc.setOption(f.apply(doc.getOption(), false));
        return;
    }
    doc.setFormat(l.format);
    mOption o = doc.getOption();
    o.formatType = l.type;
    o.writeHeader = l.writeHeader;
    o.labelPos = l.labels;
    doc.setOption(o);
}

std::unique_ptr<mApp> document(const std::string& file, const Rows& rows, const Layout& layout) {
    auto doc = std::make_unique<mApp>(file);
    doc->setTable(makeTable(rows));
    apply(*doc, layout);
    return doc;
}

// A cell as the message shows it: a zero byte as "\0".
std::string shown(const std::string& cell) {
    std::string s;
    for (const char ch : cell) s += ch == '\0' ? std::string("\\0") : std::string(1, ch);
    return s;
}

struct Case {
    const char* name;
    Layout layout;
    Rows rows;
    // The problem named ("" when the table reads back): its 1-based row and column (0: none) and the
    // reason, UTF-8.
    int row = 0, col = 0;
    std::string reason;
    bool refused = true;  // false: written, with the problem as its warning
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ReadBackCases : public FileTest, public ::testing::WithParamInterface<Case> {};

const Rows kIris = {
    {"5.1", "3.5", "Iris-setosa"}, {"4.9", "3.0", "Iris-setosa"}, {"6.3", "2.5", "Iris-virginica"}};

}  // namespace

// Each case: the check names the cell; the save is refused with that message and writes nothing; the
// forced save writes a file that reads back otherwise (so the check told the truth), or, for a table that
// reads back, the save writes a file of the same cells.
TEST_P(ReadBackCases, CellsThatWillNotReadBackAreNamedBeforeWriting) {
    const Case& c = GetParam();
    const std::string file = path(c.layout.preset == FormatType::Csv    ? "out.csv"
                                  : c.layout.preset == FormatType::Arff ? "out.arff"
                                                                        : "out.data");
    auto doc = document(file, c.rows, c.layout);
    if (c.reason.empty()) {
        doc->save(file);
        EXPECT_EQ(cellsOf(*load(file)->getTable()), c.rows) << readBytes(file);
        return;
    }
    const std::string where =
        c.row == 0   ? "Plik w tym układzie"
        : c.col == 0 ? "Wiersz " + std::to_string(c.row)
                     : "Komórka w wierszu " + std::to_string(c.row) + ", kolumnie " + std::to_string(c.col) +
                           " (\"" + shown(c.rows[std::size_t(c.row - 1)][std::size_t(c.col - 1)]) + "\")";
    const std::string expected = W(where + " nie odczyta się tak samo: " + c.reason);
    if (!c.refused) {
        doc->save(file);
        EXPECT_EQ(doc->saveWarnings(), std::vector<std::string>{expected});
        EXPECT_NE(cellsOf(*load(file)->getTable()), c.rows) << readBytes(file);
        return;
    }
    try {
        doc->save(file);
        FAIL() << "saved without a word:\n" << readBytes(file);
    } catch (const SaveRefused& e) {
        EXPECT_EQ(e.text(), expected);
    }
    EXPECT_TRUE(entries().empty());
    doc->save(file, true);
    EXPECT_EQ(doc->saveWarnings().size(), 1u);
    try {
        EXPECT_NE(cellsOf(*load(file)->getTable()), c.rows) << readBytes(file);
    } catch (const std::exception&) {
        EXPECT_NE(c.reason.find("zerowy"), std::string::npos);  // refused by the reader, as told
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reproducers, ReadBackCases,
    ::testing::Values(
        // A KNN file's "#N/A" saved as C4.5: its line is a comment, one row less.
        Case{"CommentMarkInAC45Cell",
             kC45,
             {{"1", "a"}, {"#N/A", "b"}, {"3", "c"}},
             2,
             1,
             "czytnik pominie ten wiersz albo skończy na nim dane: zawiera znacznik \"#\""},
        // "first,http://a,1" after its first column was deleted: "//" starts a comment.
        Case{"UrlAfterDeletingAColumn",
             kC45,
             {{"x", "1"}, {"http://a", "1"}},
             2,
             1,
             "czytnik pominie ten wiersz albo skończy na nim dane: zawiera znacznik \"//\""},
        Case{"SeparatorInACell", kKnn, {{"1", "a b"}, {"2", "c"}}, 1, 2, "zawiera separator \" \""},
        Case{"SeparatorInALaterRow", kC45, {{"1", "a"}, {"2", "b,c"}}, 2, 2, "zawiera separator \",\""},
        Case{"EmptyCellKnn", kKnn, {{"1", "a"}, {"", "b"}}, 2, 1, "jest pusta"},
        Case{"EmptyCellC45", kC45, {{"1", "a"}, {"2", ""}}, 2, 2, "jest pusta"},
        // "%*" ends a file without a header: every later row would be lost.
        Case{"EndMarkEndsTheData",
             kC45,
             {{"1", "a"}, {"%*", "b"}, {"3", "c"}},
             2,
             1,
             "czytnik pominie ten wiersz albo skończy na nim dane: zawiera znacznik \"%*\""},
        Case{"EndMarkPastEightTenthsOfAKnnFile",
             kKnn,
             {{"1", "a"}, {"2", "a"}, {"3", "a"}, {"4", "a"}, {"5", "%*"}, {"6", "a"}},
             5,
             2,
             "zawiera znacznik końca danych, na którym czytanie się kończy: \"%*\""},
        Case{"LabelWordCutsItsRow",
             kC45,
             {{"1", "a"}, {"2", "xEtykieta"}},
             2,
             2,
             "zawiera słowo \"Etykieta\", na którym czytnik ucina wiersz"},
        Case{"StopMarkInAKnnCell", kKnn, {{"1", "2"}, {"a$b", "3"}}, 2, 1, "zawiera znacznik \"$\""},
        Case{"BadIsSkippedByTheMarkReader",
             kKnn,
             {{"1", "BAD"}, {"2", "c"}},
             1,
             2,
             "tekst \"BAD\" czytnik pomija"},
        // More blanks than commas in the first row: the reader takes the blank for the separator. The file is
        // right for C4.5, so it is written, with the warning.
        Case{"BlanksOutnumberTheSeparator",
             kC45,
             {{"a b c", "d"}, {"e", "f"}},
             1,
             1,
             "w pierwszym wierszu czytnik uzna za separator \" \", a nie \",\"",
             false},
        Case{"LeadingBlankInAKnnCell", kKnn, {{"1", " a"}, {"2", "b"}}, 1, 2, "zawiera separator \" \""},
        // "KNN" and three numbers: the class column, the rows and the columns of an info line.
        Case{"FirstRowTakenForAnInfoLine",
             kC45,
             {{"KNN", "5", "7", "9"}, {"a", "1", "2", "3"}},
             1,
             1,
             "pierwszy wiersz zostanie odczytany jako wiersz informacyjny (zawiera \"KNN\", \"FSM\" albo "
             "\"INF\")"},
        Case{"StartMarkOfAHeaderlessFile", kC45, {{"*x", "1"}, {"y", "2"}}, 1, 1, "zawiera znacznik \"*\""},
        // The KNN reader passes over a line with "//" in its first 11 characters.
        Case{"CommentEarlyInAKnnLine",
             kKnn,
             {{"1", "a"}, {"2", "c//d"}},
             2,
             2,
             "czytnik pominie ten wiersz albo skończy na nim dane: zawiera znacznik \"//\""},
        Case{"LineEndInACell", kKnn, {{"1", "a\nb"}, {"2", "c"}}, 1, 2, "zawiera znak końca wiersza"},
        Case{"ZeroByteInALaterCell", kKnn, {{"1", "a"}, {"2", "a"}, {"3", std::string("c\0d", 3)}}, 3, 2,
             "zawiera bajt zerowy, a pliku z nim czytnik nie przyjmie"},
        Case{"ZeroByteInACsvCell", kCsv, {{"1", "a"}, {"2", std::string("b\0", 2)}}, 2, 2,
             "zawiera bajt zerowy, a pliku z nim czytnik nie przyjmie"},
        Case{"ZeroByteInAnArffCell", kArff, {{"1", std::string("\0a", 2)}, {"2", "b"}}, 1, 2,
             "zawiera bajt zerowy, a pliku z nim czytnik nie przyjmie"},
        Case{"ZeroByteInTheFirstRow", kC45, {{std::string("\0", 1), "a"}, {"2", "b"}}, 1, 1,
             "zawiera bajt zerowy, a pliku z nim czytnik nie przyjmie"},
        Case{"IrisReadsBackInC45", kC45, kIris, 0, 0, ""}, Case{"IrisReadsBackInKnn", kKnn, kIris, 0, 0, ""},
        Case{"IrisReadsBackInFsm", kFsm, kIris, 0, 0, ""},
        Case{"CommentMarksLateInAKnnLineAreHarmless", kKnn, {{"1", "a#b"}, {"2345678901", "c//d"}}, 0, 0, ""},
        Case{"EndMarkEarlyInAKnnFileIsHarmless",
             kKnn,
             {{"1", "%*"}, {"2", "a"}, {"3", "a"}, {"4", "a"}, {"5", "a"}, {"6", "a"}},
             0,
             0,
             ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Random tables of troublesome texts in every layout: a save the check lets through without a word reads
// back to the same cells; a save it stops (or lets through with a warning), forced, reads back otherwise.
// Both happen often.
TEST_F(ReadBack, RandomTablesReadBackExactlyWhenTheCheckLetsThemThrough) {
    const std::vector<std::string> pieces = {"a",   "b",        "1",   "2.5", " ", ",",   ";", "\t",
                                             ":",   "#",        "//",  "%*",  "*", "$",   "<", ">",
                                             "BAD", "Etykieta", "KNN", "INF", "?", "x y", "-", "'"};
    std::mt19937 random(20240613);
    auto text = [&] {
        std::string t;
        for (int n = int(random() % 3); n >= 0; --n) t += pieces[random() % pieces.size()];
        return random() % 4 == 0 ? std::string("v") + std::to_string(random() % 5) : t;
    };
    int passed = 0, stopped = 0;
    const std::string file = path("r.data");
    for (int round = 0; round < 60; ++round) {
        const int rows = 1 + int(random() % 12), cols = 1 + int(random() % 4);
        Rows cells(std::size_t(rows), std::vector<std::string>{std::size_t(cols), std::string()});
        for (auto& row : cells)
            for (auto& cell : row)
                cell = random() % 3 == 0 ? text() : std::string(1, char('a' + random() % 6));
        // Besides the fixed layouts, one drawn from the settings the format dialog allows.
        auto pick = [&](std::initializer_list<const char*> from) {
            return std::string(from.begin()[random() % from.size()]);
        };
        const Layout drawn{
            "drawn",
            FormatType::User,
            mFormat(pick({"//", "#", "", "%", "x"}), pick({"", "", "*", "<", "[["}),
                    pick({"", "", "$", ">", "]]", "Etykieta"}),
                    pick({" ", ",", ";", "\t", "::", "ab", "#", "$"}), pick({"%*", "", "END"}),
                    int(random() % 4), (unsigned char)(random() % 5 != 0), (unsigned char)(random() % 2)),
            (unsigned char)(random() % 2),
            LabelPosition(random() % 3),
            FormatType(random() % 4)};
        std::vector<Layout> layouts(std::begin(kLayouts), std::end(kLayouts));
        layouts.push_back(drawn);
        for (const Layout& layout : layouts) {
            auto doc = document(file, cells, layout);
            std::ostringstream what;
            what << layout.name << " type " << int(layout.type) << " header " << int(layout.writeHeader)
                 << " labels " << int(layout.labels) << " format";
            for (const mString& t : layout.format.toTexts()) what << " [" << t.view() << "]";
            what << ":";
            for (const auto& row : cells) {
                what << "\n";
                for (const auto& cell : row) what << "[" << cell << "]";
            }
            try {
                doc->save(file);
                if (!doc->saveWarnings().empty()) throw SaveRefused(doc->saveWarnings().front());  // told
                ++passed;
                ASSERT_EQ(cellsOf(*load(file)->getTable()), cells) << what.str() << "\nwritten:\n"
                                                                   << readBytes(file);
            } catch (const SaveRefused& e) {
                ++stopped;
                doc->save(file, true);
                std::unique_ptr<mApp> back;
                try {
                    back = load(file);
                } catch (const TextMessage&) {
                    continue;  // a file that does not read at all reads back otherwise
                }
                ASSERT_NE(cellsOf(*back->getTable()), cells) << "stopped without cause: " << e.text() << "\n"
                                                             << what.str() << "\nwritten:\n"
                                                             << readBytes(file);
            }
        }
    }
    EXPECT_GT(passed, 120);
    EXPECT_GT(stopped, 120);
}
