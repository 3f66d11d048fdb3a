// Records the message boxes a test makes the programs show and answers them
// from a queue; without a queued answer: Yes, Retry, else OK.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "support/message_hook.h"

namespace testing_support {

// One box as the hooked function received it; the strings are copies, because the views passed in
// need not outlive the call.
struct ShownBox {
  std::string text;
  std::string title;
  kit::Buttons buttons;
  kit::Icon icon;
};

class MessageRecorder {
 public:
  MessageRecorder() {
    // The function keeps `this`, so the recorder must stay where it is while hooked; hence no
    // copying.
    hookMessageBoxes([this](std::string_view text, std::string_view title, kit::Buttons buttons, kit::Icon icon, int) {
      shown.push_back({std::string(text), std::string(title), buttons, icon});
      // Answers go out in order, unchecked against the buttons: with No and Ok queued, a third
      // YesNo box gets Yes.
      if (!answers.empty()) {
        kit::Answer a = answers.front();
        answers.pop_front();
        return a;
      }
      switch (buttons) {
        case kit::Buttons::YesNo:
        case kit::Buttons::YesNoCancel: return kit::Answer::Yes;
        case kit::Buttons::RetryCancel: return kit::Answer::Retry;
        default: return kit::Answer::Ok;
      }
    });
  }
  // Empties the one shared hook without restoring an earlier function, so recorders should not
  // overlap.
  ~MessageRecorder() { hookMessageBoxes({}); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<ShownBox> shown;
  std::deque<kit::Answer> answers;
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& b : shown) out.push_back(b.text);
    return out;
  }
  // Forgets the boxes shown so far; queued answers stay for later ones.
  void clear() { shown.clear(); }
};

}  // namespace testing_support
