#pragma once
// The encoding file (".menc"): an Encoding as lines of text that a person can read and edit, version 1.
// Each line is a key and its fields separated by tabs; texts keep their bytes, with a backslash before
// t (tab), n (line feed), r (carriage return), \ (the backslash itself) and xHH (any other control byte).
// Lines beginning with # are comments. The lines come in a fixed order and the last is "end"; the reader
// checks every count, number and table against the others and refuses, with a message naming the line,
// whatever does not fit. Reading runs no code: it only parses. docs/encoding-format.md describes the lines.
#include <string>
#include <string_view>

#include "dataset/Encoding.h"

class FileBatch;

inline constexpr int kEncodingVersion = 1;
inline constexpr std::string_view kEncodingSuffix = ".menc";

// The file's text.
std::string encodingText(const Encoding& e);
// The encoding in text; fileName names the file in the messages. Throws TextMessage.
Encoding parseEncoding(std::string_view text, const std::string& fileName);

// Reads the file. Throws TextMessage (a file that cannot be read, or what parseEncoding refuses).
Encoding loadEncoding(const std::string& fileName);
// Stages the file in the batch, to replace its target with the batch's other files.
void stageEncoding(FileBatch& batch, const std::string& fileName, const Encoding& e);
// Writes the file on its own: it replaces its target whole, or the target stays as it was.
void saveEncoding(const std::string& fileName, const Encoding& e);
