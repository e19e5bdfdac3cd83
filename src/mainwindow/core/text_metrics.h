#pragma once
// How the main window's layout code measures text: through this interface,
// so that the measuring runs without a display and tests use fixed metrics.
// The screen and print version measures with pango on the drawing layer's
// canvas; the font is the grid's face at the given pixel height.

#include <string_view>

namespace korv::mainwindow {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // One line of text in the font of font_height pixels.
    virtual int TextWidth(std::string_view text, int font_height) const = 0;
    virtual int TextHeight(std::string_view text, int font_height) const = 0;
    // The height of the text broken into lines at its line feeds and at
    // word boundaries to fit width (a word wider than that keeps a line of
    // its own); 0 for an empty text.
    virtual int WrappedTextHeight(std::string_view text, int width, int font_height) const = 0;
};

// Every character char_num / char_den of the font height wide (integer
// division, at least 1 pixel), every line font height + line_extra high;
// words broken at blanks. For tests and benchmarks.
class FixedTextMetrics : public TextMetrics {
public:
    explicit FixedTextMetrics(int char_num = 1, int char_den = 2, int line_extra = 2)
        : num_(char_num), den_(char_den), extra_(line_extra) {}
    int CharWidth(int font_height) const;
    int LineHeight(int font_height) const { return font_height + extra_; }
    int TextWidth(std::string_view text, int font_height) const override;
    int TextHeight(std::string_view text, int font_height) const override;
    int WrappedTextHeight(std::string_view text, int width, int font_height) const override;

private:
    int num_, den_, extra_;
};

}  // namespace korv::mainwindow
