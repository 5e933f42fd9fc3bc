/*
 * Runs a queue of changes, called legs, each on one or two documents. For each leg it waits until
 * the documents are idle and runs the change under progress bars. It then records the resulting
 * steps, sharing one link when several steps belong together, shows the messages and the table,
 * and frees the documents. After the last leg it reports the legs that were left unchanged and
 * hands the first document's window to the final callback.
 */
#include "tasks/ChangeTask.h"

#include <algorithm>

#include "core/Messages.h"
#include "dataset/ChangeStep.h"
#include "tasks/TextCodec.h"

namespace {

void show(const TaskMessage& message) {
    // Any title other than the error title, the warning title included, is shown as a warning.
    const MessageTitle title = message.title == txt::kError ? MessageTitle::Error : MessageTitle::Warning;
    showMessage(title, fromCp1250(message.text));
}

// The progress bar of a document that is not shown again empties as after a show.
void emptyProgress(const DocRef& doc) {
    doc.progress(ProgressParam::Step);
    doc.progress(ProgressParam::Done);
}

}  // namespace

ChangeTask::ChangeTask(TaskDocument* document, Change change) {
    then(document, std::move(change));
}

ChangeTask::ChangeTask(TaskDocument* first, TaskDocument* second, JointChange change) {
    legs_.push_back({DocRef(first), DocRef(second), std::move(change)});
}

ChangeTask* ChangeTask::then(TaskDocument* document, Change change) {
    // A single-document change is wrapped as a joint change with no second document, no second
    // step and no messages.
    legs_.push_back({DocRef(document), DocRef(), [change = std::move(change)](mApp& data, mApp*) {
                         return ChangeSteps{change(data), nullptr, {}};
                     }});
    return this;
}

ChangeTask* ChangeTask::announce(StatusText text) {
    announce_ = text;
    return this;
}

ChangeTask* ChangeTask::markedBusy() {
    markedBusy_ = true;
    return this;
}

ChangeTask* ChangeTask::whenUnchanged(UnchangedNote note) {
    unchangedNote_ = std::move(note);
    return this;
}

ChangeTask* ChangeTask::afterwards(Done done) {
    done_ = std::move(done);
    return this;
}

// Waits until the leg's documents are idle and marks them busy; false when the first window is gone (a
// second document whose window is gone is still changed: the task keeps its dataset).
bool ChangeTask::seize(const Leg& leg) const {
    const std::chrono::milliseconds poll(100);
    // Only the first document decides whether the leg runs; the second is marked busy when
    // present, and its result is ignored.
    if (!leg.first || !leg.first.markBusyWhenIdle(poll)) return false;
    if (leg.second) leg.second.markBusyWhenIdle(poll);
    return true;
}

// The change with the documents' progress bars; a failure is reported once the bars have stopped.
ChangeSteps ChangeTask::run(const Leg& leg, bool& failed) const {
    std::optional<pProgress> progress[2];
    // The bars are held in optionals so that they can be stopped before any error box appears.
    progress[0].emplace(leg.first, priority());
    if (leg.second) progress[1].emplace(leg.second, priority());
    ChangeSteps steps;
    std::optional<std::string> failure;
    try {
        steps = leg.change(leg.first.data(), leg.second ? &leg.second.data() : nullptr);
    } catch (const FailedChange& e) {
        // A failed change may still carry a step for the first table; it is kept so that it is
        // recorded.
        steps.first = e.takeStep();
        failure = e.text();
    } catch (const TextMessage& e) {
        failure = e.text();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    for (auto& p : progress) p.reset();
    failed = failure.has_value();
    if (failure) reportError(*failure);
    return steps;
}

void ChangeTask::record(const DocRef& doc, std::unique_ptr<ChangeStep> step) {
    if (!step) return;
    // Steps are linked when the task has several legs or a leg has a second document. The link is
    // created on the first recorded step.
    if (legs_.size() > 1 || legs_.front().second) {
        if (!link_) link_ = newChangeLink();
        step->setLink(link_);
        linked_.push_back(&doc);
    }
    doc.record(std::move(step));
}

void ChangeTask::finishLegs(const std::vector<bool>& unchanged) {
    // A link that only one step got joins it to nothing.
    if (linked_.size() == 1) linked_.front()->unlinkChange(link_);
    if (unchangedNote_ && std::find(unchanged.begin(), unchanged.end(), true) != unchanged.end())
        unchangedNote_(unchanged);
}

void ChangeTask::work() {
    if (legs_.empty() || !legs_.front().first.exists()) return;
    if (announce_) legs_.front().first.sendMain(Msg::StatusText, long(*announce_));
    std::vector<bool> unchanged(legs_.size(), false);
    for (std::size_t i = 0; i < legs_.size(); ++i) {
        const Leg& leg = legs_[i];
        // With markedBusy set, the first leg runs without seizing its documents.
        if (!(i == 0 && markedBusy_) && !seize(leg)) continue;
        bool failed = false;
        ChangeSteps steps = run(leg, failed);
        // A leg counts as unchanged only when a note is wanted, the change did not fail and it
        // produced neither step.
        unchanged[i] = unchangedNote_ && !failed && !steps.first && !steps.second;
        record(leg.first, std::move(steps.first));
        if (leg.second) record(leg.second, std::move(steps.second));
        for (const TaskMessage& message : steps.messages) show(message);
        for (const DocRef* doc : {&leg.first, &leg.second}) {
            if (!*doc) continue;
            if (unchanged[i])
                emptyProgress(*doc);
            else
                showTable(*doc);
            doc->markBusy(false);
        }
    }
    finishLegs(unchanged);
    if (done_) legs_.front().first.withWindow(done_);
}
