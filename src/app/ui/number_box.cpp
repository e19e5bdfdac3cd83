/*
 * Keeps a numeric edit's text beside the exact number behind it. SetValue stores both, and reading
 * returns the stored number while the formatted text is untouched, otherwise it parses the text.
 */
#include "app/ui/number_box.h"

#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::ui {

bool ParseNumberText(const std::string& text, double& value) {
    std::string t = base::Trim(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    for (char& c : t)
        if (c == '.' || c == ',') c = '.';
    double v = 0;
    if (!base::TryParseDouble(t, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

void NumberBoxCore::UserEdit(const std::string& text) {
    text_ = text;
    modified_ = true;
}

// The modified mark stays as it was, but a text differing from the last formatted one is parsed on
// the next read.
void NumberBoxCore::SetText(const std::string& text) { text_ = text; }

bool NumberBoxCore::TryParseNumber(double& value) const {
    // A formatted text showing fewer digits must not cost precision.
    if (!DisplayFormat.empty() && !modified_ && text_ == last_text_ && !last_text_.empty()) {
        // With format "0.000" and value 1.23456 the box shows three decimals, yet this returns
        // 1.23456.
        value = value_;
        return true;
    }
    return ParseNumberText(text_, value);
}

double NumberBoxCore::GetValue() {
    double v = 0;
    // Unreadable text leaves the last good value in place.
    if (TryParseNumber(v)) value_ = v;
    return value_;
}

void NumberBoxCore::SetValue(double v) {
    value_ = v;
    text_ = DisplayFormat.empty() ? base::FormatGeneral(v, 15, kFormDecimalSeparator)
                                  : base::FormatPattern(v, DisplayFormat, kFormDecimalSeparator);
    last_text_ = text_;
    modified_ = false;
}

std::int32_t NumberBoxCore::GetValueInt() {
    double x = GetValue();
    // Checked before rounding, so -2147483648.3 is refused although it would round into range.
    if (x < -2147483648.0 || x > 2147483647.0) throw base::EConvertError("Integer out of range");
    // nearbyint follows the default rounding mode: halves to even.
    double r = std::nearbyint(x);
    // 2147483647.5 is in range before rounding and out of it afterwards.
    if (r < -2147483648.0 || r > 2147483647.0) throw base::EConvertError("Integer out of range");
    return static_cast<std::int32_t>(r);
}

}  // namespace korv::ui
