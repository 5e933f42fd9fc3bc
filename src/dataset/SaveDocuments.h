#pragma once
// Saving documents together: a training document and its test document each to its own file (each with
// its ".names" file when C4.5), every file or none.
#include <functional>
#include <string>
#include <vector>

#include "dataset/mApp.h"
#include "io/StagingFolders.h"

class FileBatch;

struct DocumentFile {
    mApp& document;
    std::string fileName;
};

// Writes each document to its file, staged in folders of staging, and stages what more adds (an encoding
// file); the files replace their targets together, or no target is touched. Throws the message of the
// first failure (SaveRefused, unless forced, for a save the user has to confirm: a read-only target, cells
// that will not read back the same).
void saveDocuments(const std::vector<DocumentFile>& files, StagingFolders& staging, bool force = false,
                   const std::function<void(FileBatch&)>& more = {});

// The pair Save of the desktop program: the training and the test document, all files or none.
void savePair(mApp& training, const std::string& trainingFile, mApp& test, const std::string& testFile,
              bool force = false);
