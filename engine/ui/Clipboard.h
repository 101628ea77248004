#pragma once
// The clipboard the app copies to and pastes from: the system's in a window, an
// in-memory one headless.
#include <string>

namespace engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

class MemoryClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override { _text = text; }
    std::string GetText() const override { return _text; }

private:
    std::string _text;
};

}  // namespace engine
