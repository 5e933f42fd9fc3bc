/*
 * Keeps a text together with a state, and carries a bad value through copying, assignment,
 * concatenation and insertion. Search, substring, erase and insert clamp out-of-range positions
 * instead of failing. Number reading splits free text into runs of number characters, each with an
 * optional exponent, and converts them with std::from_chars. Number writing uses std::to_chars in
 * general format, with exact hand rounding for floats between 1e-4 and 1.
 */
#include "core/mString.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "core/Messages.h"

// A null pointer leaves the default state; the int parameter is not read.
mString::mString(const char* text, int) {
    if (text) state_ = State::Text, s_ = text;
}

mString::mString(std::string_view text, int) : state_(State::Text), s_(text) {}

mString::mString(int value, int) : state_(State::Text), s_(std::to_string(value)) {}

mString::mString(float value, int) : state_(State::Text), s_(formatFloat(value)) {}

mString::mString(double value, int) : state_(State::Text), s_(formatDouble(value)) {}

mString::mString(const mString& other) : state_(other.state_), s_(other.s_) {
    if (other.isBad()) state_ = State::Text, s_ = txt::kBad;
}

// A bad target keeps its content when other is not bad, and an equal value is not copied again.
mString& mString::operator=(const mString& other) {
    if (other.isBad()) {
        setBad();
    } else if (!isBad() && *this != other) {
        state_ = other.state_;
        s_ = other.s_;
    }
    return *this;
}

mString& mString::operator=(mString&& other) noexcept {
    if (other.isBad()) {
        setBad();
    } else if (!isBad()) {
        state_ = other.state_;
        s_ = std::move(other.s_);
    }
    return *this;
}

void mString::setBad() {
    state_ = State::Text;
    s_ = txt::kBad;
}

void mString::release() {
    if (state_ == State::Text) {
        state_ = State::Released;
        s_.clear();
        s_.shrink_to_fit();
    }
}

const char* mString::c_str() const {
    return hasText() ? s_.c_str() : txt::kEmptyValue.c_str();
}

mString& mString::operator+=(const mString& other) {
    if (other.isBad() || isBad()) {
        setBad();
    } else if (other.hasText()) {
        if (!hasText()) state_ = State::Text, s_.clear();
        s_ += other.s_;
    }
    return *this;
}

mString& mString::operator+=(std::string_view text) {
    if (isBad()) {
        setBad();
    } else if (getLen() < 2) {
        state_ = State::Text;
        s_.assign(text);
    } else {
        s_ += text;
    }
    return *this;
}

mString& mString::operator+=(int value) {
    return *this += std::string_view(std::to_string(value));
}

// A bad value equals nothing, not even itself.
bool mString::operator==(const mString& other) const {
    if (isBad() || other.isBad()) return false;
    if (getLen() != other.getLen()) return false;
    return s_ == other.s_;
}

int mString::find(std::string_view pattern, int from) const {
    return find(pattern, from, -1);
}

// An out-of-range from resets to 0 and an out-of-range to resets to the length; a match must start
// before to. On "abcabc", pattern "bc" from 2 to 4 is found at 4, which is not before 4, so the
// result is -1. An empty pattern gives the last index when it lies in [from, to).
int mString::find(std::string_view pattern, int from, int to) const {
    if (!hasText()) return -1;
    const int len = getLen();
    if (from < 0 || from > len) from = 0;
    if (to < 0 || to > len) to = len;
    if (pattern.empty()) return (len - 1 >= from && len - 1 < to) ? len - 1 : -1;
    auto pos = s_.find(pattern, std::size_t(from));
    if (pos == std::string::npos || int(pos) >= to) return -1;
    return int(pos);
}

int mString::findShorter(const mString& pattern, int from) const {
    if (pattern.getLen() >= getLen()) return -1;
    return find(pattern.view(), from);
}

// Matches do not overlap: "aaaa" with "aa" gives 0 and 2.
std::vector<int> mString::findAll(std::string_view pattern) const {
    std::vector<int> out;
    if (pattern.empty() || !hasText()) return out;
    for (auto pos = s_.find(pattern); pos != std::string::npos; pos = s_.find(pattern, pos + pattern.size()))
        out.push_back(int(pos));
    return out;
}

// Both ends are inclusive: "hello" from 1 to 3 gives "ell". A bad value, or to before from, gives
// txt::kBad, and out-of-range ends fall back to the first and last characters.
std::string mString::substringBuffer(int from, int to) const {
    if (isBad() || to < from) return txt::kBad;
    const int len = getLen();
    if (from < 0 || from >= len) from = 0;
    if (to < 0 || to >= len) to = len - 1;
    const int last = std::min(to, int(s_.size()) - 1);  // the terminator ends the copy
    if (last < from) return std::string();
    return s_.substr(std::size_t(from), std::size_t(last - from + 1));
}

void mString::substring(int from, int to, mString& target) const {
    const int len = getLen();
    if (from < 0 || from >= len) from = 0;
    if (to <= 0 || to >= len) to = len - 1;
    target = mString(substringBuffer(from, to));
}

// Here a to of 0 or less means the last character, so (0, 0) on "hello" gives "hello", while (3,
// 1) gives an empty text.
std::string mString::substring(int from, int to) const {
    if (isBad()) return txt::kBad;
    const int len = getLen();
    if (from < 0 || from >= len) from = 0;
    if (to <= 0 || to >= len) to = len - 1;
    if (to < from) return std::string();
    return substringBuffer(from, to);
}

// Removes from .. to - 1, with to capped at the last index. A to smaller than from is read as from
// + to, so on "abcdef" erase(3, 2) removes "de".
void mString::erase(int from, int to) {
    if (isBad()) return setBad();
    if (!hasText()) return;
    const int len = getLen();
    if (from < 0 || from > len - 1) from = 0;
    if (to <= 0 || to >= len) to = len - 1;
    if (to < from) to = std::min(to + from, len - 1);
    if (to == from) return;
    s_.erase(std::size_t(from), std::size_t(to - from));
}

// A position outside the text appends, and a value without text starts from an empty one.
void mString::insert(std::string_view text, int pos) {
    if (isBad()) return setBad();
    if (!hasText()) state_ = State::Text, s_.clear();
    if (pos < 0 || pos > int(s_.size())) pos = int(s_.size());
    s_.insert(std::size_t(pos), text);
}

// Inserting a value without text makes this value bad.
void mString::insert(const mString& text, int pos) {
    if (!text.hasText()) return setBad();
    insert(text.view(), pos);
}

// Builds the result from the non-overlapping matches of findAll; an empty what finds none and
// leaves the text unchanged.
void mString::replaceAll(std::string_view what, std::string_view with) {
    auto positions = findAll(what);
    if (positions.empty()) return;
    std::string out;
    std::size_t last = 0;
    for (int p : positions) {
        out.append(s_, last, std::size_t(p) - last);
        out += with;
        last = std::size_t(p) + what.size();
    }
    out.append(s_, last);
    s_ = std::move(out);
}

std::vector<float> mString::toNumbers() const {
    return toNumbers(view());
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of an exponent ("e" or "E", an optional sign, digits) starting at text[i], or 0.
std::size_t exponentLength(std::string_view text, std::size_t i) {
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E')) return 0;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    std::size_t digits = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    return j > digits ? j - i : 0;
}

// from_chars reads the longest valid prefix and ignores the rest; a piece with no valid number
// gives 0. A value out of float range is read again as double and narrowed.
float convertPiece(std::string_view piece) {
    if (piece.empty()) return 0;
    float value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec == std::errc::result_out_of_range) {  // beyond float: take the double and let it round
        double wide = 0;
        std::from_chars(piece.data(), piece.data() + piece.size(), wide);
        return float(wide);
    }
    if (ec != std::errc()) return 0;
    (void)ptr;
    return value;
}

// Finds the next number piece at or after i: a run of number characters, with an exponent directly after
// a run that holds a digit. Returns false at the end of the text.
bool nextPiece(std::string_view text, std::size_t& i, std::string_view& piece) {
    while (i < text.size() && !mString::isNumberChar(text[i])) ++i;
    if (i >= text.size()) return false;
    std::size_t start = i;
    bool digit = false;
    while (i < text.size() && mString::isNumberChar(text[i])) digit |= isDigit(text[i++]);
    // An exponent is joined only after a run holding a digit, so a run without digits never takes
    // a following exponent.
    if (digit) i += exponentLength(text, i);
    piece = text.substr(start, i - start);
    return true;
}

}  // namespace

std::vector<float> mString::toNumbers(std::string_view text) {
    return toNumbers(text, std::size_t(-1));
}

// Stops after most numbers; the single-argument overload passes the largest size_t, which sets no
// limit.
std::vector<float> mString::toNumbers(std::string_view text, std::size_t most) {
    std::vector<float> out;
    std::size_t i = 0;
    std::string_view piece;
    while (out.size() < most && nextPiece(text, i, piece)) out.push_back(convertPiece(piece));
    return out;
}

// value is written only when a piece is found.
bool mString::firstNumber(std::string_view text, float& value) {
    std::size_t i = 0;
    std::string_view piece;
    if (!nextPiece(text, i, piece)) return false;
    value = convertPiece(piece);
    return true;
}

namespace {

template <typename T>
std::string general(T value, int precision) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

// A float between 1e-4 and 1 with five significant digits, as the general format writes it: rounded
// exactly (halves to even) from its binary value m * 2^-s, the fraction without trailing zeros. Most
// numbers the engine writes (probabilities, random values) lie there, and this is several times faster.
// Returns false for any other value.
bool fractionFiveDigits(float value, std::string& out) {
    // For 0.5: exponent 126, m = 2^23, s = 24. Since 10m is at least 2^24, X stays -1; scaled is m
    // * 10^5, q is 50000 with no rest, and the text "0.50000" is trimmed to "0.5".
    if (!(double(value) > 1e-4 && value < 1.0f)) return false;
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = int(bits >> 23);  // biased; the value is normal here
    const std::uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
    const int s = 150 - exponent;  // value = m * 2^-s, s from 24 to 37
    auto times10 = [](std::uint64_t v, int k) {
        for (int i = 0; i < k; ++i) v *= 10;  // below 2^51 for k <= 8
        return v;
    };
    // X, the decimal exponent: the largest with 10^X <= value, i.e. m * 10^-X >= 2^s (-4 .. -1).
    int x = -1;
    while (times10(m, -x) < (std::uint64_t(1) << s)) --x;
    // The five digits: m * 10^(4 - X) / 2^s rounded; rounding up to 100000 moves to the next exponent.
    const std::uint64_t scaled = times10(m, 4 - x);
    const std::uint64_t q = scaled >> s, rest = scaled & ((std::uint64_t(1) << s) - 1);
    const std::uint64_t half = std::uint64_t(1) << (s - 1);
    // A tie rounds to an even last digit through q & 1.
    std::uint64_t digits = q + (rest > half || (rest == half && (q & 1)));
    // The largest float below 1, about 0.99999994, rounds to 100000 and is therefore written as
    // "1".
    if (digits == 100000) digits = 10000, ++x;
    if (x == 0) {
        out = "1";
        return true;
    }
    char buf[16] = {'0', '.'};
    std::size_t n = 2;
    // One zero is written per decimal exponent below -1: 0.0123 has X = -2 and is written as
    // 0.0123.
    for (int z = -1; z > x; --z) buf[n++] = '0';
    for (std::uint64_t p = 10000; p > 0; p /= 10) buf[n++] = char('0' + digits / p % 10);
    while (buf[n - 1] == '0') --n;
    out.assign(buf, n);
    return true;
}

}  // namespace

// Any other value takes five significant digits in general format: 123.456f gives "123.46".
std::string mString::formatFloat(float value) {
    std::string out;
    if (fractionFiveDigits(value, out)) return out;
    return general(value, 5);
}

// Precision grows with size: 8 significant digits up to 1e6, 10 up to 1e8 and 15 above. Negative
// values always get 8; for example, 3.14159265358 gives "3.1415927".
std::string mString::formatDouble(double value) {
    if (value > 100000000.0) return general(value, 15);
    if (value > 1000000.0) return general(value, 10);
    return general(value, 8);
}
