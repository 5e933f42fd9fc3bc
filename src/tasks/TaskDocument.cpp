#include "tasks/TaskDocument.h"

#include "dataset/ChangeStep.h"

DocRef::DocRef(TaskDocument* document)
    : guard_(document ? document->object() : nullptr),
      main_(document ? document->mainWindow() : nullptr),
      doc_(document),
      data_(document ? document->dataset() : nullptr),
      priority_(document ? document->priority() : TaskPriority::Normal) {}

bool DocRef::withWindow(const std::function<void(TaskDocument&)>& work) const {
    if (!doc_) return false;
    return runOnUi(guard_, [&] { work(*doc_); });
}

bool DocRef::exists() const {
    return withWindow([](TaskDocument&) {});
}

void DocRef::record(std::unique_ptr<ChangeStep> step) const {
    withWindow([&](TaskDocument& d) { d.recordChange(std::move(step)); });
}
