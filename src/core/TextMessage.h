#pragma once
// The one error type of the data operations: a message text in Windows-1250, shown to the user as it is.
#include <stdexcept>
#include <string>

class TextMessage : public std::runtime_error {
  public:
    explicit TextMessage(const std::string& text) : std::runtime_error(text) {}
    const std::string text() const { return what(); }
};

// A save that goes ahead only when the user says so: over a read-only target, or with cells that would
// read back otherwise (the batch tool's --force, the desktop program's "Zapisz mimo to").
class SaveRefused : public TextMessage {
  public:
    using TextMessage::TextMessage;
};
