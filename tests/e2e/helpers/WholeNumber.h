#pragma once
// A command-line argument read as a whole number, all of it or nothing.

#include <optional>
#include <stdexcept>
#include <string>

namespace orbitraid::e2e {

inline std::optional<int> WholeNumber(const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
    if (used != text.size()) return std::nullopt;
    return value;
}

}  // namespace orbitraid::e2e
