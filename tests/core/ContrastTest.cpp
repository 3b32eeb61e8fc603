// Contrast ratios and the colours chosen by them for the link and the copy picture.
#include "Contrast.h"
#include "Design.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace velmora;

TEST(ContrastRatio, SpansOneToTwentyOneEitherWayRound)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0xFFFFFF, 0x000000), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x777777, 0x777777), 1.0);
    // Pure blue on white, a figure the guidelines' own examples give.
    EXPECT_NEAR(ContrastRatio(0x0000FF, 0xFFFFFF), 8.59, 0.01);
}

struct TLinkCase {
    const char* Name;
    TScheme Scheme;
    unsigned Expected; // 0 where only the contrast is checked
};

class LinkColour : public testing::TestWithParam<TLinkCase> { };

// Out of high contrast: the design's blue on light faces, the scheme's link where the design's blue
// does not read, and a colour of its own where neither reads. In high contrast: the scheme's link
// where it reads on the face, else its text colour. Always at least 4.5:1.
TEST_P(LinkColour, ReadsOnTheFace)
{
    const TLinkCase& c = GetParam();
    const unsigned chosen = LinkColourOn(c.Scheme);
    EXPECT_GE(ContrastRatio(chosen, c.Scheme.Face), TextContrast);
    if (c.Expected != 0) {
        EXPECT_EQ(chosen, c.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, LinkColour,
    testing::Values(TLinkCase{"QtsLightFace", {0xEFEFEF, 0x000000, 0x0000FF}, design::LinkColour},
        TLinkCase{"WindowsButtonFace", {0xF0F0F0, 0x000000, 0x0066CC}, design::LinkColour},
        TLinkCase{"WhiteWithAPaleLink", {0xFFFFFF, 0x000000, 0x99CCFF}, design::LinkColour},
        TLinkCase{"AdwaitaDark", {0x353535, 0xFFFFFF, 0x8AB4F8}, 0x8AB4F8},
        TLinkCase{"DarkWithABlueLink", {0x2D2D2D, 0xFFFFFF, 0x0000FF}, 0},
        TLinkCase{"BlackWithABlueLink", {0x000000, 0xFFFFFF, 0x0000FF}, 0},
        TLinkCase{"MiddleGrey", {0x777777, 0x000000, 0x0000FF}, 0},
        // Windows' own high-contrast schemes: the hyperlink colour reads on their faces.
        TLinkCase{"HighContrastBlack", {0x000000, 0xFFFFFF, 0xFFFF00, true}, 0xFFFF00},
        TLinkCase{"HighContrastWhite", {0xFFFFFF, 0x000000, 0x00009F, true}, 0x00009F},
        // A scheme of one's own whose hyperlink colour reads on its window colour but not on its
        // face: the face's text colour, never the design's blue.
        TLinkCase{"HighContrastCustomFace", {0x1F1F7F, 0xFFFFFF, 0x0000CC, true}, 0xFFFFFF},
        TLinkCase{"HighContrastLightBlueFace", {0xC0D8FF, 0x000000, 0x66AAFF, true}, 0x000000}),
    [](const testing::TestParamInfo<TLinkCase>& info) { return std::string(info.param.Name); });

TEST(ReadableOn, KeepsAColourThatReadsAndLightensOneThatDoesNotOnADarkFace)
{
    EXPECT_EQ(ReadableOn(0x000000, 0xF0F0F0, StrokeContrast), 0x000000U);
    const unsigned outline = ReadableOn(0x000000, 0x353535, StrokeContrast);
    EXPECT_GE(ContrastRatio(outline, 0x353535), StrokeContrast);
    // Just far enough: a step less would not read.
    EXPECT_LT(ContrastRatio(outline - 0x111111, 0x353535), StrokeContrast);
}

struct TPictureCase {
    const char* Name;
    TScheme Scheme;
    // By key: k, n, w, m; 0 where only the contrast of a stroke is checked.
    std::array<unsigned, 4> Expected;
};

class CopyPictureColour : public testing::TestWithParam<TPictureCase> { };

// The design's colours where they read, outlines lightened on a dark face, the pages as drawn; in
// high contrast the scheme's text colour for the outlines and its face for the pages. Magenta always
// marks the transparent ground.
TEST_P(CopyPictureColour, ShowsTheOutlinesOnTheFace)
{
    const TPictureCase& c = GetParam();
    constexpr std::array<char, 4> Keys{'k', 'n', 'w', 'm'};
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const unsigned chosen = CopyPictureColourOn(Keys[i], c.Scheme);
        if (c.Expected[i] != 0) {
            EXPECT_EQ(chosen, c.Expected[i]) << Keys[i];
        }
        if (Keys[i] == 'k' || Keys[i] == 'n') {
            EXPECT_GE(ContrastRatio(chosen, c.Scheme.Face), StrokeContrast) << Keys[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, CopyPictureColour,
    testing::Values(
        TPictureCase{"LightFace", {0xEFEFEF, 0x000000, 0x0000FF}, {0x000000, 0x000084, 0xFFFFFF, 0xFF00FF}},
        TPictureCase{"AdwaitaDark", {0x353535, 0xFFFFFF, 0x8AB4F8}, {0, 0, 0xFFFFFF, 0xFF00FF}},
        TPictureCase{"HighContrastBlack", {0x000000, 0xFFFFFF, 0xFFFF00, true},
            {0xFFFFFF, 0xFFFFFF, 0x000000, 0xFF00FF}},
        TPictureCase{"HighContrastWhite", {0xFFFFFF, 0x000000, 0x00009F, true},
            {0x000000, 0x000000, 0xFFFFFF, 0xFF00FF}}),
    [](const testing::TestParamInfo<TPictureCase>& info) { return std::string(info.param.Name); });

} // namespace
