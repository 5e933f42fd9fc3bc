#pragma once
// pDokumentOpcje: the document's options, its task priority and the logging of the engine's work to files.
// A click on a priority stores it with the logging switch and closes the window; the close box (or Esc)
// keeps the priority as it was and stores the logging switch as the user left it. The document's dialog
// flag stays set while the window is open.
#include <QDialog>
#include <QPointer>

#include "tasks/WindowMessages.h"

class QCheckBox;
class QRadioButton;
class TDokument;

class pDokumentOpcje : public QDialog {
    Q_OBJECT
  public:
    explicit pDokumentOpcje(TDokument* document);

    QRadioButton* priorityButton(TaskPriority priority) const { return buttons_[int(priority)]; }
    QCheckBox* logging() const { return logging_; }

  private:
    void choose(TaskPriority priority);

    QPointer<TDokument> doc_;
    QRadioButton* buttons_[3] = {};
    QCheckBox* logging_ = nullptr;
    bool chosen_ = false;
    TaskPriority priority_ = TaskPriority::Low;
};
