#pragma once
// FloatRows: the numbers of a table as its float matrix has them (each cell's first number, or 0), handed
// out a block of rows at a time instead of held as one matrix: a column of numbers is read as it stands, a
// dictionary column through the value of each of its texts, any other column through a copy of its
// values. The table must stay unchanged while the rows are read; they may be read from several threads
// at once.
#include <cstddef>
#include <vector>

class mDane;

class FloatRows {
  public:
    explicit FloatRows(const mDane& table);

    std::size_t rows() const { return rows_; }
    std::size_t cols() const { return cols_; }
    // Rows first .. first + n - 1, row-major, into out (n * cols() floats).
    void get(std::size_t first, std::size_t n, float* out) const;

  private:
    enum class Kind : unsigned char { Numbers, ById, Values };
    struct Source {
        Kind kind;
        std::vector<float> values;  // by id (ById), by row (Values)
    };
    const mDane& table_;
    std::size_t rows_ = 0;
    std::size_t cols_ = 0;
    std::vector<Source> sources_;
};
