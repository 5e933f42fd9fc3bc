/*
 * Runs the document's progress bar in two ways. The Progress message arms it with a row count,
 * then steps or fills it; one second after a fill, the timer empties and disarms it. The
 * ProgressDisplay calls set, step and fill the value directly.
 */
#include "ui/DocumentProgress.h"

#include <QTimer>
#include <algorithm>

DocumentProgress::DocumentProgress(QWidget* parent) : QProgressBar(parent) {
    setFixedHeight(12);
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] {
        setValue(0);
        armed_ = false;
        timer_->stop();
    });
}

bool DocumentProgress::message(ProgressParam param, int rows) {
    if (!armed_) {
        // Zero or negative rows leave the bar unarmed.
        if (rows < 1) return false;
        armed_ = true;
        setValue(0);
        QProgressBar::setMaximum(rows);
        return true;
    }
    if (param == ProgressParam::Step && value() < maximum()) {
        setValue(value() + 1);
    } else {
        setValue(maximum());
        timer_->start();
    }
    return false;
}

void DocumentProgress::start() {
    setValue(0);
}

void DocumentProgress::setMaximum(int maximum) {
    QProgressBar::setMaximum(maximum);
}

bool DocumentProgress::advance(int step, bool withinLimit) {
    // With maximum 100 and value 98, a step of 5 fills the bar and returns false.
    if (withinLimit && value() + step < maximum()) {
        setValue(value() + step);
        return true;
    }
    setValue(maximum());
    return false;
}

bool DocumentProgress::full() const {
    return value() == maximum();
}

void DocumentProgress::fill() {
    setValue(maximum());
}

void DocumentProgress::showShare(double share) {
    // Never moves back: a share of 0.4 of 100 gives 40 only when the value is lower.
    setValue(std::max(value(), int(maximum() * share)));
}
