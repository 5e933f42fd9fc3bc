#pragma once
// mString: the program's text value. A value either holds a text (possibly empty) or was never given one;
// a released value is bad for every operation. Positions are 0-based; getLen() counts the terminator.
#include <string>
#include <string_view>
#include <vector>

class mString {
  public:
    mString() = default;
    mString(const char* text, int blockSize = 25);  // NOLINT: texts convert implicitly, as literals do
    mString(std::string_view text, int blockSize = 25);
    mString(const std::string& text, int blockSize = 25) : mString(std::string_view(text), blockSize) {}
    explicit mString(int value, int blockSize = 25);
    explicit mString(float value, int blockSize = 25);
    explicit mString(double value, int blockSize = 25);

    mString(const mString& other);
    mString(mString&& other) noexcept = default;
    mString& operator=(const mString& other);
    mString& operator=(mString&& other) noexcept;
    mString& operator=(const char* text) { return *this = mString(text); }
    mString& operator=(std::string_view text) { return *this = mString(text); }
    mString& operator=(int value) { return *this = mString(value); }
    mString& operator=(float value) { return *this = mString(value); }
    mString& operator=(double value) { return *this = mString(value); }

    void setBad();
    void release();

    bool isBad() const { return state_ == State::Released; }
    bool hasText() const { return state_ == State::Text; }
    // The text, or "Ten mString jest pusty!" for a value without text.
    const char* c_str() const;
    // The text without the fixed empty-value message: empty for a value without text.
    std::string_view view() const { return hasText() ? std::string_view(s_) : std::string_view(); }
    const std::string& str() const { return s_; }
    int getLen() const { return hasText() ? int(s_.size()) + 1 : 0; }

    mString& operator+=(const mString& other);
    mString& operator+=(std::string_view text);
    mString& operator+=(const char* text) { return *this += std::string_view(text ? text : ""); }
    mString& operator+=(int value);

    bool operator==(const mString& other) const;
    bool operator!=(const mString& other) const { return !(*this == other); }
    bool operator==(const char* text) const { return *this == mString(text); }
    bool operator!=(const char* text) const { return !(*this == text); }

    int find(std::string_view pattern, int from = 0) const;
    int find(std::string_view pattern, int from, int to) const;
    int find(const mString& pattern, int from, int to) const { return find(pattern.view(), from, to); }
    int find(const char* pattern, int from, int to) const {
        return find(std::string_view(pattern), from, to);
    }
    int findShorter(const mString& pattern, int from = 0) const;
    std::vector<int> findAll(std::string_view pattern) const;

    // Characters from..to inclusive, positions tested as passed ("BAD" for an inverted range).
    std::string substringBuffer(int from, int to) const;
    // Positions clamped first (to <= 0 reaches the end), then as substringBuffer.
    void substring(int from, int to, mString& target) const;
    // Clamped as the mString form; an inverted range gives the empty text.
    std::string substring(int from, int to) const;

    void erase(int from, int to);
    void insert(std::string_view text, int pos);
    void insert(const mString& text, int pos);
    void insert(const char* text, int pos) { insert(mString(text), pos); }
    void replaceAll(std::string_view what, std::string_view with);

    // Every number in the text, in order of appearance.
    std::vector<float> toNumbers() const;
    static std::vector<float> toNumbers(std::string_view text);
    // The first `most` of them (a long text need not be turned into numbers that nobody reads).
    static std::vector<float> toNumbers(std::string_view text, std::size_t most);
    // The first number of the text, as toNumbers would find it; false when there is none.
    static bool firstNumber(std::string_view text, float& value);
    static bool isNumberChar(char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }

    // The number formats of the program: float with 5 significant digits, double with 8, 10 or 15.
    static std::string formatFloat(float value);
    static std::string formatDouble(double value);

  private:
    enum class State : unsigned char { None, Text, Released };
    State state_ = State::None;
    std::string s_;
};
