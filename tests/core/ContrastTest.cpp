// Contrast ratios and the colours chosen by them for the link and the copy picture.
#include "Contrast.h"
#include "Design.h"

#include <gtest/gtest.h>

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
    unsigned Face;
    unsigned PaletteLink;
    unsigned Expected; // 0 where only the contrast is checked
};

class LinkColour : public testing::TestWithParam<TLinkCase> { };

// The design's blue on light faces, the palette's link where the design's blue does not read, and
// a colour of its own where neither reads; always at least 4.5:1.
TEST_P(LinkColour, ReadsOnTheFace)
{
    const TLinkCase& c = GetParam();
    const unsigned chosen = LinkColourOn(c.Face, c.PaletteLink);
    EXPECT_GE(ContrastRatio(chosen, c.Face), TextContrast);
    if (c.Expected != 0) {
        EXPECT_EQ(chosen, c.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, LinkColour,
    testing::Values(TLinkCase{"QtsLightFace", 0xEFEFEF, 0x0000FF, design::LinkColour},
        TLinkCase{"WindowsButtonFace", 0xF0F0F0, 0x0066CC, design::LinkColour},
        TLinkCase{"WhiteWithAPaleLink", 0xFFFFFF, 0x99CCFF, design::LinkColour},
        TLinkCase{"AdwaitaDark", 0x353535, 0x8AB4F8, 0x8AB4F8},
        TLinkCase{"DarkWithABlueLink", 0x2D2D2D, 0x0000FF, 0},
        TLinkCase{"HighContrastBlack", 0x000000, 0x0000FF, 0},
        TLinkCase{"MiddleGrey", 0x777777, 0x0000FF, 0}),
    [](const testing::TestParamInfo<TLinkCase>& info) { return std::string(info.param.Name); });

TEST(ReadableOn, KeepsAColourThatReadsAndLightensOneThatDoesNotOnADarkFace)
{
    EXPECT_EQ(ReadableOn(0x000000, 0xF0F0F0, StrokeContrast), 0x000000U);
    const unsigned outline = ReadableOn(0x000000, 0x353535, StrokeContrast);
    EXPECT_GE(ContrastRatio(outline, 0x353535), StrokeContrast);
    // Just far enough: a step less would not read.
    EXPECT_LT(ContrastRatio(outline - 0x111111, 0x353535), StrokeContrast);
}

TEST(CopyPictureColourOn, LightensTheOutlinesOnADarkFaceAndKeepsThePages)
{
    for (const char key : {'k', 'n', 'w', 'm'})
        EXPECT_EQ(CopyPictureColourOn(key, 0xEFEFEF), design::CopyPictureColour(key)) << key;
    for (const char key : {'k', 'n'})
        EXPECT_GE(ContrastRatio(CopyPictureColourOn(key, 0x353535), 0x353535), StrokeContrast) << key;
    EXPECT_EQ(CopyPictureColourOn('w', 0x353535), 0xFFFFFFU);
    EXPECT_EQ(CopyPictureColourOn('m', 0x353535), design::CopyPictureMagenta);
}

} // namespace
