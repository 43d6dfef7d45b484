#pragma once
// Input texts as messages quote them: a key or a path that came out of a file may be
// megabytes long, and an error message must stay a line a person can read.
#include <cstddef>
#include <string>
#include <string_view>

namespace zandori {

/// The most characters of an input text a message shows.
inline constexpr std::size_t kQuotedTextLimit = 80;

/// `text`, cut to about kQuotedTextLimit bytes with "..." after the cut. A cut never
/// splits a UTF-8 sequence.
inline std::string shortened(std::string_view text, std::size_t most = kQuotedTextLimit) {
    if (text.size() <= most) return std::string(text);
    std::size_t cut = most > 3 ? most - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string out(text.substr(0, cut));
    out += "...";
    return out;
}

/// `text` shortened and in double quotes, for messages: unknown key "colour".
inline std::string quoteText(std::string_view text) { return "\"" + shortened(text) + "\""; }

}  // namespace zandori
