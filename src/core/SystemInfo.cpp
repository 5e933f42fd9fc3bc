/*
 * Gathers memory, processor and operating-system facts from the running Linux machine and turns
 * them into display lines. Each read function fetches raw data (/proc/meminfo or sysinfo, cpuid,
 * uname and os-release) and hands the text or register value to a parse or decode function that
 * never touches the machine, so the formatters can be fed fixed values. Processor naming runs
 * decodeSignature, then processorText, which asks beyondTable whether to use the brand string or
 * tableName. A file that cannot be read counts as empty text, and each parser turns empty text
 * into its "absent" result.
 */
#include "core/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace machine {

namespace {

// Returns empty when the file cannot be opened, so callers treat a missing file and an empty one
// alike.
std::string readWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Strips spaces, tabs, CR, LF and NUL from both ends, so a line ended by CR LF also loses its CR.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Calls f(key, value) for every "key<separator>value" line of the text.
template <typename F>
void forEachEntry(std::string_view text, char separator, F f) {
    // Only the first separator splits a line, so "A=b=c" gives key "A" and value "b=c". Lines
    // without the separator, blank ones included, are skipped, and a last line without LF is still
    // read.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t at = line.find(separator);
        if (at != std::string_view::npos) f(trimmed(line.substr(0, at)), trimmed(line.substr(at + 1)));
    }
}

// The leading decimal number of a /proc/meminfo value ("16322328 kB"), in kilobytes.
std::optional<std::uint64_t> kilobyteValue(std::string_view value) {
    // from_chars stops at the blank before "kB", so "16322328 kB" gives 16322328. An empty or
    // non-numeric value gives nothing, and so does a number too big for 64 bits.
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end == value.data()) return std::nullopt;
    return number;
}

}  // namespace

// ---- memory ----

std::string kilobytes(std::uint64_t bytes) {
    // Truncates rather than rounds: 2047 bytes give "1  kB".
    return std::to_string(bytes >> 10) + "  kB";
}

std::optional<Memory> parseMemInfo(std::string_view text) {
    std::optional<std::uint64_t> total, available, free;
    // A key that appears more than once keeps its last value.
    forEachEntry(text, ':', [&](std::string_view key, std::string_view value) {
        if (key == "MemTotal") total = kilobyteValue(value);
        if (key == "MemAvailable") available = kilobyteValue(value);
        if (key == "MemFree") free = kilobyteValue(value);
    });
    // MemFree stands in when MemAvailable is absent. A key that is present but whose value cannot
    // be read also counts as absent.
    if (!available) available = free;
    if (!total || !available) return std::nullopt;
    // The kilobyte figures become bytes: 16322328 kB is 16714063872 bytes.
    return Memory{*total << 10, *available << 10};
}

Memory readMemory() {
    // An unreadable /proc/meminfo reads as empty text, which parses to nothing and leads on to
    // sysinfo.
    if (const auto memory = parseMemInfo(readWholeFile("/proc/meminfo"))) return *memory;
    struct sysinfo info {};
    // If sysinfo also fails, both totals are zero.
    if (::sysinfo(&info) != 0) return {};
    // sysinfo counts in units of mem_unit bytes, so each field is multiplied by it. Its free RAM
    // stands in for the available figure.
    return Memory{std::uint64_t(info.totalram) * info.mem_unit, std::uint64_t(info.freeram) * info.mem_unit};
}

// ---- processor ----

std::string revisionText(std::uint16_t revision) {
    // Five chars hold four digits plus the terminator, which is enough for any 16-bit value;
    // 0x9E0A prints "9E0A".
    std::array<char, 5> digits{};
    std::snprintf(digits.data(), digits.size(), "%04X", unsigned(revision));
    return digits.data();
}

std::string tableName(unsigned family, std::uint16_t revision) {
    const std::string digits = revisionText(revision);
    // The model byte fills the first two digits and the stepping byte the last two.
    // decodeSignature keeps the stepping below 16, so digits[3] is the stepping. For example,
    // revision 0x0703 gives m '7' and s '3'.
    const char m = digits[1];  // low digit of the model
    const char s = digits[3];  // low digit of the stepping
    switch (family) {
        case 3:
            return "386 ";
        case 4:
            return "486xx / DX2 / DX4";
        case 5:
            if (m == '1') return "Pentium Socket 4 ";
            if (m == '2' || s == '3') return "Pentium Socket 5/7 ";
            if (m == '4') return "Pentium MMX ";
            if (m == '7') return "Mobile Pentium ";
            if (m == '8') return "Mobile Pentium MMX ";
            if (m == '9') return "AMD K6-III ";
            if (m == 'A') return "WinChip 4 ";
            if (m == 'D') return "AMD K6-III+ ";
            return " ? ";
        case 6:
            switch (m) {
                case '0':
                    return "AMD K7 ES ";
                case '1':
                    return "Pentium Pro ";
                case '2':
                    return "AMD Athlon ";
                case '4':
                    return "AMD Thunderbird ";
                case '3':
                case '5':
                    return "Pentium II ";
                case '6':
                    return s == 'A' || s == 'D' ? "Mobile Pentium II " : "Pentium II ";
                case '7':
                    return "Pentium III (0.25mm) ";
                case '8':
                    return "Pentium III (0.18mm) ";
                default:
                    return " ? ";
            }
        case 7:
            return "Sekstium ";
        default:
            return {};
    }
}

bool beyondTable(unsigned family, std::uint16_t revision) {
    // Models above 0x0F show up in the high byte. For example, eax 0x000906EA decodes to family 6
    // and revision 0x9E0A, whose model 0x9E is beyond the table.
    const unsigned model = revision >> 8;
    return (family == 6 && model > 0x0F) || family >= 15;
}

std::string processorText(const Processor& cpu) {
    if (!cpu.x86) return {};
    // A processor beyond the table that has no brand falls back to tableName. For family 15 and up
    // that name is empty, which leaves only the bracketed revision.
    const std::string name = beyondTable(cpu.family, cpu.revision) && !cpu.brand.empty()
                                 ? cpu.brand + " "
                                 : tableName(cpu.family, cpu.revision);
    return name + "[CPUID " + revisionText(cpu.revision) + "]";
}

Processor decodeSignature(std::uint32_t eax) {
    const unsigned stepping = eax & 0xF;
    const unsigned model = (eax >> 4) & 0xF;
    const unsigned family = (eax >> 8) & 0xF;
    const unsigned extendedModel = (eax >> 16) & 0xF;
    const unsigned extendedFamily = (eax >> 20) & 0xFF;
    Processor cpu;
    cpu.x86 = true;
    // The extended fields count only for base family 15 (and model for 6). For example, eax
    // 0x00A20F10 gives family 15 + 0x0A = 25, and its extended model 2 makes display model 0x21,
    // so the revision is 0x2100.
    cpu.family = family == 15 ? family + extendedFamily : family;
    const unsigned displayModel = family == 6 || family == 15 ? (extendedModel << 4) + model : model;
    cpu.revision = std::uint16_t((displayModel << 8) | stepping);
    return cpu;
}

Processor readProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // If leaf 1 is unavailable, the processor is reported as not x86.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return Processor{};
    Processor cpu = decodeSignature(eax);
    // The brand needs the extended leaves up to 0x80000004. Its three leaves give 16 bytes each,
    // 48 in all, in register order.
    if (__get_cpuid_max(0x80000000, nullptr) >= 0x80000004) {
        std::array<unsigned, 12> words{};
        for (unsigned leaf = 0; leaf < 3; ++leaf)
            __get_cpuid(0x80000002 + leaf, &words[leaf * 4], &words[leaf * 4 + 1], &words[leaf * 4 + 2],
                        &words[leaf * 4 + 3]);
        // The buffer is one zeroed byte longer than the 48 copied, so the text ends in NUL even
        // when the brand fills all 48. Building the string_view from the pointer stops at the
        // first NUL.
        std::array<char, sizeof(words) + 1> text{};
        std::memcpy(text.data(), words.data(), sizeof(words));
        cpu.brand = std::string(trimmed(text.data()));
    }
    return cpu;
#else
    return Processor{};
#endif
}

// ---- operating system ----

std::string systemText(const System& system) {
    // When uname fails, the kernel name is left empty, and that shows as " ? ".
    if (system.kernelName.empty()) return " ? ";
    std::string text = system.kernelName + " Wersja " + system.release + " (" + system.version + ")";
    if (!system.distribution.empty()) text += ", " + system.distribution;
    return text;
}

std::string parseOsRelease(std::string_view text) {
    std::string name;
    forEachEntry(text, '=', [&](std::string_view key, std::string_view value) {
        if (key != "PRETTY_NAME") return;
        // Quotes are removed only when the value has at least two chars and starts and ends with
        // the same kind of quote. A repeated PRETTY_NAME keeps the last one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        name = std::string(value);
    });
    return name;
}

System readSystem() {
    System system;
    struct utsname names {};
    // If uname fails, os-release is not read either, and every field stays empty.
    if (::uname(&names) != 0) return system;
    system.kernelName = names.sysname;
    system.release = names.release;
    system.version = names.version;
    std::string osRelease = readWholeFile("/etc/os-release");
    // The /usr/lib copy is read only when /etc/os-release is missing or empty.
    if (osRelease.empty()) osRelease = readWholeFile("/usr/lib/os-release");
    system.distribution = parseOsRelease(osRelease);
    return system;
}

}  // namespace machine
