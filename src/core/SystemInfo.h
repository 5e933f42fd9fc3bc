#pragma once
// The facts about the machine that the about box shows: physical memory, the processor and the operating
// system. The formatting functions take given values, so that every line can be checked without the machine;
// the read functions ask the running machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// ---- memory ----

struct Memory {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// The byte count in whole kilobytes (shifted right by 10) followed by "  kB" (two blanks).
std::string kilobytes(std::uint64_t bytes);

// Total and available memory from the text of /proc/meminfo: MemTotal, and MemAvailable (MemFree on kernels
// that do not report it); nothing when the text lacks them.
std::optional<Memory> parseMemInfo(std::string_view text);

// The live machine: /proc/meminfo, or the kernel's sysinfo call when that file cannot be read.
Memory readMemory();

// ---- processor ----

struct Processor {
    bool x86 = false;            // the processor identification is known only on x86
    unsigned family = 0;         // the processor level: base family, plus the extended family from 15 up
    std::uint16_t revision = 0;  // model in the high byte, stepping in the low byte
    std::string brand;           // the processor's own name string, blanks trimmed; empty when absent
};

// The revision as exactly four upper-case hexadecimal digits.
std::string revisionText(std::uint16_t revision);

// The name that the table of processors of the families 3 to 7 gives (with its trailing blank where it has
// one); " ? " for an unknown model of the families 5 and 6; empty for any other family.
std::string tableName(unsigned family, std::uint16_t revision);

// True when the table cannot know the processor: family 6 with an extended model (above 0x0F), or a family
// from 15 up.
bool beyondTable(unsigned family, std::uint16_t revision);

// The text after "CPU: ": empty off x86; else the table's name, or the brand string and a blank for a
// processor beyond the table (the table's answer when the processor gives no brand), then "[CPUID " revision
// "]".
std::string processorText(const Processor& cpu);

// Family, model and stepping as the processor reports them in cpuid leaf 1's EAX, combined the way the
// processor's documentation combines them for display (extended model for the families 6 and 15, extended
// family for 15).
Processor decodeSignature(std::uint32_t eax);

// The live machine: cpuid on x86, else a processor that is not x86.
Processor readProcessor();

// ---- operating system ----

struct System {
    std::string kernelName;    // uname: sysname
    std::string release;       // uname: release
    std::string version;       // uname: version
    std::string distribution;  // PRETTY_NAME of /etc/os-release; empty when unknown
};

// "<kernel> Wersja <release> (<version>)", followed by ", <distribution>" when known; " ? " when the kernel
// name is unknown.
std::string systemText(const System& system);

// PRETTY_NAME from the text of an os-release file, its quotes removed; empty when absent.
std::string parseOsRelease(std::string_view text);

// The live machine: uname and /etc/os-release (or /usr/lib/os-release).
System readSystem();

}  // namespace machine
