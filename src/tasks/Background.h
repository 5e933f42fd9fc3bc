#pragma once
// Work that needs no document of its own (a summary of what a grid shows) run on a pool's thread, with its
// result handed to the user-interface thread: then(result) runs in context's thread once the work is done,
// and never when context is gone by then. The work must not touch widgets.
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

template <typename Result, typename Work, typename Then>
void runInBackground(QObject* context, Work work, Then then,
                     QThreadPool* pool = QThreadPool::globalInstance()) {
    auto promise = std::make_shared<QPromise<Result>>();
    promise->future().then(context, std::move(then));
    promise->start();
    pool->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
}
