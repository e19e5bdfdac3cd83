#pragma once
// TNumberBox without its widget: the text of a numeric edit read with "."
// or "," as the decimal separator, the exact value the program put in kept
// until the user touches the text, and an optional display format. The GTK
// entry forwards its text and the user's edits here.

#include <cstdint>
#include <string>

namespace korv::ui {

class NumberBoxCore {
public:
    // Number format for showing the value ("0.000"); empty: general format
    // with at most 15 significant digits. Setting it does not reformat.
    std::string DisplayFormat;

    const std::string& Text() const { return text_; }
    // The text as the user changed it: marks the box as modified.
    void UserEdit(const std::string& text);
    // The text written by the program (design text, translation): not a
    // user edit.
    void SetText(const std::string& text);
    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }

    bool TryParseNumber(double& value) const;
    double GetValue();
    void SetValue(double v);
    // Raises EConvertError "Integer out of range" outside 32 bits; rounds
    // halves to the even neighbour.
    std::int32_t GetValueInt();
    void SetValueInt(std::int32_t n) { SetValue(n); }

private:
    std::string text_;
    std::string last_text_;
    double value_ = 0;
    bool modified_ = false;
};

// The decimal separator of texts shown in forms and of state strings.
inline constexpr char kFormDecimalSeparator = '.';

// Reads a number box text: trimmed, empty is 0, "." and "," both decimal
// separators; false for anything else and for NaN and infinities.
bool ParseNumberText(const std::string& text, double& value);

}  // namespace korv::ui
