/*
 * Step functions for document settings: format preset, class column, continuous flags, file layout
 * and text encoding. Each returns nullptr when nothing would change. Otherwise it records the
 * document before changing it and returns the finished step with its batch form. The helpers build
 * those forms, or a form with a reason when the tool cannot express the change.
 */
#include "dataset/SettingsSteps.h"

#include "dataset/ClassColumn.h"
#include "dataset/Operations.h"
#include "dataset/Replay.h"

namespace {

// Only the text of the label prefix is compared, not the object holding it.
bool sameLayout(const FileLayout& a, const FileLayout& b) {
    return a.format == b.format && a.labelPos == b.labelPos && a.labelPrefix.view() == b.labelPrefix.view() &&
           a.writeHeader == b.writeHeader;
}

const char* labelsWord(LabelPosition p) {
    return p == LabelPosition::None ? "none" : p == LabelPosition::Before ? "before" : "after";
}

// The tool's --format gives a document of one call the training role: a test document's labels follow.
Replay presetReplay(FormatType type, bool isTest) {
    const NamedFormat& preset = namedFormat(type);
    Replay r{batchCommand(presetOperation(type)),
             {"--format", type == FormatType::Knn    ? "knn"
                          : type == FormatType::Fsm  ? "fsm"
                          : type == FormatType::Csv  ? "csv"
                          : type == FormatType::Arff ? "arff"
                                                     : "c45"}};
    if (isTest && preset.labelPosTest != preset.labelPosTraining)
        r.arguments.insert(r.arguments.end(), {"--labels", labelsWord(preset.labelPosTest)});
    return r;
}

// The tool's --continuous always marks the class column, as the marking dialog does.
Replay continuousReplay(const mApp& doc) {
    // This dereferences the flags without a check: continuousStep calls it right after
    // setContinuous.
    const Flags& flags = *doc.getContinuous();
    const int classCol = doc.getOption().classCol;
    std::vector<int> marked;
    for (std::size_t c = 0; c < flags.size(); ++c) {
        if (flags[c] > 1) return Replay::none("znacznik kolumny inny niż 0 i 1");
        if (flags[c] == 1) marked.push_back(int(c));
    }
    if (classCol >= 0 && classCol < int(flags.size()) && flags[std::size_t(classCol)] == 0)
        return Replay::none("kolumna klasy nie jest oznaczona jako ciągła");
    return {batchCommand(Operation::Continuous), {"--continuous", replay::columnList(marked)}};
}

// The layout as the tool's options on writing.
Replay formatReplay(const FileLayout& l) {
    // A comment text that begins with "?" gives an empty comment, in the tool as in the dialog.
    if (l.format.comment.view().starts_with('?'))
        return Replay::none("znacznik komentarza zaczyna się od „?”");
    const mFormat& f = l.format;
    return {batchCommand(Operation::Format), {"--comment",      f.comment.str(),
                                              "--start",        f.vecStart.str(),
                                              "--stop",         f.vecStop.str(),
                                              "--separator",    f.separator.str(),
                                              "--end-mark",     f.endMark.str(),
                                              "--header-lines", replay::number(f.headerLines),
                                              "--end-line",     replay::onOff(f.endLine),
                                              "--unix",         replay::onOff(f.unixFormat),
                                              "--header",       replay::onOff(l.writeHeader),
                                              "--labels",       labelsWord(l.labelPos),
                                              "--label-prefix", l.labelPrefix.str()}};
}

}  // namespace

// Format, options and file name are all changed before the comparison. When the document already
// had these settings, the recorder is dropped unfinished and no step is made.
std::unique_ptr<ChangeStep> presetStep(mApp& doc, FormatType type, bool isTest) {
    ChangeRecorder before = ChangeRecorder::settings(doc);
    const DocumentSettings was = DocumentSettings::of(doc);
    const NamedFormat& preset = namedFormat(type);
    doc.setFormat(preset.format());
    doc.setOption(preset.apply(doc.getOption(), isTest));
    doc.setFileName(replaceSuffix(doc.fileName(), preset.suffix(isTest)));
    if (was.sameAs(DocumentSettings::of(doc))) return nullptr;  // the document had these settings already
    return withReplay(before.finish(changeName(presetOperation(type))), presetReplay(type, isTest));
}

std::unique_ptr<ChangeStep> classColumnStep(mApp& doc, int classCol, const mString& missingMark) {
    mOption option = doc.getOption();
    // The column is clamped before the comparison, so a request that clamps to the current column
    // counts as no change.
    classCol = clampedClassColumn(classCol, option.cols);
    if (classCol == option.classCol && missingMark.view() == option.missingMark.view()) return nullptr;
    ChangeRecorder before = ChangeRecorder::settings(doc);
    option.classCol = classCol;
    option.missingMark = missingMark;
    doc.setOption(option);
    // A document without a class column has no batch form. Otherwise the tool gets the column
    // 1-based, with 0 passed as 1.
    Replay replay =
        classCol < 0
            ? Replay::none("brak kolumny klasy")
            : Replay{batchCommand(Operation::ClassColumn),
                     {"--class-column", replay::number(classCol + 1), "--missing", missingMark.str()}};
    return withReplay(before.finish(changeName(Operation::ClassColumn)), std::move(replay));
}

std::unique_ptr<ChangeStep> continuousStep(mApp& doc, const Flags& flags) {
    const Flags* now = doc.getContinuous();
    // The new flags are compared after fitting them to the column count, so flags of another
    // length that fit to the current ones make no step. A document with no flags always records
    // one.
    if (now && *now == fittedFlags(flags, doc.getOption().cols)) return nullptr;
    ChangeRecorder before = ChangeRecorder::settings(doc);
    doc.setContinuous(flags);
    return withReplay(before.finish(changeName(Operation::Continuous)), continuousReplay(doc));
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
    return withReplay(before.finish(changeName(Operation::Format)), formatReplay(layout));
}

// Nothing happens when the document already uses that encoding or has no table. The whole table is
// recorded, not only the settings. Any encoding other than Utf8 is written as cp1250.
std::unique_ptr<ChangeStep> encodingStep(mApp& doc, TextEncoding to) {
    if (doc.encoding() == to || !doc.getTable()) return nullptr;
    ChangeRecorder before = ChangeRecorder::table(doc);
    doc.convertEncoding(to);  // throws before it changes anything
    return withReplay(before.finish(changeName(Operation::Encoding)),
                      {batchCommand(Operation::Encoding),
                       {"--output-encoding", to == TextEncoding::Utf8 ? "utf-8" : "cp1250"}});
}
