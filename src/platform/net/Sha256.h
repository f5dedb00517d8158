#pragma once
// SHA-256 of bytes or of a file, as lower-case hex: how a downloaded archive is checked against the
// manifest the pack builder publishes beside the table of contents.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fb {

std::string Sha256Hex(const std::vector<uint8_t>& _bytes);
std::optional<std::string> Sha256HexOfFile(const std::string& _path);  // empty when unreadable

}  // namespace fb
