#include "dataset/EncodingApply.h"

#include "core/TextMessage.h"
#include "dataset/EncodingMessages.h"
#include "dataset/PairTransform.h"

void checkColumns(const Encoding& e, int columns, const std::string& fileName) {
    if (columns == e.columns) return;
    throw TextMessage(txt::kApplyFileHead + fileName + txt::kApplyColumns + std::to_string(columns) +
                      txt::kApplyColumnsTail + std::to_string(e.columns));
}

EncodingApplier::EncodingApplier(const Encoding& e, UnseenPolicy policy, const std::string& fileName)
    : e_(e), policy_(policy), fileName_(fileName), counter_(fileName) {
    if (e.kind != EncodingKind::Standardize) tables_ = tablesFromEncoding(e);
}

void EncodingApplier::takeLayout(mApp& doc) const {
    mDane& t = *doc.getTable();
    t.option.classCol = e_.classColumn;
    t.option.missingMark = mString(e_.missingMark);
    if (e_.continuous)
        doc.setContinuous(*e_.continuous);
    else
        doc.clearContinuous();
}

void EncodingApplier::apply(mApp& doc) {
    mDane* t = doc.getTable();
    if (!t || !t->hasData()) return;
    checkColumns(e_, t->cols(), fileName_);
    takeLayout(doc);
    doc.matrixOk = 1;
    encodeAsTest(doc, e_.transform, tables_, policy_, counter_);
}

UnseenReport applyEncoding(const Encoding& e, mApp& doc, UnseenPolicy policy) {
    EncodingApplier applier(e, policy, doc.fileName());
    applier.apply(doc);
    return applier.unseen();
}
