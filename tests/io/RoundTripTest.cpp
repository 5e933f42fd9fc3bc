// Every file the writer produces reads back to the same cells: the sample data in each layout, and a
// generated grid of the writer's settings.
#include <sstream>

#include "IoFixtures.h"

namespace {

// Adds nothing to FileTest; the tests below run under their own suite name with FileTest's setup.
class RoundTrip : public FileTest {};

// Sample files in MORVEL_DATA_DIR, in several layouts by extension; each one must load to a
// non-empty table (asserted in the first test) before it is rewritten.
const char* const kSamples[] = {"iris.d",
                                "iris.t",
                                "iris.data",
                                "weather_nominal.d",
                                "weather_nominal.data",
                                "breast-cancer.d",
                                "breast-cancer.data",
                                "contact-lenses.t"};

// One layout a document is saved in. When preset is not FormatType::User, applyLayout ignores
// format, writeHeader and labelPos and takes everything from namedFormat(preset).
struct Layout {
    const char* name;
    FormatType preset;  // FormatType::User: the format below
    // Passed to NamedFormat::apply, and it also picks ".test" rather than ".data" for the written
    // file's name.
    bool isTest;
    mFormat format;
    unsigned char writeHeader;
    LabelPosition labelPos;
};

// The knn entry must stay first: KnnSampleIsWrittenBackByteForByte takes it as kLayouts[0]. fsm
// and fsmTest differ only in isTest and labels.
const Layout kLayouts[] = {
    {"knn", FormatType::Knn, false, {}, 1, LabelPosition::None},
    {"fsm", FormatType::Fsm, false, {}, 0, LabelPosition::After},
    {"fsmTest", FormatType::Fsm, true, {}, 0, LabelPosition::None},
    {"c45", FormatType::C45, false, {}, 0, LabelPosition::None},
    {"userMarks", FormatType::User, false, mFormat("#", "<", ">", ";", "", 2, 1, 1), 1,
     LabelPosition::Before},
    {"userTabs", FormatType::User, false, mFormat("//", "", "", "\t", "%*", 1, 1, 0), 0,
     LabelPosition::After},
};

// Preset layouts copy the named format and let NamedFormat::apply adjust the document's current
// options for a training or test file; the early return keeps the user fields out of that path.
void applyLayout(mApp& doc, const Layout& l) {
    if (l.preset != FormatType::User) {
        const NamedFormat& f = namedFormat(l.preset);
        doc.setFormat(f.format());
        doc.setOption(f.apply(doc.getOption(), l.isTest));
        return;
    }
    doc.setFormat(l.format);
    // Starting from the document's own options keeps the fields a layout does not set, so only the
    // type, header and label position change.
    mOption o = doc.getOption();
    o.formatType = FormatType::User;
    o.writeHeader = l.writeHeader;
    o.labelPos = l.labelPos;
    doc.setOption(o);
}

}  // namespace

// Each sample is loaded once for the reference cells, then loaded again for each layout, so no
// layout's settings carry over into the next save.
TEST_F(RoundTrip, SampleFilesReadBackInEveryLayout) {
    for (const char* sample : kSamples) {
        const std::string source = std::string(MORVEL_DATA_DIR) + "/" + sample;
        const Rows original = cellsOf(*load(source)->getTable());
        ASSERT_FALSE(original.empty()) << sample;
        for (const Layout& layout : kLayouts) {
            auto doc = load(source);
            applyLayout(*doc, layout);
            // The extension matters: a C4.5 training file (".data") gets a ".names" file beside
            // it, while a ".test" name gets none.
            const std::string out = path(std::string(layout.name) + (layout.isTest ? ".test" : ".data"));
            doc->save(out);
            EXPECT_EQ(cellsOf(*load(out)->getTable()), original) << sample << " as " << layout.name;
        }
    }
}

// Only the knn layout is expected to reproduce the source byte for byte; both samples, ".d" and
// ".t", are saved over the same "copy.d".
TEST_F(RoundTrip, KnnSampleIsWrittenBackByteForByte) {
    for (const char* sample : {"iris.d", "breast-cancer.t"}) {
        const std::string source = std::string(MORVEL_DATA_DIR) + "/" + sample;
        auto doc = load(source);
        applyLayout(*doc, kLayouts[0]);
        doc->save(path("copy.d"));
        EXPECT_EQ(readBytes(path("copy.d")), readBytes(source)) << sample;
    }
}

// The settings grid: separator, header (off, or on with 1 to 3 lines in turn), comment, end mark, labels,
// line ends, and the format type with the marks its files can carry.
struct Settings {
    FormatType type;
    std::string start, stop, separator, comment, endMark;
    int headerLines;  // 0: header off
    // 0, 1 or 2, cast to LabelPosition when the options are set.
    int labelPos;
    // Selects unixFormat in the mFormat, which chooses LF rather than CRLF line ends.
    bool unix;

    // Goes into the failure message together with the written bytes, so a failing combination can
    // be rebuilt by hand.
    std::string describe() const {
        std::ostringstream s;
        s << "type " << int(type) << " marks '" << start << stop << "' sep '" << separator << "' comment '"
          << comment << "' end '" << endMark << "' header " << headerLines << " labels " << labelPos
          << " unix " << unix;
        return s.str();
    }
};

// Produces every combination the loops allow, minus the skips. Count: User without marks 4
// separators × 2 header × 3 labels × 8 = 192, User "*$" 192, User "<>" 96 (header on only), Knn 48
// (space only), Fsm 32 (space only, no labels 1), C45 twice 192, which gives 944 in all.
std::vector<Settings> settingsGrid() {
    struct TypeMarks {
        FormatType type;
        const char* start;
        const char* stop;
        bool needsHeader;
    };
    // The "<" ">" marks are only tried with the header on (needsHeader), and Knn and Fsm only with
    // a space separator.
    const TypeMarks kinds[] = {{FormatType::User, "", "", false},  {FormatType::User, "*", "$", false},
                               {FormatType::User, "<", ">", true}, {FormatType::Knn, "*", "$", false},
                               {FormatType::Fsm, "", "", false},   {FormatType::C45, "", "", false},
                               {FormatType::C45, "*", "$", false}};
    std::vector<Settings> grid;
    for (const TypeMarks& k : kinds)
        for (const char* sep : {" ", ",", ";", "\t"}) {
            if ((k.type == FormatType::Knn || k.type == FormatType::Fsm) && std::string(sep) != " ") continue;
            for (bool headerOn : {false, true}) {
                if (k.needsHeader && !headerOn) continue;
                for (int labels = 0; labels <= 2; ++labels) {
                    if (k.type == FormatType::Fsm && labels == 1) continue;
                    // The header line count cycles on the grid's size at push time and not per
                    // combination. The first header-on entry is at index 24, so it gets 1 line,
                    // the next 2, then 3, and so on.
                    for (const char* comment : {"//", "#"})
                        for (const char* end : {"%*", ""})
                            for (bool unix : {false, true})
                                // 1 to 3 header lines, taken in turn
                                grid.push_back({k.type, k.start, k.stop, sep, comment, end,
                                                headerOn ? int(grid.size() % 3) + 1 : 0, labels, unix});
                }
            }
        }
    return grid;
}

TEST_F(RoundTrip, EveryWrittenSettingReadsBackToTheSameCells) {
    // Mixes numbers, words, a negative value, a dotted word and a repeated class "k", so the
    // reader must tell them apart after writing.
    const Rows cells = {{"a1", "2.5", "x_y", "k"}, {"-3", "b.c", "7", "m"}, {"a1", "0", "zz", "k"}};
    const std::string file = path("w.txt");
    int checked = 0;
    for (const Settings& s : settingsGrid()) {
        // A fresh document for each setting, all saved over the same file.
        mApp doc(file);
        doc.setTable(makeTable(cells));
        // Arguments in order: comment, start, stop, separator, end mark, header lines, line end,
        // unix. Header lines are passed as at least 1 even with the header off, because
        // writeHeader below is what turns the header off.
        doc.setFormat(mFormat(s.comment, s.start, s.stop, s.separator, s.endMark, std::max(s.headerLines, 1),
                              1, s.unix ? 1 : 0));
        mOption o = doc.getOption();
        o.formatType = s.type;
        o.writeHeader = s.headerLines > 0;
        o.labelPos = LabelPosition(s.labelPos);
        doc.setOption(o);
        doc.save(file);
        auto back = load(file);
        // Stops at the first failing setting, printing its description and the file exactly as
        // written.
        ASSERT_EQ(cellsOf(*back->getTable()), cells) << s.describe() << "\n" << readBytes(file);
        ++checked;
    }
    // With 944 settings in the grid, this also catches the skip rules removing far more
    // combinations than intended.
    EXPECT_GT(checked, 500);
}
