#pragma once
// The label settings of the format dialog: labels on or off, before or after the vectors. The place last
// chosen is remembered while labels are off, so that switching them on again restores it.
#include "core/mStruct.h"

class LabelChoice {
  public:
    // The settings as the table holds them; labels in place are remembered.
    explicit LabelChoice(LabelPosition position)
        : position_(position), remembered_(position), on_(position != LabelPosition::None) {}

    // On: the remembered place again (none until one is chosen). Off: no labels at once.
    void switchOn(bool on) {
        on_ = on;
        position_ = on ? remembered_ : LabelPosition::None;
    }
    // Before or After, chosen while labels are on.
    void choose(LabelPosition position) { position_ = remembered_ = position; }

    bool on() const { return on_; }
    LabelPosition position() const { return position_; }
    LabelPosition remembered() const { return remembered_; }

  private:
    LabelPosition position_;
    LabelPosition remembered_;
    bool on_;
};
