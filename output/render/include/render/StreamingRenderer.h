// What a renderer implements besides executeRendering when it can render the job data without
// holding it: it reads the job through a RendererInput (written to a descriptor, inside the kernel
// where the job's bytes are in a file) and hands its rendering on as a file that becomes the job
// data without being copied. The PDL writer calls renderStream in place of executeRendering while
// it holds the job as spans of files; the results of the two calls are the same.
#pragma once

#include <basekit/PrivateDirectory.h>
#include <basekit/RenderedLayout.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

class RendererInput {
  public:
    // Receives consecutive pieces of the job data and the offset of their first byte; false
    // stops the reading.
    using PieceVisitor = std::function<bool(std::string_view bytes, std::size_t offset)>;

    virtual std::size_t size() const = 0;
    // Reads the job data in order, a piece at a time (the pieces are not kept). False when a job
    // file shrank; a visitor that stops the reading is not a failure.
    virtual bool read(const PieceVisitor& visit) const = 0;
    // Writes the whole job data to the descriptor; false when a write failed or a job file shrank.
    virtual bool writeTo(int fd) const = 0;
    // The whole text, for a renderer that needs it after all; false when a job file shrank.
    virtual bool text(std::string& out) const = 0;

  protected:
    ~RendererInput() = default;
};

class RendererOutput {
  public:
    // The rendering is the content of the file at `path`, which may be removed once this returns.
    // False, taking nothing, when it cannot be opened or is empty.
    virtual bool takeFile(const std::string& path) = 0;
    // The rendering is this text.
    virtual void takeText(std::string text) = 0;
    // The rendering is the input laid out anew.
    virtual void takeLayout(RenderedLayout layout) = 0;

  protected:
    ~RendererOutput() = default;
};

class StreamingRenderer {
  public:
    // As executeRendering: true when the renderer rendered (it has given `output` the rendering
    // and may have changed `type`); false, leaving `output` and `type` alone, otherwise.
    virtual bool renderStream(const RendererInput& input, RendererOutput& output, int& type) = 0;

  protected:
    virtual ~StreamingRenderer();
};

// Writes all the bytes to the descriptor, again after an interruption; false when a write fails.
bool WriteWhole(int fd, std::string_view bytes);

// Input and output over a text in memory, so that a renderer's executeRendering can run the same
// code as its renderStream.
class TextRendererInput final : public RendererInput {
  public:
    explicit TextRendererInput(const std::string& text) : text_(text) {}
    std::size_t size() const override { return text_.size(); }
    bool read(const PieceVisitor& visit) const override;
    bool writeTo(int fd) const override;
    bool text(std::string& out) const override;

  private:
    const std::string& text_;
};

class TextRendererOutput final : public RendererOutput {
  public:
    // The rendering lands in `text`; a layout is made from `input`, the text the renderer read.
    TextRendererOutput(std::string& text, const std::string& input) : text_(text), input_(input) {}
    bool takeFile(const std::string& path) override;
    void takeText(std::string text) override { text_ = std::move(text); }
    void takeLayout(RenderedLayout layout) override { text_ = layout.materialise(input_); }

  private:
    std::string& text_;
    const std::string& input_;
};

}  // namespace kest
