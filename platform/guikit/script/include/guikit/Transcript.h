// What the user of the headless GUI would see, as lines of text: the windows and dialogs as
// they open with their controls, the popups with their texts, and the script's actions.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kest::gui {

class Transcript {
  public:
    using Sink = std::function<void(std::string_view)>;

    // Every line goes to the sink at once, with its line end.
    explicit Transcript(Sink sink) : sink_(std::move(sink)) {}

    void line(std::string_view text) const;

  private:
    Sink sink_;
};

// A sink that writes to the descriptor with write(2), so that lines written before the program
// ends the process inside a callback are not lost.
Transcript::Sink DescriptorSink(int fd);

// Opens the transcript file for writing: created with mode 0600 or truncated, never through a
// symbolic link, and only a regular file (a FIFO, a directory or a device is refused). -1, with
// failure saying why, when it cannot be opened.
int OpenTranscriptFile(const std::string& path, std::string& failure);

}  // namespace kest::gui
