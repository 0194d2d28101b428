#pragma once
// File helpers for the logic tests, which link no Qt.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// A file's bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
