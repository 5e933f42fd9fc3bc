#pragma once
// The line form shared by the encoding file and the fit summaries: a key and its fields separated by tabs,
// texts escaped; written by LineWriter, read back by LineCursor, which names the file and the line in
// every message about what does not fit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/Encoding.h"

std::string escapeField(std::string_view text);
// The text of an escaped field into out; false for a backslash before anything escapeField does not write.
bool unescapeField(std::string_view field, std::string& out);

class LineWriter {
  public:
    // A line of the key and its fields (each escaped).
    LineWriter& line(std::string_view key, std::initializer_list<std::string_view> fields = {});
    LineWriter& line(std::string_view key, const std::vector<std::string>& fields);
    LineWriter& comment(std::string_view text);
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

class LineCursor {
  public:
    // head begins every message (Windows-1250): the kind of file, before its name.
    LineCursor(std::string_view text, std::string fileName, std::string head = {});

    // The next line that is not a comment or empty, split into its fields (unescaped); false at the end.
    bool next();
    const std::string& key() const { return fields_.front(); }
    std::size_t fieldCount() const { return fields_.size() - 1; }
    const std::string& field(std::size_t i) const { return fields_[i + 1]; }
    int lineNumber() const { return number_; }

    // The next line as it stands (its line feed and a carriage return before it taken off), comments and
    // empty lines included; false at the end.
    bool nextRaw(std::string_view& line);

    // The next line, which must have the key; returns its fields.
    void expect(std::string_view key, std::size_t fields);
    void expectFields(std::size_t fields) const;
    // The field as a number of its kind, within [low, high].
    int integer(std::size_t i, long long low, long long high) const;
    float real(std::size_t i) const;
    // The field is one of the words; returns its index.
    int word(std::size_t i, std::initializer_list<std::string_view> words) const;

    [[noreturn]] void fail(const std::string& what) const;
    // A message about the file as a whole.
    [[noreturn]] void failFile(const std::string& what) const;
    const std::string& fileName() const { return fileName_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::string fileName_;
    std::string head_;
    std::vector<std::string> fields_;
    int number_ = 0;
};

// The texts of words of the settings in the files.
std::string_view unseenWord(UnseenPolicy p);
std::string realText(float v);  // the shortest text that reads back to the same float

// The lines of the settings and the layout, shared by the encoding file and the fit summary.
void writeHead(LineWriter& w, const Encoding& e);
void readHead(LineCursor& in, Encoding& e);
// The text of an encoding or summary file. Throws the message that it cannot be read.
std::string readEncodingText(const std::string& fileName);
