#pragma once
// The command tables of the windows: one row per command (its name, caption, key, hint, when it is
// enabled, what it runs, and the data operation it stands for), from which the menus, the document menu and
// the toolbar are made. A new command is one row.
#include <QAction>
#include <QKeySequence>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "dataset/Operations.h"

// When a command can be given.
enum class WhenEnabled {
    Always,        // whatever the documents do
    DocumentIdle,  // an active document that no task works on
    DocumentOpen,  // any open document, also a busy one (the window arrangement)
    History,       // a step to take back or do again (the undo history decides)
};

template <typename Owner>
struct CommandRow {
    const char* name;     // the action's object name ("Trans1")
    const char* caption;  // UTF-8, "&" before the access key; empty for a toolbar button alone
    QKeyCombination key;  // Qt::Key_unknown: none
    const char* hint;     // "short|long" (tool tip | status bar), one text for both, or nullptr
    WhenEnabled enabled;
    void (*run)(Owner& owner);
    std::optional<Operation> operation = std::nullopt;  // the data operation the command runs
};

// The action of a row, a child of owner, triggering row.run on owner.
template <typename Owner>
QAction* makeCommand(Owner* owner, const CommandRow<Owner>& row) {
    auto* a = new QAction(QString::fromUtf8(row.caption), owner);
    a->setObjectName(QString::fromLatin1(row.name));
    if (row.key.key() != Qt::Key_unknown) a->setShortcut(QKeySequence(row.key));
    if (row.hint) {
        const QString hint = QString::fromUtf8(row.hint);
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        a->setToolTip(bar < 0 ? hint : hint.left(bar));
        a->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    }
    // The batch tool's command of the same operation, for the help and its tests.
    if (row.operation && batchCommand(*row.operation))
        a->setProperty("batchCommand", QString::fromLatin1(batchCommand(*row.operation)));
    QObject::connect(a, &QAction::triggered, owner, [owner, run = row.run] { run(*owner); });
    return a;
}

// The rows' actions in their order.
template <typename Owner>
std::vector<QAction*> makeCommands(Owner* owner, std::span<const CommandRow<Owner>> rows) {
    std::vector<QAction*> actions;
    for (const CommandRow<Owner>& row : rows) actions.push_back(makeCommand(owner, row));
    return actions;
}
