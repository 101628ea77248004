#pragma once
// One record of the servers file, as the servers list turns it into an item.
#include <optional>
#include <string>

namespace app {

struct ServersContent {
    std::optional<std::string> IPAddress;    // "u82qygu47g"
    std::optional<std::string> Port;         // "cxn"
    std::optional<std::string> Name;         // "hbqf7p"
    std::optional<std::string> LebuiIcon;    // "q0w0ee5nw"
    std::optional<std::string> Description;  // "s1-w"
};

}  // namespace app
