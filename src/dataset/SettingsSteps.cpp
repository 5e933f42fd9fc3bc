#include "dataset/SettingsSteps.h"

#include "dataset/ClassColumn.h"
#include "dataset/Operations.h"

namespace {

bool sameLayout(const FileLayout& a, const FileLayout& b) {
    return a.format == b.format && a.labelPos == b.labelPos && a.labelPrefix.view() == b.labelPrefix.view() &&
           a.writeHeader == b.writeHeader;
}

}  // namespace

std::unique_ptr<ChangeStep> presetStep(mApp& doc, FormatType type, bool isTest) {
    ChangeRecorder before = ChangeRecorder::settings(doc);
    const DocumentSettings was = DocumentSettings::of(doc);
    const NamedFormat& preset = namedFormat(type);
    doc.setFormat(preset.format());
    doc.setOption(preset.apply(doc.getOption(), isTest));
    doc.setFileName(replaceSuffix(doc.fileName(), preset.suffix(isTest)));
    if (was.sameAs(DocumentSettings::of(doc))) return nullptr;  // the document had these settings already
    return before.finish(changeName(presetOperation(type)));
}

std::unique_ptr<ChangeStep> classColumnStep(mApp& doc, int classCol, const mString& missingMark) {
    mOption option = doc.getOption();
    classCol = clampedClassColumn(classCol, option.cols);
    if (classCol == option.classCol && missingMark.view() == option.missingMark.view()) return nullptr;
    ChangeRecorder before = ChangeRecorder::settings(doc);
    option.classCol = classCol;
    option.missingMark = missingMark;
    doc.setOption(option);
    return before.finish(changeName(Operation::ClassColumn));
}

std::unique_ptr<ChangeStep> continuousStep(mApp& doc, const Flags& flags) {
    const Flags* now = doc.getContinuous();
    if (now && *now == fittedFlags(flags, doc.getOption().cols)) return nullptr;
    ChangeRecorder before = ChangeRecorder::settings(doc);
    doc.setContinuous(flags);
    return before.finish(changeName(Operation::Continuous));
}

FileLayout FileLayout::of(const mApp& doc) {
    const mOption option = doc.getOption();
    return {doc.getTable()->format, option.labelPos, option.labelPrefix, option.writeHeader};
}

std::unique_ptr<ChangeStep> formatStep(mApp& doc, const FileLayout& layout) {
    if (sameLayout(layout, FileLayout::of(doc))) return nullptr;
    ChangeRecorder before = ChangeRecorder::settings(doc);
    doc.setFormat(layout.format);
    mOption option = doc.getOption();
    option.labelPos = layout.labelPos;
    option.labelPrefix = layout.labelPrefix;
    option.writeHeader = layout.writeHeader;
    doc.setOption(option);
    return before.finish(changeName(Operation::Format));
}
