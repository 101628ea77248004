/*
 * Turns a list of findings into a report, either as text grouped by file or as one JSON document.
 * Both forms take their totals from Errors and count whatever is not an error as a warning. The
 * text form escapes control characters first, while the JSON form leaves escaping to the library.
 */
#include "tools/blockshelf-catalog/CheckReport.h"

#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

namespace catalog_tool {

namespace {

// A catalog's text may hold control characters; on a terminal they would act, not show.
std::string Printable(const std::string& text) {
    // The two halves of a byte pick its digits: 0x1B gives 1 and b, shown as \x1b. A line break
    // becomes \x0a, which keeps a finding on one line. Bytes from 0x80 up pass unchanged, so UTF-8
    // text stays readable.
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += HEX[b >> 4];
            out += HEX[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

size_t CheckReport::Errors(const std::vector<Finding>& findings) {
    size_t errors = 0;
    for (const auto& f : findings) errors += f.Level == Severity::Error;
    return errors;
}

void CheckReport::PrintText(std::ostream& out, const std::vector<Finding>& findings) {
    // Files in the order they were first reported, their findings in order.
    std::vector<std::string> order;
    // The map sorts by name, so order keeps the sequence of first appearance. The pointers refer
    // into findings, which outlives this call.
    std::map<std::string, std::vector<const Finding*>> byFile;
    for (const auto& f : findings) {
        // This test must come before the next line, where operator[] creates the entry.
        if (!byFile.count(f.File)) order.push_back(f.File);
        byFile[f.File].push_back(&f);
    }
    for (const auto& file : order) {
        out << Printable(file) << '\n';
        for (const Finding* f : byFile[file]) {
            out << "  " << SeverityName(f->Level) << ' ' << f->Rule;
            if (!f->Item.empty()) out << " [" << Printable(f->Item) << ']';
            out << ": " << Printable(f->Message) << '\n';
        }
    }
    size_t errors = Errors(findings);
    out << errors << (errors == 1 ? " error, " : " errors, ") << findings.size() - errors
        << (findings.size() - errors == 1 ? " warning" : " warnings") << '\n';
}

void CheckReport::PrintJson(std::ostream& out, const std::vector<Finding>& findings) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Findings stay in the order they were made, without grouping; each carries its file.
    for (const auto& f : findings)
        list.push_back({{"file", f.File}, {"item", f.Item}, {"rule", f.Rule}, {"severity", SeverityName(f.Level)}, {"message", f.Message}});
    size_t errors = Errors(findings);
    nlohmann::ordered_json doc = {{"findings", list}, {"errors", errors}, {"warnings", findings.size() - errors}};
    // Invalid UTF-8 from a broken catalog is replaced, so the document always parses.
    out << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace catalog_tool
