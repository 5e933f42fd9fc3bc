#pragma once
// The one error type of the data operations: a message text in Windows-1250, shown to the user as it is.
#include <stdexcept>
#include <string>

class TextMessage : public std::runtime_error {
  public:
    explicit TextMessage(const std::string& text) : std::runtime_error(text) {}
    const std::string text() const { return what(); }
};
