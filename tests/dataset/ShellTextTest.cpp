// Texts written into a shell script come out of sh as they went in: quoted words, printf formats and
// comments never run anything.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../ScratchDir.h"
#include "dataset/ShellText.h"

namespace {

// Runs the script with sh in the folder; its standard output.
std::string runSh(const ScratchDir& dir, const std::string& script) {
    ScratchDir::writeBytes(dir.path("t.sh"), script);
    const std::string command = "cd '" + dir.folder().string() + "' && sh t.sh";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
    return out;
}

const std::string kTexts[] = {
    "plain",
    "",
    "two words",
    "it's",
    "'",
    "$(touch pwned)",
    "`touch pwned`",
    "$HOME ${HOME} $1 $@",
    "a;touch pwned;b",
    "x | touch pwned & y",
    "\"double\" \\back\\slash\\",
    "100% %s %d %%",
    "-n",
    "--help",
    "*",
    "~",
    "tab\there",
    "line\nend\n",
    "cr\r\n",
    "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",  // UTF-8
    "\xB3\xF3\xBF\xEA",                    // Windows-1250
    "\x01\x7F\x1B[31m",
    "\\n\\t\\047",
};

}  // namespace

TEST(ShellText, QuotedWordsArePassedAsTheyAre) {
    ScratchDir dir;
    for (const std::string& text : kTexts) {
        if (text.find('\0') != std::string::npos) continue;
        SCOPED_TRACE(text);
        EXPECT_EQ(runSh(dir, "printf '%s' " + shell::quoted(text) + "\n"), text);
        EXPECT_FALSE(std::filesystem::exists(dir.path("pwned")));
    }
}

TEST(ShellText, PrintfFormatsWriteTheBytes) {
    ScratchDir dir;
    std::string withZero("a\0b", 3);
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(runSh(dir, "printf " + shell::printfFormat(text) + "\n"), text);
        // In a variable, through a command substitution that keeps the trailing line ends.
        EXPECT_EQ(
            runSh(dir, "v=$(printf " + shell::printfFormat(text + "_") + "); v=${v%_}\nprintf '%s' \"$v\"\n"),
            text);
    }
    EXPECT_EQ(runSh(dir, "printf " + shell::printfFormat(withZero) + "\n"), withZero);
    EXPECT_FALSE(std::filesystem::exists(dir.path("pwned")));
    // A format that stands in the script keeps it readable: no control bytes, and Windows-1250 letters
    // written as octal escapes.
    EXPECT_EQ(shell::printfFormat("\xB3x\tz"), "'\\263x\\011z'");
    EXPECT_EQ(shell::printfFormat("-n"), "'\\055n'");
}

TEST(ShellText, CommentsEndAtTheirLine) {
    ScratchDir dir;
    EXPECT_EQ(runSh(dir, "# " + shell::commentText("name\ntouch pwned\rx") + "\nprintf ok\n"), "ok");
    EXPECT_FALSE(std::filesystem::exists(dir.path("pwned")));
    EXPECT_TRUE(shell::readable("zażółć"));
    EXPECT_FALSE(shell::readable("\xB3\xF3"));
    EXPECT_FALSE(shell::readable("a\tb"));
}
