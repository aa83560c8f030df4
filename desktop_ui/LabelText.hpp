// Slider labels of a text and a number, formatted into the label itself so that a GUI pass
// does not go to the heap for them.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace UI {

// `prefix` followed by `value` with two decimals ("Radius 0.40"), as engine::FormatFloat writes it.
class TwoDecimalLabel {
public:
    TwoDecimalLabel(std::string_view prefix, float value) {
        size_ = std::min(prefix.size(), sizeof text_ - kNumber);
        std::copy_n(prefix.data(), size_, text_);
        const double number = static_cast<double>(value);
        char* const end = text_ + sizeof text_;
        auto [last, error] = std::to_chars(text_ + size_, end, number, std::chars_format::fixed, 2);
        if (error == std::errc()) {
            size_ = static_cast<std::size_t>(last - text_);
            return;
        }
        const std::string_view word = std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
        std::copy(word.begin(), word.end(), text_ + size_);
        size_ += word.size();
    }
    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }

private:
    // Room kept for the number: any float with two decimals fits.
    static constexpr std::size_t kNumber = 48;
    char text_[112];
    std::size_t size_ = 0;
};

// `prefix` followed by `value` to seven significant digits, trailing zeros dropped ("T:0.5",
// "Length 0.2" for 1 - 0.8).
class ShortLabel {
public:
    ShortLabel(std::string_view prefix, float value) {
        size_ = std::min(prefix.size(), sizeof text_ - kNumber);
        std::copy_n(prefix.data(), size_, text_);
        if (value == 0.0f) value = 0.0f;  // no "-0"
        auto [last, error] = std::to_chars(text_ + size_, text_ + sizeof text_, value, std::chars_format::general, 7);
        if (error == std::errc()) size_ = static_cast<std::size_t>(last - text_);
    }
    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }

private:
    static constexpr std::size_t kNumber = 48;
    char text_[112];
    std::size_t size_ = 0;
};

// A value rounded to one decimal, halves to the even neighbour (0.25 -> 0.2, 0.35 -> 0.4).
inline float OneDecimal(float value) { return std::nearbyint(10.0f * value) / 10.0f; }

}  // namespace UI
