#pragma once
// Conversions at the windows' boundary: cells, names and marks are bytes in their document's encoding
// (Windows-1250 or UTF-8), the program's own messages Windows-1250 bytes, and widgets show Unicode.
#include <QString>
#include <string>
#include <string_view>

#include "core/TextEncoding.h"

QString fromCp1250(std::string_view bytes);
std::string toCp1250(const QString& text);  // a character the code page cannot hold becomes '?'
// The characters of text that the code page cannot hold, each once, in order; empty when it holds them all.
QString notInCp1250(const QString& text);

// A document's bytes as the widgets show them (a malformed UTF-8 sequence shows as U+FFFD).
QString fromDocument(std::string_view bytes, TextEncoding encoding);
// Text typed or pasted into a document, as its bytes. Check it with notHeldBy first: a letter the encoding
// cannot hold would become '?'.
std::string toDocument(const QString& text, TextEncoding encoding);
// The letters of text that the encoding cannot hold, each once, in order; empty when it holds them all (UTF-8
// holds every letter; a lone half of a surrogate pair is none).
QString notHeldBy(const QString& text, TextEncoding encoding);
// The encoding as the status bar and the dialogs name it: "UTF-8" (with "BOM" when the file begins with a
// byte-order mark) or "Windows-1250".
QString encodingCaption(TextEncoding encoding, bool byteOrderMark = false);
// The refusal of text that the document's encoding cannot hold: the letters and the encoding named, then
// what the user can do (a Polish sentence of its own).
QString notHeldMessage(const QString& letters, TextEncoding encoding, const QString& then);
