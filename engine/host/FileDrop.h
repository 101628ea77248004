#pragma once
// Files dropped on the window reach the app here: the app sets one receiver; the window
// host (and the automation "drop") hands each dropped path to it. Without a receiver a
// drop is logged and ignored.
#include <functional>
#include <string>

namespace engine {

class FileDrop {
public:
    using Receiver = std::function<void(const std::string& path)>;
    /// Replaces the receiver (empty: drops are ignored).
    static void Set(Receiver receiver);
    /// A file was dropped. A receiver that throws is logged; the app goes on.
    static void Deliver(const std::string& path);
};

}  // namespace engine
