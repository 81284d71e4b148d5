#include "platform/font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace pondfall {
namespace {

constexpr int lastglyph = firstglyph + glyphcount - 1;

// All 16 rows of a glyph joined, so whole glyphs can be compared.
std::string glyphpixels(int code) {
    std::string pixels;
    for (int row = 0; row < glyphheight; ++row) pixels += glyphrow(code, row);
    return pixels;
}

// The font's data file as the build reads it: each "glyph CODE" line followed by its 16 rows.
std::vector<std::string> datafilerows() {
    std::ifstream in(PONDFALL_FONTFILE);
    std::vector<std::string> rows;
    std::string line;
    int left = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (left > 0) {
            rows.push_back(line);
            --left;
        } else if (line.rfind("glyph ", 0) == 0) {
            left = glyphheight;
        }
    }
    return rows;
}

// The glyphs are data: the program's table is the data file's, row for row, so a glyph changed
// there is the glyph drawn (the drawing tests hold drawn text to the table).
TEST(Font, TheTableIsTheDataFilesGlyphs) {
    const std::vector<std::string> rows = datafilerows();
    ASSERT_EQ(rows.size(), std::size_t{glyphcount} * glyphheight) << PONDFALL_FONTFILE;
    for (int code = firstglyph; code <= lastglyph; ++code) {
        for (int row = 0; row < glyphheight; ++row) {
            EXPECT_EQ(glyphrow(code, row),
                      rows[static_cast<std::size_t>((code - firstglyph) * glyphheight + row)])
                << "code " << code << " row " << row;
        }
    }
}

TEST(Font, EveryRowIsEightPixelsOfHashOrDot) {
    for (int code = firstglyph; code <= lastglyph; ++code) {
        for (int row = 0; row < glyphheight; ++row) {
            const char* pixels = glyphrow(code, row);
            ASSERT_NE(pixels, nullptr) << "code " << code << " row " << row;
            ASSERT_EQ(std::strlen(pixels), size_t{glyphwidth}) << "code " << code << " row " << row;
            EXPECT_EQ(std::strspn(pixels, "#."), size_t{glyphwidth}) << "code " << code << " row " << row;
        }
    }
}

TEST(Font, RightmostColumnStaysClearSoNeighboursNeverTouch) {
    for (int code = firstglyph; code <= lastglyph; ++code) {
        for (int row = 0; row < glyphheight; ++row) {
            EXPECT_EQ(glyphrow(code, row)[glyphwidth - 1], '.') << "code " << code << " row " << row;
        }
    }
}

TEST(Font, OutOfRangeCodeOrRowGivesNull) {
    struct Case {
        int code;
        int row;
    };
    const Case cases[] = {
        // codes just outside the table, and far from it
        {firstglyph - 1, 0}, {lastglyph + 1, 0}, {0, 0}, {255, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0},
        // rows just outside the cell, and far from it
        {'A', -1}, {'A', glyphheight}, {firstglyph, -1}, {lastglyph, glyphheight},
        {'A', INT_MIN}, {'A', INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyphrow(c.code, c.row), nullptr) << "code " << c.code << " row " << c.row;
    }
    EXPECT_NE(glyphrow(firstglyph, 0), nullptr);
    EXPECT_NE(glyphrow(lastglyph, glyphheight - 1), nullptr);
}

TEST(Font, SpaceIsBlank) {
    EXPECT_EQ(glyphpixels(' '), std::string(glyphwidth * glyphheight, '.'));
}

TEST(Font, EveryPrintableGlyphHasInkAndDiffersFromTheOthers) {
    for (int code = '!'; code <= '~'; ++code) {
        const std::string pixels = glyphpixels(code);
        EXPECT_NE(pixels.find('#'), std::string::npos) << "glyph '" << char(code) << "' is blank";
        for (int other = code + 1; other <= '~'; ++other) {
            EXPECT_NE(pixels, glyphpixels(other))
                << "'" << char(code) << "' and '" << char(other) << "' are identical";
        }
    }
}

}  // namespace
}  // namespace pondfall
