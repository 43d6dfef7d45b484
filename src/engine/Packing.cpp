/*
 * Turns bytes into Base64 text and back, and compresses and unpacks them with zlib. The two pairs
 * are independent and keep no state between calls; to store compressed data as text, deflate first
 * and encode second, then undo the two in reverse. The decoding directions reject bad input with
 * an empty optional, while deflateBytes throws when it fails.
 */
#include "engine/Packing.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <new>

namespace zandori {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // The bytes fill the group from the top, so a short last group has zero bits below. The
        // single byte 0x4D gives sextets 19 and 16, then two fills: "TQ==".
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (n > 1) group |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> unbase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> v{};
        int fill = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // A '=' anywhere else falls through to sextet, which returns -1 for it, so "A===" is
            // rejected. Empty text never gets here and gives an empty vector, not a failure.
            if (c == '=' && last && k >= 2) {
                ++fill;
                v[k] = 0;
                continue;
            }
            if (fill > 0) return std::nullopt;  // data after the fill
            v[k] = sextet(c);
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t group = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        out.push_back(uint8_t(group >> 16));
        if (fill < 2) out.push_back(uint8_t(group >> 8));
        if (fill < 1) out.push_back(uint8_t(group));
    }
    return out;
}

std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    // Only a buffer too small or too little memory can fail: the bound rules out the first.
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    // compress2 has replaced the bound in size with the length really written.
    out.resize(size);
    return out;
}

std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed, size_t limit) {
    // avail_in is an unsigned int, so a larger size would be cut down by the cast below.
    if (packed.size() > UINT_MAX) return std::nullopt;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    std::array<uint8_t, 16384> chunk{};
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        const size_t got = chunk.size() - z.avail_out;
        // Checked before the append, so out never grows past limit, and a small input that unpacks
        // to a huge one stops within one chunk. The error also replaces a Z_STREAM_END from the
        // same call.
        if (out.size() + got > limit) status = Z_DATA_ERROR;
        else out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        if (status == Z_BUF_ERROR && z.avail_in == 0) status = Z_DATA_ERROR;  // cut short
    }
    // Input left over after the stream's end means extra bytes follow it.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace zandori
