/*
 * Builds file formats from their parts and from a fixed table of named presets, lists and compares
 * them, fits column flags to a width, and splits paths into folder, name and suffix. namedFormat
 * picks a preset row; its format() gives the mFormat and its apply() gives the options for a
 * training or a test document. The path helpers split on '/' only.
 */
#include "core/mStruct.h"

#include <algorithm>

// A comment mark starting with '?' becomes the empty text rather than being kept, so the format
// writes no comment mark.
mFormat::mFormat(const mString& commentMark, const mString& start, const mString& stop,
                 const mString& separatorMark, const mString& endText, int headerLineCount,
                 unsigned char lineEnd, unsigned char unixLineEnds)
    : comment(commentMark.view().starts_with('?') ? mString("") : commentMark),
      vecStart(start),
      vecStop(stop),
      separator(separatorMark),
      endMark(endText),
      headerLines(headerLineCount),
      endLine(lineEnd),
      unixFormat(unixLineEnds) {}

// The three numbers go through the int constructor, with the bytes cast first so they become
// decimal digits and not characters.
std::array<mString, 8> mFormat::toTexts() const {
    return {comment,
            vecStart,
            vecStop,
            separator,
            endMark,
            mString(headerLines),
            mString(int(endLine)),
            mString(int(unixFormat))};
}

// Texts compare through view(), so a field without text equals one that holds the empty text.
bool mFormat::operator==(const mFormat& o) const {
    return comment.view() == o.comment.view() && vecStart.view() == o.vecStart.view() &&
           vecStop.view() == o.vecStop.view() && separator.view() == o.separator.view() &&
           endMark.view() == o.endMark.view() && headerLines == o.headerLines && endLine == o.endLine &&
           unixFormat == o.unixFormat;
}

// For example, flags {1,1,1} with cols 5 give {1,1,1,0,0}, and with cols 2 give {1,1}; a negative
// cols gives no flags.
Flags fittedFlags(const Flags& flags, int cols) {
    Flags fitted(std::size_t(std::max(cols, 0)), 0);
    std::copy_n(flags.begin(), std::min(flags.size(), fitted.size()), fitted.begin());
    return fitted;
}

namespace {

constexpr NamedFormat kNamed[] = {
    {FormatType::Knn, "KNN", "//", "*", "$", " ", "%*", 3, 1, 0, 1, LabelPosition::None, LabelPosition::None,
     false, ".d", ".t"},
    {FormatType::Fsm, "FSM", "#", "", "", " ", "", 1, 1, 0, 0, LabelPosition::After, LabelPosition::None,
     true, ".data", ".test"},
    {FormatType::C45, "C4.5", "#", "", "", ",", "", 1, 1, 0, 0, LabelPosition::None, LabelPosition::None,
     true, ".data", ".test"},
    {FormatType::Csv, "CSV", "#", "", "", ",", "", 1, 1, 0, 0, LabelPosition::None, LabelPosition::None,
     false, ".csv", ".csv"},
    {FormatType::Arff, "ARFF", "#", "", "", ",", "", 1, 1, 1, 0, LabelPosition::None, LabelPosition::None,
     false, ".arff", ".arff"},
};

}  // namespace

mFormat NamedFormat::format() const {
    return mFormat(comment, start, stop, separator, endMark, headerLines, endLine, unixFormat);
}

mOption NamedFormat::apply(mOption option, bool isTest) const {
    option.formatType = type;
    option.writeHeader = writeHeader;
    option.labelPos = isTest ? labelPosTest : labelPosTraining;
    if (setsPrefix) option.labelPrefix = "Etykieta_";
    return option;
}

// Any type missing from kNamed, User among them, gets the first row.
const NamedFormat& namedFormat(FormatType type) {
    for (const auto& f : kNamed)
        if (f.type == type) return f;
    return kNamed[0];
}

std::string_view fileNamePart(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view folderPart(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// Only the first point counts: "a.t" is a test name, but "a.b.t" is not, because its part after
// the first point is "b.t".
bool isTestFileName(std::string_view path) {
    auto name = fileNamePart(path);
    auto dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    auto ext = name.substr(dot + 1);
    return ext == "t" || ext == "test" || ext == "tes";
}

bool sameBaseName(std::string_view a, std::string_view b) {
    auto base = [](std::string_view p) {
        auto name = fileNamePart(p);
        return name.substr(0, name.find('.'));
    };
    return base(a) == base(b);
}

// Here the last point counts, and a point at the name's first character is no suffix: "d/a.b.data"
// with ".test" gives "d/a.b.test", and ".rc" with ".t" gives ".rc.t".
std::string replaceSuffix(std::string_view path, std::string_view suffix) {
    auto folder = folderPart(path);
    auto name = fileNamePart(path);
    auto dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string out(folder);
    out += name;
    out += suffix;
    return out;
}
