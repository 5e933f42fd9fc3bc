#pragma once
// ArffHeader: the header of an ARFF file written from a table: "@relation" with the file's name, one
// "@attribute" a column (its name, or "cechaN"; names made unique, as Weka needs), "@data". A column other
// than the class column whose every value is a number (the missing mark aside) is numeric; every other
// column is nominal, its values listed in the order of their first occurrence. The class column is always
// nominal: it holds the classes of a classification, which a numeric attribute would make a regression.
#include <string>
#include <vector>

#include "core/mDane.h"

class ArffHeader {
  public:
    explicit ArffHeader(const mDane& table);
    std::string text(const std::string& fileName, const std::string& lineEnd) const;
    // What the user should know (Windows-1250 texts): names changed to be unique.
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    std::vector<std::string> lines_;  // the attribute lines
    std::vector<std::string> warnings_;
};
