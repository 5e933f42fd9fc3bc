/*
 * Keeps one document's change steps in two stacks and moves each step between them as undo and
 * redo swap it with the document. Each kept step carries a state number taken from next_, and
 * floor_ is the state before the oldest kept step, so comparing the current state with saved_
 * tells whether the document matches its file. Done steps that leave memory go into earlier_, so
 * replays() still lists every change since reading.
 */
#include "dataset/ChangeHistory.h"

bool ChangeHistory::push(std::unique_ptr<ChangeStep> step, std::size_t budget) {
    while (!undone_.empty()) forget(undone_, false);
    // The steps before an oversized one could no longer be undone past it, so all are cleared; its
    // entry is appended after theirs, keeping the replays oldest first.
    if (!step || step->bytes() > budget) {
        clear();
        if (step) earlier_.push_back(entryOf(*step));
        return false;
    }
    bytes_ += step->bytes();
    done_.push_back({std::move(step), next_++});
    return true;
}

void ChangeHistory::undo(mApp& doc) {
    if (done_.empty()) return;
    Entry entry = std::move(done_.back());
    done_.pop_back();
    // Swapping changes what the step holds, so its size is taken out before and counted again
    // after.
    bytes_ -= entry.step->bytes();
    entry.step->swap(doc);
    bytes_ += entry.step->bytes();
    undone_.push_back(std::move(entry));
}

void ChangeHistory::redo(mApp& doc) {
    if (undone_.empty()) return;
    Entry entry = std::move(undone_.back());
    undone_.pop_back();
    bytes_ -= entry.step->bytes();
    entry.step->swap(doc);
    bytes_ += entry.step->bytes();
    done_.push_back(std::move(entry));
}

std::optional<ChangeStep::Clock::time_point> ChangeHistory::oldest() const {
    if (!done_.empty()) return done_.front().step->made();
    if (!undone_.empty()) return undone_.front().step->made();
    return std::nullopt;
}

void ChangeHistory::dropOldest() {
    if (!done_.empty()) {
        // The dropped step's state becomes the floor, the state reached after undoing every step
        // still kept.
        floor_ = done_.front().state;
        earlier_.push_back(entryOf(*done_.front().step));
        forget(done_, true);
    } else if (!undone_.empty()) {
        forget(undone_, true);
    }
}

void ChangeHistory::unlink(std::uint64_t link) {
    for (std::deque<Entry>* steps : {&done_, &undone_})
        for (Entry& e : *steps)
            if (e.step->link() == link) e.step->setLink(0);
    for (ReplayEntry& e : earlier_)
        if (e.link == link) e.link = 0;
}

void ChangeHistory::clear() {
    for (const Entry& e : done_) earlier_.push_back(entryOf(*e.step));
    done_.clear();
    undone_.clear();
    bytes_ = 0;
    // A state number no step leads to, so modified() stays true until the next save.
    floor_ = next_++;
}

std::vector<ReplayEntry> ChangeHistory::replays() const {
    std::vector<ReplayEntry> out = earlier_;
    for (const Entry& e : done_) out.push_back(entryOf(*e.step));
    return out;
}

ReplayEntry ChangeHistory::entryOf(const ChangeStep& step) {
    return {step.name(), step.replay(), step.link(), step.made()};
}

void ChangeHistory::forget(std::deque<Entry>& steps, bool front) {
    Entry& e = front ? steps.front() : steps.back();
    bytes_ -= e.step->bytes();
    if (front)
        steps.pop_front();
    else
        steps.pop_back();
}

void keepWithinBudget(const std::vector<ChangeHistory*>& histories, std::size_t budget) {
    auto total = [&] {
        std::size_t sum = 0;
        for (const ChangeHistory* h : histories) sum += h->bytes();
        return sum;
    };
    while (total() > budget) {
        ChangeHistory* oldest = nullptr;
        for (ChangeHistory* h : histories)
            if (h->oldest() && (!oldest || *h->oldest() < *oldest->oldest())) oldest = h;
        if (!oldest) return;
        oldest->dropOldest();
    }
}
