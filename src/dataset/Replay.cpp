/*
 * Turns numbers, column lists, reals and switches into the words the batch tool reads on its
 * command line. Columns go from 0-based to the tool's 1-based form.
 */
#include "dataset/Replay.h"

#include <charconv>

namespace replay {

std::string number(long long n) {
    return std::to_string(n);
}

std::string range(int first, int last) {
    return std::to_string(first) + "-" + std::to_string(last);
}

// Runs of consecutive columns are merged. A run of two is written "a,b" and a longer run "a-b":
// {0,1,2,6} gives "1-3,7", and {4,5} gives "5,6".
std::string columnList(const std::vector<int>& cols) {
    if (cols.empty()) return "none";
    std::string out;
    for (std::size_t i = 0; i < cols.size();) {
        std::size_t j = i;
        while (j + 1 < cols.size() && cols[j + 1] == cols[j] + 1) ++j;
        if (!out.empty()) out += ',';
        out += std::to_string(cols[i] + 1);
        if (j > i) out += (j == i + 1 ? "," : "-") + std::to_string(cols[j] + 1);
        i = j + 1;
    }
    return out;
}

std::string real(double v) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// If reading the float's shortest text as a double and narrowing it to a float does not give v
// back, the double's text is used instead.
std::string real(float v) {
    // The shortest text of the float, when the tool's reading (a double, then a float) gives it back.
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double back = 0;
    std::from_chars(text, end, back);
    return float(back) == v ? std::string(text, end) : real(double(v));
}

std::string onOff(bool on) {
    return on ? "on" : "off";
}

}  // namespace replay
