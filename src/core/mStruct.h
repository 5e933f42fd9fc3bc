#pragma once
// The settings that travel with a table: its file format (mFormat) and its options (mOption),
// the three named formats, and the file-name rules of the training/test roles.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/mString.h"

struct mFormat {
    // The most header lines a file is written with: more is a slip of the keyboard, not a header.
    static constexpr int kMostHeaderLines = 1000;

    mString comment{"//"};
    mString vecStart{"*"};
    mString vecStop{"$"};
    mString separator{" "};
    mString endMark{"%*"};
    int headerLines = 3;
    unsigned char endLine = 1;
    unsigned char unixFormat = 0;

    mFormat() = default;
    // A comment text that begins with "?" gives an empty comment.
    mFormat(const mString& commentMark, const mString& start, const mString& stop,
            const mString& separatorMark, const mString& endText, int headerLineCount, unsigned char lineEnd,
            unsigned char unixLineEnds);

    // comment, start, stop, separator, end mark, header lines, end line, UNIX.
    std::array<mString, 8> toTexts() const;
    const char* separatorText() const { return separator.c_str(); }
    bool operator==(const mFormat& o) const;
};

// Csv and Arff: files of other programs (a header row of names, quoting where needed; Weka's ARFF), written
// by writers of their own.
enum class FormatType { User = 0, Knn = 1, Fsm = 2, C45 = 3, Csv = 4, Arff = 5 };
// Where a vector's label stands in a written file.
enum class LabelPosition { None = 0, Before = 1, After = 2 };

struct mOption {
    int rows = 0;
    int cols = 0;
    int classCol = -1;
    LabelPosition labelPos = LabelPosition::None;
    FormatType formatType = FormatType::User;
    unsigned char writeHeader = 1;
    mString missingMark{"?"};
    mString labelPrefix{"Etykieta_"};
};

// The continuous-attribute flags of a table's columns: one byte per column, 1 continuous, 0 symbolic.
using Flags = std::vector<unsigned char>;
// The flags for a table of cols columns: the first cols bytes of flags, missing ones 0.
Flags fittedFlags(const Flags& flags, int cols);

// One row of the named-format table: what a preset sets, and the suffixes it gives the document.
struct NamedFormat {
    FormatType type;
    const char* name;
    const char* comment;
    const char* start;
    const char* stop;
    const char* separator;
    const char* endMark;
    int headerLines;
    unsigned char endLine;
    unsigned char unixFormat;
    unsigned char writeHeader;
    LabelPosition labelPosTraining;
    LabelPosition labelPosTest;
    bool setsPrefix;  // the preset sets the label prefix to "Etykieta_"
    const char* suffixTraining;
    const char* suffixTest;

    mFormat format() const;
    // The table's options with this preset applied, for a training or a test document.
    mOption apply(mOption option, bool isTest) const;
    const char* suffix(bool isTest) const { return isTest ? suffixTest : suffixTraining; }
};

// type: Knn, Fsm, C45, Csv or Arff.
const NamedFormat& namedFormat(FormatType type);

// File names. The folder part ends at the last '/'.
std::string_view fileNamePart(std::string_view path);
std::string_view folderPart(std::string_view path);  // with its trailing '/', empty without folder
// True when the part of the name after its first point is exactly "t", "test" or "tes".
bool isTestFileName(std::string_view path);
// True when both names without folder agree up to their first point.
bool sameBaseName(std::string_view a, std::string_view b);
// Everything from the last point of the file-name part (after its first character) is replaced by the
// suffix; a name without such a point gets the suffix appended.
std::string replaceSuffix(std::string_view path, std::string_view suffix);
