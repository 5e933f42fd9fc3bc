/*
 * Builds a StatisticsSheet from the document's data on the task's thread, chooses its first
 * feature and emits it. It emits null when there is no data or the build fails.
 */
#include "tasks/pStatystyka.h"

#include "dataset/StatisticsSheet.h"

pStatystyka::pStatystyka(TaskDocument* document) : doc_(document) {}

void pStatystyka::work() {
    std::shared_ptr<StatisticsSheet> sheet;
    if (doc_ && doc_.dataPtr()) {
        const bool done = runReported(nullptr, [&] {
            sheet = std::make_shared<StatisticsSheet>(doc_.data());
            sheet->chooseFeature(sheet->firstFeature());
        });
        if (!done) sheet.reset();
    }
    emit counted(sheet);
}
