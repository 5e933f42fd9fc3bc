#pragma once
// The PCA log "PcaLogData.txt": entries are appended, never truncated. The batch tool keeps it in the working
// directory; the desktop program puts it beside the document.
#include <ctime>
#include <locale>
#include <sstream>
#include <string>

namespace pcalog {

inline constexpr const char* kFileName = "PcaLogData.txt";

// The local time as "Sun Dec 03 22:11:41 2000", in English whatever the locale.
std::string dateLine(std::time_t when);

// Appends the bytes to the log file; a log that cannot be opened is skipped silently.
void append(const std::string& file, const std::string& bytes);

// A stream that writes numbers as a default output stream does, independent of the global locale.
inline std::ostringstream numberStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

}  // namespace pcalog
