// The encoding file: writing an Encoding as its lines and reading it back, every part checked.
#include "dataset/EncodingFile.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <set>

#include "core/TextMessage.h"
#include "dataset/EncodingLines.h"
#include "dataset/EncodingMessages.h"
#include "io/FileBatch.h"

namespace {

// readVersion requires this key on the first line, with the version number as its only field.
constexpr std::string_view kMagic = "morvel-encoding";

std::string number(long long n) {
    return std::to_string(n);
}

// The fields each value line carries after its text, for the encoding's kind.
std::size_t valueFields(const Encoding& e) {
    // The count includes the value's own text. Numbering and random modes add one field, vectors
    // and matrix add one per class (3 classes give 4 fields), and binary adds none.
    const std::size_t classes = e.classes.size();
    if (e.isType1(Type1Mode::ColumnNumbering) || e.isType1(Type1Mode::GlobalNumbering) ||
        e.isType1(Type1Mode::Random))
        return 2;
    if (e.isType2(Type2Procedure::Vectors) || e.isType2(Type2Procedure::Matrix)) return 1 + classes;
    return 1;
}

bool hasTables(const Encoding& e) {
    // Global numbering is left out because readTables handles its single table first. The direct
    // procedure keeps no tables, since each file's own counts are used.
    return e.isType1(Type1Mode::ColumnNumbering) || e.isType1(Type1Mode::Binary) ||
           e.isType1(Type1Mode::Random) || e.isType2(Type2Procedure::Vectors) ||
           e.isType2(Type2Procedure::Matrix);
}

void writeSettings(LineWriter& w, const Encoding& e) {
    if (e.kind == EncodingKind::Type1) {
        w.line("kind", {"type1"});
        // Mode and procedure are written as the enum's integer; reading accepts 0 to 4 and 0 to 2.
        w.line("mode", {number(int(e.transform.mode))});
        w.line("start", {number(e.transform.start)});
    } else if (e.kind == EncodingKind::Type2) {
        w.line("kind", {"type2"});
        w.line("procedure", {number(int(e.transform.procedure))});
        w.line("way", {e.transform.firstWay ? "first" : "second"});
    } else {
        const StandardizeSettings& s = e.standardize;
        w.line("kind", {"standardize"});
        w.line("method", {s.method == StandardizeMethod::DivideByMax ? "max" : "radius"});
        w.line("k", {realText(s.k)});
        w.line("scope", {s.scope == StandardizeScope::All          ? "all"
                         : s.scope == StandardizeScope::Continuous ? "continuous"
                                                                   : "column"});
        w.line("scope-column", {number(s.columnNumber)});
    }
    // The reader turns the word's position in its list into the policy, so that list must follow
    // the enum's order.
    w.line("unseen", {unseenWord(e.unseen)});
}

void writeLayout(LineWriter& w, const Encoding& e) {
    w.line("columns", {number(e.columns)});
    // Written 1-based, so "none" (-1) becomes 0; readLayout subtracts 1 again.
    w.line("class-column", {number(e.classColumn + 1)});
    w.line("missing", {e.missingMark});
    std::vector<std::string> flags;
    if (e.continuous)
        for (unsigned char f : *e.continuous) flags.push_back(f == 1 ? "1" : "0");
    else
        flags.push_back("none");
    w.line("continuous", flags);
}

void writeClasses(LineWriter& w, const Encoding& e) {
    w.line("classes", {number(long(e.classes.size()))});
    // Only the matrix procedure writes each class's row count, which readTable checks against the
    // column sums.
    const bool counted = e.isType2(Type2Procedure::Matrix);
    for (std::size_t k = 0; k < e.classes.size(); ++k) {
        if (counted)
            w.line("class", {number(long(k) + 1), e.classes[k], number(e.classCounts.at(k))});
        else
            w.line("class", {number(long(k) + 1), e.classes[k]});
    }
    if (e.isType2(Type2Procedure::Vectors)) w.line("numbered-classes", {e.numberedClasses ? "yes" : "no"});
}

void writeTable(LineWriter& w, const Encoding& e, const EncodedColumn& t) {
    // Column -1 is labelled global; others are 1-based, followed by the number of value lines.
    w.line("table",
           {t.column < 0 ? std::string("global") : number(t.column + 1), number(long(t.values.size()))});
    const std::size_t classes = e.classes.size();
    for (std::size_t s = 0; s < t.values.size(); ++s) {
        std::vector<std::string> fields{t.values[s]};
        if (!t.codes.empty()) fields.push_back(number(t.codes[s]));
        if (e.isType1(Type1Mode::Random)) fields.push_back(t.texts[s]);
        if (e.isType2(Type2Procedure::Vectors))
            for (std::size_t k = 0; k < classes; ++k) fields.push_back(t.texts[s * classes + k]);
        if (e.isType2(Type2Procedure::Matrix))
            for (std::size_t k = 0; k < classes; ++k) fields.push_back(number(t.counts[s * classes + k]));
        w.line("value", fields);
    }
}

void writeFigures(LineWriter& w, const Encoding& e) {
    w.line("figures", {number(long(e.figures.size()))});
    for (const StandardizeFigure& f : e.figures) {
        const std::string column = number(f.column + 1);
        const ColumnScale& s = f.scale;
        // Each kind gives a different field count (4, 5 or 2 with the key), which readFigures
        // checks.
        if (s.kind == ColumnScale::Kind::Max)
            w.line("figure", {column, "max", realText(s.max)});
        else if (s.kind == ColumnScale::Kind::Radius)
            w.line("figure", {column, "radius", realText(s.lower), realText(s.upper)});
        else
            w.line("figure", {column, "unchanged"});
    }
}

}  // namespace

void writeHead(LineWriter& w, const Encoding& e) {
    writeSettings(w, e);
    writeLayout(w, e);
}

std::string encodingText(const Encoding& e) {
    LineWriter w;
    w.comment("Kodowanie programu Morvel: morvel-batch apply KODOWANIE PLIK -o WYNIK");
    w.comment("Opis wierszy: pomoc programu, strona batch.html (format plikow .menc)");
    // The version is compared as text when read, so only this exact number loads.
    w.line(kMagic, {number(kEncodingVersion)});
    writeHead(w, e);
    if (e.kind == EncodingKind::Standardize) {
        writeFigures(w, e);
    } else {
        writeClasses(w, e);
        // Tables are written in stored order, but readTables expects them in column order, one per
        // converted column, so tables must be kept sorted by column.
        for (const EncodedColumn& t : e.tables) writeTable(w, e, t);
    }
    w.line("end");
    return w.take();
}

namespace {

void readSettings(LineCursor& in, Encoding& e) {
    in.expect("kind", 1);
    const int kind = in.word(0, {"type1", "type2", "standardize"});
    // The word's index is cast to the kind, so the list order matches EncodingKind.
    e.kind = EncodingKind(kind);
    if (e.kind == EncodingKind::Type1) {
        in.expect("mode", 1);
        const int mode = in.integer(0, 0, 4);
        in.expect("start", 1);
        e.transform = TransformSettings::type1(Type1Mode(mode), in.integer(0, INT_MIN, INT_MAX));
    } else if (e.kind == EncodingKind::Type2) {
        in.expect("procedure", 1);
        const int procedure = in.integer(0, 0, 2);
        in.expect("way", 1);
        // Index 0, "first", means firstWay is true.
        e.transform =
            TransformSettings::type2(Type2Procedure(procedure), in.word(0, {"first", "second"}) == 0);
    } else {
        StandardizeSettings& s = e.standardize;
        in.expect("method", 1);
        s.method = StandardizeMethod(in.word(0, {"max", "radius"}));
        in.expect("k", 1);
        s.k = in.real(0);
        in.expect("scope", 1);
        s.scope = StandardizeScope(in.word(0, {"all", "column", "continuous"}));
        in.expect("scope-column", 1);
        s.columnNumber = in.integer(0, INT_MIN, INT_MAX);
    }
    in.expect("unseen", 1);
    e.unseen = UnseenPolicy(in.word(0, {"part", "missing", "error"}));
}

void readLayout(LineCursor& in, Encoding& e) {
    in.expect("columns", 1);
    e.columns = in.integer(0, 1, INT_MAX);
    in.expect("class-column", 1);
    // The range 0 to columns turns into -1 (none) up to the last column.
    e.classColumn = in.integer(0, 0, e.columns) - 1;
    in.expect("missing", 1);
    e.missingMark = in.field(0);
    // The flags line is read by hand because its field count varies: either the single word none,
    // or exactly one 0 or 1 per column.
    if (!in.next()) in.failFile(txt::kEncodingTruncated);
    if (in.key() != "continuous")
        in.fail(txt::kEncodingExpected + std::string("continuous") + txt::kEncodingQuote);
    if (in.fieldCount() == 1 && in.field(0) == "none") return;
    if (in.fieldCount() != std::size_t(e.columns)) in.fail(txt::kEncodingFlagsCount);
    Flags flags;
    for (std::size_t c = 0; c < in.fieldCount(); ++c) flags.push_back((unsigned char)(in.integer(c, 0, 1)));
    e.continuous = std::move(flags);
}

}  // namespace

void readHead(LineCursor& in, Encoding& e) {
    readSettings(in, e);
    readLayout(in, e);
}

namespace {

class EncodingReader {
  public:
    EncodingReader(std::string_view text, const std::string& fileName) : in_(text, fileName) {}

    Encoding read() {
        readVersion();
        readHead(in_, e_);
        if (e_.kind == EncodingKind::Standardize) {
            readFigures();
        } else {
            readClasses();
            readTables();
        }
        // The end line takes no fields, and anything after it fails, so the text must stop there.
        in_.expect("end", 0);
        if (in_.next()) in_.fail(txt::kEncodingUnknownKey + in_.key() + txt::kEncodingQuote);
        return std::move(e_);
    }

  private:
    void readVersion() {
        // Any other first line is reported as not an encoding file, before its version is looked
        // at.
        if (!in_.next() || in_.key() != kMagic || in_.fieldCount() != 1) in_.failFile(txt::kEncodingNotOne);
        const std::string& v = in_.field(0);
        if (v != number(kEncodingVersion))
            in_.failFile(txt::kEncodingVersion + v + txt::kEncodingVersionTail + number(kEncodingVersion));
    }

    void readClasses() {
        in_.expect("classes", 1);
        const int classes = in_.integer(0, 0, INT_MAX);
        const bool counted = e_.isType2(Type2Procedure::Matrix);
        std::set<std::string> labels;
        for (int k = 0; k < classes; ++k) {
            in_.expect("class", counted ? 3 : 2);
            // Classes must be numbered 1, 2, ... in order, with distinct labels and counts that
            // are not negative.
            if (in_.field(0) != number(k + 1)) in_.fail(txt::kEncodingClassNumber + in_.field(0));
            if (!labels.insert(in_.field(1)).second) in_.fail(txt::kEncodingTwice + std::string("klasy"));
            e_.classes.push_back(in_.field(1));
            if (counted) e_.classCounts.push_back(in_.integer(2, 0, INT_MAX));
        }
        if (e_.isType2(Type2Procedure::Vectors)) {
            in_.expect("numbered-classes", 1);
            e_.numberedClasses = in_.word(0, {"yes", "no"}) == 0;
        }
    }

    void readTables() {
        // Global numbering reads one table labelled global; the other table kinds read one per
        // converted column, in column order.
        if (e_.isType1(Type1Mode::GlobalNumbering)) return readTable(-1);
        if (!hasTables(e_)) return;
        for (int c = 0; c < e_.columns; ++c)
            if (e_.converted(c)) readTable(c);
    }

    void readTable(int column) {
        if (!in_.next()) in_.failFile(txt::kEncodingTruncated);
        const std::string where = column < 0 ? std::string("global") : number(column + 1);
        if (in_.key() != "table" || in_.fieldCount() != 2) in_.fail(txt::kEncodingMissingTable + where);
        // The header must name the expected column. For example, if column 3 is expected and "4"
        // is found, an order error is raised, and a missing table is reported the same way.
        if (in_.field(0) != where) in_.fail(txt::kEncodingColumnOrder + in_.field(0));
        const int values = in_.integer(1, 0, INT_MAX);
        EncodedColumn t;
        t.column = column;
        const std::size_t classes = e_.classes.size();
        std::vector<long long> sums(classes, 0);
        std::set<std::string> seen;
        for (int s = 0; s < values; ++s) {
            in_.expect("value", valueFields(e_));
            // A value listed twice in one table fails.
            if (!seen.insert(in_.field(0)).second) in_.fail(txt::kEncodingTwice + where);
            t.values.push_back(in_.field(0));
            if (e_.isType1(Type1Mode::ColumnNumbering) || e_.isType1(Type1Mode::GlobalNumbering))
                t.codes.push_back(in_.integer(1, INT_MIN, INT_MAX));
            // real only checks that the field parses as a number; the text is kept exactly as
            // written, so writing it back gives the same bytes. Vector probabilities are handled
            // the same way.
            if (e_.isType1(Type1Mode::Random)) in_.real(1), t.texts.push_back(in_.field(1));
            for (std::size_t k = 0; k < classes && e_.isType2(Type2Procedure::Vectors); ++k)
                in_.real(1 + k), t.texts.push_back(in_.field(1 + k));
            for (std::size_t k = 0; k < classes && e_.isType2(Type2Procedure::Matrix); ++k) {
                t.counts.push_back(in_.integer(1 + k, 0, INT_MAX));
                sums[k] += t.counts.back();
            }
        }
        // Each class's counts summed over all values must equal its row count. For example, a
        // class with 5 rows and values a:3, b:2 sums to 5 and passes.
        if (e_.isType2(Type2Procedure::Matrix))
            for (std::size_t k = 0; k < classes; ++k)
                if (sums[k] != e_.classCounts[k]) in_.fail(txt::kEncodingClassSums + where);
        e_.tables.push_back(std::move(t));
    }

    void readFigures() {
        in_.expect("figures", 1);
        // There can be at most one figure per column, with columns 1-based and strictly
        // increasing.
        const int figures = in_.integer(0, 0, e_.columns);
        int last = -1;
        for (int i = 0; i < figures; ++i) {
            if (!in_.next()) in_.failFile(txt::kEncodingTruncated);
            if (in_.key() != "figure" || in_.fieldCount() < 2)
                in_.fail(txt::kEncodingExpected + std::string("figure") + txt::kEncodingQuote);
            StandardizeFigure f;
            f.column = in_.integer(0, 1, e_.columns) - 1;
            if (f.column <= last) in_.fail(txt::kEncodingColumnOrder + in_.field(0));
            last = f.column;
            ColumnScale& s = f.scale;
            s.kind = ColumnScale::Kind(in_.word(1, {"unchanged", "max", "radius"}));
            // The field count is checked only after the kind word is known.
            in_.expectFields(s.kind == ColumnScale::Kind::Unchanged ? 2
                             : s.kind == ColumnScale::Kind::Max     ? 3
                                                                    : 4);
            if (s.kind == ColumnScale::Kind::Max) s.max = in_.real(2);
            if (s.kind == ColumnScale::Kind::Radius) s.lower = in_.real(2), s.upper = in_.real(3);
            e_.figures.push_back(f);
        }
    }

    LineCursor in_;
    Encoding e_;
};

}  // namespace

Encoding parseEncoding(std::string_view text, const std::string& fileName) {
    return EncodingReader(text, fileName).read();
}

Encoding loadEncoding(const std::string& fileName) {
    return parseEncoding(readEncodingText(fileName), fileName);
}

void stageEncoding(FileBatch& batch, const std::string& fileName, const Encoding& e) {
    // Only stages the text; the caller's commit writes it.
    batch.add(fileName).write(encodingText(e));
}

void saveEncoding(const std::string& fileName, const Encoding& e) {
    FileBatch batch;
    stageEncoding(batch, fileName, e);
    // The file is written only here, once the whole text has been staged.
    batch.commit();
}
