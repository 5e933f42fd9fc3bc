/*
 * Stages every document's file, then the extra files, in one FileBatch. commit comes last, so a
 * failure while staging leaves every target as it was.
 */
#include "dataset/SaveDocuments.h"

#include "io/FileBatch.h"

void saveDocuments(const std::vector<DocumentFile>& files, StagingFolders& staging, bool force,
                   const std::function<void(FileBatch&)>& more) {
    FileBatch batch(staging, force);
    for (const DocumentFile& f : files) f.document.stage(batch, f.fileName);
    if (more) more(batch);
    batch.commit();
}

void savePair(mApp& training, const std::string& trainingFile, mApp& test, const std::string& testFile,
              bool force) {
    StagingFolders staging;
    saveDocuments({{training, trainingFile}, {test, testFile}}, staging, force);
}
