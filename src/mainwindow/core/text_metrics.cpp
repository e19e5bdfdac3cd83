/*
 * Estimates text sizes by arithmetic on the font height alone. Widths count UTF-8 characters
 * rather than bytes, and the heights are multiples of LineHeight.
 */
#include "mainwindow/core/text_metrics.h"

#include <algorithm>
#include <string>

#include "base/text.h"

namespace korv::mainwindow {

// With the default 1/2 a font of 13 gives 13 * 1 / 2 = 6; a font of 1 would give 0 and is raised
// to 1.
int FixedTextMetrics::CharWidth(int font_height) const { return std::max(font_height * num_ / den_, 1); }

int FixedTextMetrics::TextWidth(std::string_view text, int font_height) const {
    return static_cast<int>(base::Utf8Length(text)) * CharWidth(font_height);
}

int FixedTextMetrics::TextHeight(std::string_view, int font_height) const { return LineHeight(font_height); }

int FixedTextMetrics::WrappedTextHeight(std::string_view text, int width, int font_height) const {
    if (text.empty()) return 0;
    const int cw = CharWidth(font_height);
    int lines = 0;
    std::size_t start = 0;
    // The test includes the end of the text, so a final line feed adds an empty line: "a\n" counts
    // as two.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view para = text.substr(start, end - start);
        // Greedy filling, words separated by single blanks.
        int line_chars = -1;  // no word on the line yet
        int para_lines = 1;
        std::size_t p = 0;
        while (p <= para.size()) {
            std::size_t q = para.find(' ', p);
            if (q == std::string_view::npos) q = para.size();
            const int word = static_cast<int>(base::Utf8Length(para.substr(p, q - p)));
            if (q > p) {
                const int needed = line_chars < 0 ? word : line_chars + 1 + word;
                // At 6 pixels per character "abc de" needs 3 + 1 + 2 = 6 characters, 36 pixels,
                // and breaks at width 30.
                if (line_chars >= 0 && needed * cw > width) {
                    ++para_lines;
                    line_chars = word;
                } else {
                    line_chars = needed;
                }
            }
            p = q + 1;
        }
        lines += para_lines;
        start = end + 1;
    }
    return lines * LineHeight(font_height);
}

}  // namespace korv::mainwindow
