#pragma once
// ArffReader: an ARFF file (Weka's format) into a new table. The header names the relation and the
// attributes (numeric, real and integer ones become continuous columns; nominal {…}, string and date ones
// symbolic columns, each cell the value's text); "%" begins a comment; the data are one instance a line,
// dense (values separated by commas) or sparse ({index value, …}, the values left out being 0, the first
// declared value of a nominal attribute); "?" is a missing value. The class is the last attribute.
// An undeclared nominal value, a wrong number of values, an unknown attribute type or a quote left open is
// refused with a message naming the line, before the table replaces the caller's.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/mDane.h"
#include "io/LineReader.h"

class ArffReader {
  public:
    ArffReader(LineReader& lines, std::string fileName, std::unique_ptr<mDane>& table,
               std::atomic<int>& progressPos, std::atomic<int>& progressMax);
    void read();
    // After read(): 1 for each numeric attribute, 0 for the others.
    const Flags& continuous() const { return flags_; }

    // True when the file's first line that is neither blank nor a "%" comment begins with "@relation".
    static bool looksLikeArff(LineReader& lines);

  private:
    enum class Kind { Numeric, Nominal, String, Date };
    struct Attribute {
        std::string name;
        Kind kind;
        std::vector<std::string> values;  // a nominal attribute's, in their declared order
        std::unordered_set<std::string> declared;
    };

    // Reads up to and including "@data"; returns the number of data lines after it.
    std::int64_t readHeader();
    void readAttribute(std::string_view line);
    void readNominalValues(std::string_view line, std::size_t at, Attribute& a);
    bool nextInBraces(std::string_view line, std::size_t& at) const;
    // The cells of one data line into fields_ (views into the line or into scratch).
    void splitInstance(std::string_view line);
    void splitSparse(std::string_view line);
    // The first cell of a nominal column that its attribute does not declare: refused, naming its line.
    void checkNominal(const mDane& table, int col);
    [[noreturn]] void fail(std::int64_t line, const std::string& what) const;
    std::int64_t lineOfRow(int row);

    LineReader& lines_;
    std::string fileName_;
    std::unique_ptr<mDane>& table_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    std::vector<Attribute> attributes_;
    Flags flags_;
    std::int64_t lineNumber_ = 0;
    std::vector<std::string_view> fields_;
    std::vector<std::string> scratch_;  // the unquoted texts of a line's quoted values
    std::string token_;
};
