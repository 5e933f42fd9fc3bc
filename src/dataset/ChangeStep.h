#pragma once
// ChangeStep: one change of a document's data, kept so that it can be taken back and done again. A step
// keeps only what its change touched (one text for a cell edit, the columns or rows it replaced, the whole
// old table when the whole table was replaced) and the table's settings and flags. Undo and redo are the
// same exchange: the step and the document swap what they hold. A step never holds the file name: only
// Save As renames a document, and undo never takes it back to a file it no longer stands for.
//
// ChangeRecorder takes the picture before a change and makes the step once the change has run. A step
// function of the change recipe (docs/architecture.md) is made of it:
//     std::unique_ptr<ChangeStep> halveStep(mApp& doc, int col) {
//         ChangeRecorder before = ChangeRecorder::columns(doc, {col});
//         halve(doc, col);
//         return before.finish(changeName(Operation::Halve));
//     }
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Axis.h"
#include "core/TextMessage.h"
#include "core/mDane.h"
#include "dataset/Replay.h"
#include "dataset/RowOrder.h"
#include "dataset/mApp.h"

// The settings part of a document's state: what every step keeps (never the file name).
struct DocumentSettings {
    mFormat format;
    mOption option;
    std::optional<Flags> flags;
    TextEncoding encoding = TextEncoding::Cp1250;
    bool byteOrderMark = false;

    static DocumentSettings of(const mApp& doc);
    void applyTo(mApp& doc) const;
    std::size_t bytes() const;  // beyond the object itself
    // The same format, options (but the dimensions) and flags: a command that leaves them makes no step.
    bool sameAs(const DocumentSettings& other) const;
};

// The two hold the same format, options, flags and encoding.
bool sameSettings(const DocumentSettings& a, const DocumentSettings& b);

class ChangeStep {
  public:
    using Clock = std::chrono::steady_clock;

    // The part of the table that a step exchanges (none for a change of the settings alone).
    class Data {
      public:
        virtual ~Data() = default;
        virtual void swap(mApp& doc) = 0;
        virtual std::size_t bytes() const = 0;
    };

    ChangeStep(std::string name, DocumentSettings settings, std::unique_ptr<Data> data);
    ChangeStep(const ChangeStep&) = delete;
    ChangeStep& operator=(const ChangeStep&) = delete;

    // The name shown with "Cofnij" and "Ponów" (UTF-8).
    const std::string& name() const { return name_; }
    // Steps made on the two documents of a pair by one command share a non-zero link.
    std::uint64_t link() const { return link_; }
    void setLink(std::uint64_t link) { link_ = link; }
    Clock::time_point made() const { return made_; }
    // How the batch tool makes the same change; none when no step function said (no batch form).
    const std::shared_ptr<const Replay>& replay() const { return replay_; }
    void setReplay(Replay replay) { replay_ = std::make_shared<const Replay>(std::move(replay)); }

    // Exchanges what the step holds with the document's state: the first call takes the change back, the
    // next does it again, and so on.
    void swap(mApp& doc);
    std::size_t bytes() const;

  private:
    std::string name_;
    DocumentSettings settings_;
    std::unique_ptr<Data> data_;
    std::uint64_t link_ = 0;
    Clock::time_point made_ = Clock::now();
    std::shared_ptr<const Replay> replay_;
};

// The step (none stays none) with the batch form of its change.
inline std::unique_ptr<ChangeStep> withReplay(std::unique_ptr<ChangeStep> step, Replay replay) {
    if (step) step->setReplay(std::move(replay));
    return step;
}

// A new link for the steps that one command makes on the two documents of a pair.
std::uint64_t newChangeLink();

// The message of a change that failed half way, with the step that takes back what it did (kept like any
// other step: the data stay as the failed operation left them).
class FailedChange : public TextMessage {
  public:
    FailedChange(const std::string& text, std::unique_ptr<ChangeStep> step)
        : TextMessage(text), step_(std::make_shared<std::unique_ptr<ChangeStep>>(std::move(step))) {}
    // The step; whoever takes it first gets it.
    std::unique_ptr<ChangeStep> takeStep() const { return std::move(*step_); }

  private:
    // Shared, as an exception object is copied.
    std::shared_ptr<std::unique_ptr<ChangeStep>> step_;
};

class ChangeRecorder {
  public:
    // The change edits one cell.
    static ChangeRecorder cell(mApp& doc, int row, int col);
    // The change rewrites these columns in place (their number stays).
    static ChangeRecorder columns(mApp& doc, std::vector<int> cols);
    // The change replaces columns at .. at + count - 1 by any number of columns (count 0: inserts at at).
    static ChangeRecorder columnSplice(mApp& doc, int at, int count);
    // The same for rows.
    static ChangeRecorder rowSplice(mApp& doc, int at, int count);
    // The change rewrites the cells of a block: rows x cols from (row, col), inside the table.
    static ChangeRecorder block(mApp& doc, int row, int col, int rows, int cols);
    // The change moves one row or column from one place to another.
    static ChangeRecorder moved(mApp& doc, Axis axis, int from, int to);
    // The change puts the rows in the order given (gatherRows): the step keeps the order alone.
    static ChangeRecorder reordered(mApp& doc, RowOrder order);
    // The change may rewrite anything: the whole table is kept.
    static ChangeRecorder table(mApp& doc);
    // The change touches the settings or flags only.
    static ChangeRecorder settings(mApp& doc);

    // The step that takes the change back; call once, after the change ran (also after it failed half way).
    std::unique_ptr<ChangeStep> finish(std::string name);
    // A change of the whole table that left the document as it was (every cell, setting and flag): there is
    // nothing to take back. False for the other kinds of change. Call before finish().
    bool leftUnchanged() const;
    // Runs the change and hands back its step, none for a whole-table change that left everything as it
    // was. A change that can fail half way runs so: its TextMessage comes back as a FailedChange that holds
    // the step of what it did before failing.
    template <typename Change>
    std::unique_ptr<ChangeStep> run(std::string name, Change&& change) {
        try {
            change();
        } catch (const TextMessage& e) {
            throw FailedChange(e.text(), finish(std::move(name)));
        }
        if (leftUnchanged()) return nullptr;
        return finish(std::move(name));
    }
    // Brings the document back to the state before the change (after a failed change).
    void rollback();

  private:
    enum class Kind {
        Cell,
        Columns,
        Block,
        ColumnSplice,
        RowSplice,
        MoveRow,
        MoveColumn,
        Reordered,
        Table,
        Settings
    };
    ChangeRecorder(mApp& doc, Kind kind);
    std::unique_ptr<ChangeStep::Data> finishData();

    mApp& doc_;
    Kind kind_;
    DocumentSettings before_;
    int at_ = 0, count_ = 0, to_ = 0;
    int colsBefore_ = 0, rowsBefore_ = 0;
    std::vector<int> cols_;
    std::vector<Column> columns_;
    std::optional<std::string> text_;
    RowOrder order_;
    std::unique_ptr<mDane> table_;
};
