/*
 * Checks the helpers that describe the machine. processorText, kilobytes and systemText format
 * fixed Processor, byte-count and System values. decodeSignature, parseMemInfo and parseOsRelease
 * are fed fixed inputs. The LiveMachine tests call readMemory, readProcessor and readSystem on the
 * running host. They compare the results with sysconf, /proc/cpuinfo and the shape the text must
 * take.
 */
#include "core/SystemInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

using namespace machine;

namespace {

// name serves only as the instance name and as the printed form of a failing parameter.
struct CpuCase {
    const char* name;
    Processor cpu;
    const char* text;  // what follows "CPU: "
};

// googletest finds this by argument-dependent lookup, so a failing case prints its name instead of
// the struct's raw bytes.
void PrintTo(const CpuCase& c, std::ostream* out) {
    *out << c.name;
}

class ProcessorText : public testing::TestWithParam<CpuCase> {};

TEST_P(ProcessorText, FollowsTheNameTable) {
    EXPECT_EQ(processorText(GetParam().cpu), GetParam().text);
}

// Each Processor is given as {x86, family, revision, name string}. Every x86 case expects the text
// to end in "[CPUID " and the revision as four upper-case hex digits. NotX86 expects an empty text
// whatever the other fields hold.
const CpuCase kCpuCases[] = {
    {"Family3", {true, 3, 0x0000, ""}, "386 [CPUID 0000]"},
    {"Family4HasNoTrailingBlank", {true, 4, 0x0405, ""}, "486xx / DX2 / DX4[CPUID 0405]"},
    {"Family5Model1FirstRowWins", {true, 5, 0x0143, ""}, "Pentium Socket 4 [CPUID 0143]"},
    {"Family5Stepping3BeforeModel4", {true, 5, 0x0443, ""}, "Pentium Socket 5/7 [CPUID 0443]"},
    {"Family5Model4", {true, 5, 0x0444, ""}, "Pentium MMX [CPUID 0444]"},
    {"Family5ModelALetter", {true, 5, 0x0A00, ""}, "WinChip 4 [CPUID 0A00]"},
    {"Family5Unknown", {true, 5, 0x0B00, ""}, " ? [CPUID 0B00]"},
    {"Family6MobileStepA", {true, 6, 0x066A, ""}, "Mobile Pentium II [CPUID 066A]"},
    {"Family6Model6OtherStep", {true, 6, 0x0665, ""}, "Pentium II [CPUID 0665]"},
    {"Family6Model8", {true, 6, 0x0806, ""}, "Pentium III (0.18mm) [CPUID 0806]"},
    {"Family6UnknownModelOfItsTime", {true, 6, 0x0D06, "Intel(R) Pentium(R) M"}, " ? [CPUID 0D06]"},
    {"Family7", {true, 7, 0x0000, ""}, "Sekstium [CPUID 0000]"},
    // Beyond the table: the processor's own name instead of an old one ("Pentium III (0.25mm) " for 0x17).
    {"Family6ExtendedModel",
     {true, 6, 0x1706, "Intel(R) Core(TM)2 Duo CPU"},
     "Intel(R) Core(TM)2 Duo CPU [CPUID 1706]"},
    {"Family15WithBrand",
     {true, 15, 0x0209, "Intel(R) Pentium(R) 4 CPU"},
     "Intel(R) Pentium(R) 4 CPU [CPUID 0209]"},
    {"Family15WithoutBrand", {true, 15, 0x0209, ""}, "[CPUID 0209]"},
    {"Family26", {true, 26, 0x0201, "AMD EPYC"}, "AMD EPYC [CPUID 0201]"},
    {"NotX86", {false, 6, 0x0806, "ignored"}, ""},
};

// The parameter's name becomes the test's name, so it must contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessorText, testing::ValuesIn(kCpuCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In eax, stepping is bits 0-3, model bits 4-7, family bits 8-11, extended model bits 16-19 and
// extended family bits 20-27. For 0x000906EA the model is 0x9E and the stepping is A, giving
// revision 0x9E0A. For 0x00B00F21 the family is 15+11=26.
TEST(ProcessorSignature, CombinesExtendedFamilyAndModel) {
    struct Case {
        std::uint32_t eax;
        unsigned family;
        std::uint16_t revision;
    } cases[] = {
        {0x000906EA, 6, 0x9E0A},   // family 6 with extended model 9: model 0x9E, stepping 0xA
        {0x00000665, 6, 0x0605},   // no extended model: model 6, stepping 5
        {0x00000543, 5, 0x0403},   // family 5: the extended model is not used
        {0x00B00F21, 26, 0x0201},  // family 15 + extended family 11, model 2, stepping 1
        {0x00A20F10, 25, 0x2100},  // family 15 + 10, extended model 2: model 0x21
    };
    for (const auto& c : cases) {
        const Processor cpu = decodeSignature(c.eax);
        EXPECT_TRUE(cpu.x86);
        EXPECT_EQ(cpu.family, c.family) << std::hex << c.eax;
        EXPECT_EQ(cpu.revision, c.revision) << std::hex << c.eax;
    }
}

// Bytes are divided by 1024 and rounded down: 2047 gives 1, 1023 gives 0.
TEST(MemoryText, WholeKilobytesAndTwoBlanks) {
    EXPECT_EQ(kilobytes(67108864), "65536  kB");
    EXPECT_EQ(kilobytes(1023), "0  kB");
    EXPECT_EQ(kilobytes(2047), "1  kB");
    EXPECT_EQ(kilobytes(std::uint64_t(64) << 30), "67108864  kB");  // beyond 32 bits
}

// The kB figures become bytes and come back unchanged through kilobytes. MemTotal is required;
// MemAvailable is used when present, otherwise MemFree.
TEST(MemoryText, ReadFromMemInfo) {
    const auto memory = parseMemInfo(
        "MemTotal:       16322328 kB\nMemFree:         1000000 kB\nMemAvailable:   12000000 kB\n");
    ASSERT_TRUE(memory);
    EXPECT_EQ(kilobytes(memory->totalBytes), "16322328  kB");
    EXPECT_EQ(kilobytes(memory->availableBytes), "12000000  kB");
    // An old kernel without MemAvailable: the free memory.
    const auto old = parseMemInfo("MemTotal: 4000 kB\nMemFree: 300 kB\n");
    ASSERT_TRUE(old);
    EXPECT_EQ(kilobytes(old->availableBytes), "300  kB");
    EXPECT_FALSE(parseMemInfo("MemFree: 300 kB\n"));
    EXPECT_FALSE(parseMemInfo(""));
}

// The text is "<kernel> Wersja <release> (<version>)", plus ", <distribution>" when one is known.
// An empty System gives " ? ". parseOsRelease takes PRETTY_NAME, quoted or not, and gives ""
// without it.
TEST(SystemText, KernelReleaseVersionAndDistribution) {
    EXPECT_EQ(systemText({"Linux", "6.1.0-18-amd64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1", ""}),
              "Linux Wersja 6.1.0-18-amd64 (#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1)");
    EXPECT_EQ(systemText({"Linux", "6.1.0", "#1", "Debian GNU/Linux 12 (bookworm)"}),
              "Linux Wersja 6.1.0 (#1), Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(systemText({}), " ? ");
    EXPECT_EQ(parseOsRelease("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(parseOsRelease("PRETTY_NAME=Alpine\n"), "Alpine");
    EXPECT_EQ(parseOsRelease("NAME=x\n"), "");
}

// The live machine, checked against sources the reading code does not use.
TEST(LiveMachine, MemoryMatchesThePageCount) {
    const Memory memory = readMemory();
    // Physical memory as the C library counts it: pages times page size. MemTotal must fall
    // between 95% and 105% of it.
    const std::uint64_t pages = std::uint64_t(sysconf(_SC_PHYS_PAGES)) * std::uint64_t(sysconf(_SC_PAGESIZE));
    // MemTotal and the page count agree within a few percent (the kernel's own reservations).
    EXPECT_GT(memory.totalBytes, pages / 100 * 95);
    EXPECT_LE(memory.totalBytes, pages / 100 * 105);
    EXPECT_GT(memory.availableBytes, 0u);
    EXPECT_LE(memory.availableBytes, memory.totalBytes);
}

TEST(LiveMachine, ProcessorMatchesCpuInfo) {
    const Processor cpu = readProcessor();
#if defined(__x86_64__) || defined(__i386__)
    std::ifstream in("/proc/cpuinfo");
    if (!in) GTEST_SKIP() << "no /proc/cpuinfo";
    unsigned family = 0, model = 0, stepping = 0;
    std::string line;
    int found = 0;
    // Reading stops after three matches, so the values come from the first processor listed. The
    // patterns match whole lines, so "model name" does not match the model pattern.
    while (found < 3 && std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, std::regex(R"(cpu family\s*:\s*(\d+))")))
            family = std::stoul(m[1]), ++found;
        if (std::regex_match(line, m, std::regex(R"(model\s*:\s*(\d+))"))) model = std::stoul(m[1]), ++found;
        if (std::regex_match(line, m, std::regex(R"(stepping\s*:\s*(\d+))")))
            stepping = std::stoul(m[1]), ++found;
    }
    ASSERT_EQ(found, 3);
    EXPECT_TRUE(cpu.x86);
    EXPECT_EQ(cpu.family, family);
    // The revision packs the model in the high byte and the stepping in the low byte, as
    // decodeSignature does.
    EXPECT_EQ(cpu.revision, std::uint16_t((model << 8) | stepping));
    EXPECT_TRUE(std::regex_search(processorText(cpu), std::regex(R"(\[CPUID [0-9A-F]{4}\]$)")));
#else
    EXPECT_FALSE(cpu.x86);
    EXPECT_EQ(processorText(cpu), "");
#endif
}

TEST(LiveMachine, SystemFromUname) {
    const System system = readSystem();
    EXPECT_EQ(system.kernelName, "Linux");
    EXPECT_FALSE(system.release.empty());
    // The version in parentheses is required; the distribution after a comma is optional.
    EXPECT_TRUE(std::regex_match(systemText(system), std::regex(R"(Linux Wersja \S+ \(.+\)(, .+)?)")));
}

}  // namespace
