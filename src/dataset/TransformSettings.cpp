/*
 * Runs one transformation, type 1 or type 2 as kind chooses, on the document.
 */
#include "dataset/TransformSettings.h"

#include "dataset/mApp.h"

void transformDocument(mApp& doc, const TransformSettings& s) {
    if (s.kind == TransformKind::Type1)
        doc.transformType1(s.mode, s.start);
    else
        doc.transformType2(s.procedure, s.firstWay);
}
