#pragma once
// Conversions at the windows' boundary: cells and messages are Windows-1250 bytes, widgets show Unicode.
#include <QString>
#include <string>
#include <string_view>

QString fromCp1250(std::string_view bytes);
std::string toCp1250(const QString& text);  // a character the code page cannot hold becomes '?'
// The characters of text that the code page cannot hold, each once, in order; empty when it holds them all.
QString notInCp1250(const QString& text);
