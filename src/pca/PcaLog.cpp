/*
 * Formats a timestamp with fixed English day and month names for the PCA log, and appends raw
 * bytes to the log file, opening it again on each call.
 */
#include "pca/PcaLog.h"

#include <cstdio>
#include <fstream>

namespace pcalog {

std::string dateLine(std::time_t when) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    localtime_r(&when, &t);
    char buf[64];
    // The modulo keeps each index inside its name table.
    std::snprintf(buf, sizeof buf, "%s %s %02d %02d:%02d:%02d %04d", kDays[t.tm_wday % 7],
                  kMonths[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return buf;
}

void append(const std::string& file, const std::string& bytes) {
    // Binary append mode writes the bytes unchanged, always at the end of the file.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << bytes;
}

}  // namespace pcalog
