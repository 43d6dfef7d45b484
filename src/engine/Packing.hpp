#pragma once
// Bytes packed into text for the save store, which keeps only numbers and
// strings: standard Base64, and zlib's deflate to keep long records small.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandori {

/// Standard Base64 (RFC 4648 alphabet, '=' fill, no line breaks).
std::string base64(const std::vector<uint8_t>& bytes);
/// Strict standard Base64 back to bytes: whole groups of four, fill only at
/// the very end, nothing but the alphabet. Anything else gives nothing.
std::optional<std::vector<uint8_t>> unbase64(std::string_view text);

/// The bytes in zlib's format (deflate, with its checksum), at the best ratio.
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& bytes);
/// zlib data back to bytes; nothing when it is damaged, cut short, followed by
/// more bytes, or unpacks to more than `limit` bytes.
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed, size_t limit);

}  // namespace zandori
