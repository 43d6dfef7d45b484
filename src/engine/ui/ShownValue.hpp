#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/ui/Text.hpp"

namespace zandori {

/// Remembers what a display last wrote into its label, so a label refreshed
/// every frame is formatted again only when the value it stands for changes,
/// or when something else wrote the label meanwhile. The key must decide the
/// text: two equal keys always format to the same text.
class ShownValue {
public:
    template <class Format>
    void show(Text& label, double key, Format&& format) {
        if (valid_ && key == key_ && label.text == written_) return;
        label.text = std::forward<Format>(format)();
        written_ = label.text;
        key_ = key;
        valid_ = key == key;  // a NaN key never matches: formatted every time
    }
    /// A whole number, written in decimal.
    void show(Text& label, int32_t value) {
        show(label, static_cast<double>(value), [&] { return std::to_string(value); });
    }

private:
    std::string written_;
    double key_ = 0;
    bool valid_ = false;
};

}  // namespace zandori
