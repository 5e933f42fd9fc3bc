#pragma once
// Zle: the error of the PCA code. It is a text message, so callers that catch TextMessage catch it too.
#include <string>

#include "core/TextMessage.h"

class Zle : public TextMessage {
  public:
    explicit Zle(const std::string& text) : TextMessage(text) {}
};
