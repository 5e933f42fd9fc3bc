#pragma once
// pDokumentOpcje: the document's options, its task priority and the logging of the engine's work to files.
// A click on a priority chooses it and closes the window; the close box (or Esc) keeps the priority as it
// was. However it closed, the window hands back the priority chosen (none when none was) and the logging
// switch as the user left it; the document applies them.
#include <QDialog>
#include <functional>
#include <optional>

#include "tasks/WindowMessages.h"

class QCheckBox;
class QRadioButton;

class pDokumentOpcje : public QDialog {
    Q_OBJECT
  public:
    using Chosen = std::function<void(std::optional<TaskPriority> priority, bool logging)>;
    // title: the document window's title; parent: the document window.
    pDokumentOpcje(const QString& title, TaskPriority priority, bool logging, Chosen chosen, QWidget* parent);

    QRadioButton* priorityButton(TaskPriority priority) const { return buttons_[int(priority)]; }
    QCheckBox* logging() const { return logging_; }

  private:
    void choose(TaskPriority priority);

    QRadioButton* buttons_[3] = {};
    QCheckBox* logging_ = nullptr;
    std::optional<TaskPriority> priority_;
};
