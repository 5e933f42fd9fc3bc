#pragma once
// The document state file (".mdoc"): everything a document holds that its file and its next operations
// depend on, as it stands: every cell (a cell never assigned too), the columns' names, the file format,
// the table's options, the continuous flags and the text encoding. The steps of a history script pass it
// from one morvel-batch command to the next, so that each command finds the document exactly as the step
// before left it, whatever its layout could carry. Lines of text in the form of the encoding file (a key
// and its fields separated by tabs, texts escaped), then one line per row; docs/document-state-format.md
// describes them. Reading only parses, and refuses with a message naming the line whatever does not fit.
#include <string>
#include <string_view>

#include "dataset/mApp.h"

class FileBatch;

inline constexpr int kDocumentStateVersion = 1;
inline constexpr std::string_view kDocumentStateSuffix = ".mdoc";

// The file name ends in ".mdoc".
bool isDocumentStateName(std::string_view fileName);

// The file's text.
std::string documentStateText(const mApp& doc);
// Puts the state in text into the document (its table, flags and encoding); fileName names the file in
// the messages. Throws TextMessage, and the document stays as it was.
void parseDocumentState(std::string_view text, const std::string& fileName, mApp& doc);

// Reads the file into the document. Throws TextMessage.
void loadDocumentState(const std::string& fileName, mApp& doc);
// Stages the file in the batch.
void stageDocumentState(FileBatch& batch, const std::string& fileName, const mApp& doc);
