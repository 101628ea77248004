#pragma once
// A catalog file that cannot be used: which file, which member, and why. Thrown by the
// parsers; what() reads "<file>: <member>: <reason>".
#include <stdexcept>
#include <string>

namespace app {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string member, std::string reason)
        : std::runtime_error(Compose(file, member, reason)),
          File(std::move(file)), Member(std::move(member)), Reason(std::move(reason)) {}

    std::string File;
    std::string Member;  // "/"-joined member path; empty for the file as a whole
    std::string Reason;

private:
    static std::string Compose(const std::string& file, const std::string& member, const std::string& reason) {
        return file + ": " + (member.empty() ? std::string("(root)") : member) + ": " + reason;
    }
};

}  // namespace app
