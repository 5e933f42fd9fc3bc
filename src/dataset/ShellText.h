#pragma once
// Texts in a POSIX shell script, written so that the shell takes them as they are: a file name, a cell's
// text or a mark typed by a user never becomes a command, an option or a second word.
#include <string>
#include <string_view>

namespace shell {

// The text as one word in single quotes (a quote inside as '\''): nothing in it is expanded. Texts of
// letters only (and /._-+=:,@%) stand without quotes.
std::string quoted(std::string_view text);
// The text can stand in a script as it is: no control bytes (tab, line ends) and, where it has bytes from
// 128 on, valid UTF-8 (the script's encoding).
bool readable(std::string_view text);
// The single-quoted format for printf that writes exactly these bytes: a backslash and a percent sign
// doubled, control bytes, the quote, a leading dash and (in a text that is not UTF-8) every byte from 128 on
// as \ooo.
std::string printfFormat(std::string_view bytes);
// The text of a comment line: every control byte (a line end would end the comment) becomes '?'.
std::string commentText(std::string_view text);

}  // namespace shell
