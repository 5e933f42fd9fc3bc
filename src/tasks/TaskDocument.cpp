#include "tasks/TaskDocument.h"

DocRef::DocRef(TaskDocument* document)
    : guard_(document ? document->object() : nullptr),
      main_(document ? document->mainWindow() : nullptr),
      doc_(document),
      data_(document ? document->dataset() : nullptr),
      priority_(document ? document->priority() : 1) {}

bool DocRef::withWindow(const std::function<void(TaskDocument&)>& work) const {
    if (!doc_) return false;
    return runOnUi(guard_, [&] { work(*doc_); });
}

bool DocRef::exists() const {
    return withWindow([](TaskDocument&) {});
}
