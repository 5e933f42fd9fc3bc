/*
 * Rebuilds a table file's lines as text, the way the writer puts them and the reader cuts them.
 * The constructor fixes the separator, the label base (the separator and then the label prefix)
 * and the edges every line shares. before and after build each row's text around its cells. line,
 * head, skeleton and cellStarts all use those two and cell, so their texts and offsets agree with
 * one another.
 */
#include "io/WrittenLines.h"

WrittenLines::WrittenLines(const mDane& table, int firstRow)
    : table_(table),
      firstRow_(firstRow),
      format_(table.format),
      separator_(format_.separator.view()),
      labelBase_(std::string(separator_) + std::string(table.option.labelPrefix.view())) {
    const LabelPosition labels = table.option.labelPos;
    // With no start mark but labels before, every line's first cell follows the separator that
    // ends the label; otherwise nothing fixed precedes it.
    if (!format_.vecStart.view().empty())
        beforeFirst_ = std::string(format_.vecStart.view());
    else if (labels == LabelPosition::Before)
        beforeFirst_ = std::string(separator_);
    // With no stop mark but labels after, the label base (separator and prefix) always follows the
    // last cell, while the row number after it varies.
    if (!format_.vecStop.view().empty())
        afterLast_ = std::string(format_.vecStop.view());
    else if (labels == LabelPosition::After)
        afterLast_ = labelBase_;
}

// As the writer puts them: a named table's names take the place of the first comment line.
std::vector<std::string> WrittenLines::header(std::string_view info, std::string_view names,
                                              bool infoWithoutHeader) const {
    std::vector<std::string> lines;
    if (table_.option.writeHeader) {
        lines.emplace_back(info);
        if (!names.empty()) lines.emplace_back(names);
        // The header lines are filled up to format_.headerLines with comment lines, counting the
        // info and names lines: headerLines 4 with names gives info, names and two comments.
        for (int i = names.empty() ? 1 : 2; i < format_.headerLines; ++i)
            lines.emplace_back(format_.comment.view());
        return lines;
    }
    if (infoWithoutHeader) lines.emplace_back(info);
    if (!names.empty()) lines.emplace_back(names);
    return lines;
}

std::optional<std::string> WrittenLines::footer() const {
    // After a vector that ends with a carriage return and the separator, the separator begins the line.
    const bool afterSeparator = !format_.endLine && !format_.unixFormat;
    std::string text = afterSeparator ? std::string(separator_) : std::string();
    if (table_.option.writeHeader) text += format_.endMark.view();
    if (text.empty()) return std::nullopt;
    return text;
}

std::string WrittenLines::before(int r) const {
    std::string text;
    // Only the file's very first row (firstRow_ + r == 0) has no previous vector whose carriage
    // return and separator push the separator onto this line.
    if (firstRow_ + r > 0 && !format_.endLine && !format_.unixFormat) text += separator_;
    if (table_.option.labelPos == LabelPosition::Before)
        (text += labelBase_ + std::to_string(firstRow_ + r)) += separator_;
    return text += format_.vecStart.view();
}

std::string WrittenLines::after(int r) const {
    std::string text(format_.vecStop.view());
    if (table_.option.labelPos == LabelPosition::After) text += labelBase_ + std::to_string(firstRow_ + r);
    // Without any line end a vector ends with the separator, on the one line of the file.
    if (oneLine()) text += separator_;
    return text;
}

std::string WrittenLines::line(int r) const {
    std::string text = before(r);
    for (int c = 0; c < table_.cols(); ++c) {
        if (c > 0) text += separator_;
        char room[decimal::kLongestText];
        text += cell(r, c, room);
    }
    return text += after(r);
}

std::string WrittenLines::head(int r, std::size_t bytes) const {
    std::string text = before(r);
    for (int c = 0; c < table_.cols() && text.size() < bytes; ++c) {
        if (c > 0) text += separator_;
        char room[decimal::kLongestText];
        // The loop stops once text reaches bytes, and each cell adds at most bytes of its text.
        text += cell(r, c, room).substr(0, bytes);
    }
    // The end of the line is added only while the text is still short of bytes.
    if (text.size() < bytes) text += after(r);
    return text;
}

std::string WrittenLines::skeleton(int r, std::string_view cell) const {
    std::string text = before(r);
    for (int c = 0; c < table_.cols(); ++c) {
        if (c > 0) text += separator_;
        text += cell;
    }
    return text += after(r);
}

std::vector<std::size_t> WrittenLines::cellStarts(int r) const {
    std::vector<std::size_t> starts;
    // Offsets are counted with the same before and cell texts that line(r) joins, so they index
    // into line(r).
    std::size_t at = before(r).size();
    for (int c = 0; c < table_.cols(); ++c) {
        if (c > 0) at += separator_.size();
        starts.push_back(at);
        char room[decimal::kLongestText];
        at += cell(r, c, room).size();
    }
    starts.push_back(at);
    return starts;
}
