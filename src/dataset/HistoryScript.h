#pragma once
// The history of a document as a POSIX shell script of morvel-batch commands ("Zapisz historię jako
// skrypt…"): one command per change done since the file was read, each after a comment naming the step,
// passing the document from one command to the next in document state files (DocumentStateFile.h) in a
// folder of its own; the last writes the result, which holds the bytes that Save writes of the document
// now. Changes taken back are not in it. Every text that comes from outside (file names, cell texts,
// marks, pasted text) is quoted so that the shell takes it as it is.
#include <string>
#include <vector>

#include "dataset/ChangeHistory.h"

// One document of a script.
struct ScriptDocument {
    std::string name;                // the document's file name now, for the comments
    std::string originalFile;        // the file it was read from; empty when it was not read from one
    std::vector<ReplayEntry> steps;  // ChangeHistory::replays()
};

// The script that turns doc's original file into doc as it is now. partner: the other document of its
// pair, needed where a step of doc was made from the partner's data (the PCA of a pair, projected on the
// partner's eigenvectors): the script then reads the partner's file too and repeats its steps up to that
// one. Throws TextMessage (Windows-1250) naming every step that has no batch form, or why there is
// nothing to start from.
std::string historyScript(const ScriptDocument& doc, const ScriptDocument* partner = nullptr);
