#pragma once
// ChangeHistory: the steps of one document that can be taken back (undo) and done again (redo), and
// whether the document's state is the one its file holds.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dataset/ChangeStep.h"

// One change done on the document, as the script of its history sees it.
struct ReplayEntry {
    std::string name;                      // the step's name (UTF-8)
    std::shared_ptr<const Replay> replay;  // how the batch tool makes it; none: no batch form
    std::uint64_t link = 0;                // shared with the partner's step of the same command
    ChangeStep::Clock::time_point made;
};

class ChangeHistory {
  public:
    // Adds a step just made; the steps that could be redone go. A step larger than the budget is not kept,
    // nor is any step before it (they could no longer be taken back in order): false then.
    bool push(std::unique_ptr<ChangeStep> step, std::size_t budget);

    const ChangeStep* nextUndo() const { return done_.empty() ? nullptr : done_.back().step.get(); }
    const ChangeStep* nextRedo() const { return undone_.empty() ? nullptr : undone_.back().step.get(); }
    // Takes the newest change back; does the last change taken back again. Nothing without one.
    void undo(mApp& doc);
    void redo(mApp& doc);

    // The document's state is now what its file holds; a state without a file never is.
    void markSaved() { saved_ = state(); }
    void markUnsaved() { saved_ = kNever; }
    bool modified() const { return state() != saved_; }

    // Memory held by the steps.
    std::size_t bytes() const { return bytes_; }
    bool empty() const { return done_.empty() && undone_.empty(); }
    // When the step that goes first to save memory was made: the oldest that can be taken back, else the
    // last that would be done again.
    std::optional<ChangeStep::Clock::time_point> oldest() const;
    void dropOldest();
    // Forgets every step after a change that was not kept: the state now is none that a step leads to.
    // The steps done stay in the replays.
    void clear();
    // The changes that lead from the document as read to its state now, oldest first: the steps that can
    // be taken back, after those no longer kept (dropped to save memory, or before a change too large to
    // keep). Steps taken back are not among them.
    std::vector<ReplayEntry> replays() const;
    // Gives the newest step a link with the newest step of the partner's history (one change of a pair).
    // (A step too large to keep is newest among the replays.)
    void linkNewest(std::uint64_t link) {
        if (!done_.empty())
            done_.back().step->setLink(link);
        else if (!earlier_.empty())
            earlier_.back().link = link;
    }
    // The steps of this link are the document's own again: the partner kept no step of that change.
    void unlink(std::uint64_t link);

  private:
    static constexpr std::uint64_t kNever = ~std::uint64_t(0);
    struct Entry {
        std::unique_ptr<ChangeStep> step;
        std::uint64_t state;  // the state this step leads to when done
    };
    std::uint64_t state() const { return done_.empty() ? floor_ : done_.back().state; }
    void forget(std::deque<Entry>& steps, bool front);
    static ReplayEntry entryOf(const ChangeStep& step);

    std::deque<Entry> done_;    // back: the next to take back
    std::deque<Entry> undone_;  // back: the next to do again
    std::uint64_t next_ = 1;
    std::uint64_t floor_ = 0;  // the state before the oldest step kept
    std::uint64_t saved_ = 0;
    std::size_t bytes_ = 0;
    std::vector<ReplayEntry> earlier_;  // the done steps no longer kept, oldest first
};

// Drops the oldest steps of all the histories until they hold no more than budget bytes together.
void keepWithinBudget(const std::vector<ChangeHistory*>& histories, std::size_t budget);
