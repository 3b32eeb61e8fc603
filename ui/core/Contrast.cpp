// Relative luminance, contrast ratio, and the colours made from them.
#include "Contrast.h"

#include "Design.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

// `base` to the power 2.4, for a base in (0, 1]: its square times the fifth root of its square, that
// root found by Newton's method from 1, from which it falls to the root without overshooting.
constexpr double PowerTwoPointFour(double base)
{
    const double square = base * base;
    double root = 1.0;
    for (;;) {
        const double fourth = root * root * root * root;
        const double next = (4.0 * root + square / fourth) / 5.0;
        if (next >= root)
            return square * root;
        root = next;
    }
}

// The linear light of each 8-bit sRGB channel value, worked out as the program is built: a call of
// std::pow at start would map pages of libm that nothing else in the window needs.
constexpr std::array<double, 256> LinearChannels = [] {
    std::array<double, 256> linear{};
    for (std::size_t level = 0; level < linear.size(); ++level) {
        const double value = static_cast<double>(level) / 255.0;
        linear[level] = value <= 0.04045 ? value / 12.92 : PowerTwoPointFour((value + 0.055) / 1.055);
    }
    return linear;
}();

double Channel(unsigned rgb, int shift)
{
    return LinearChannels[(rgb >> shift) & 0xFFU];
}

double Luminance(unsigned rgb)
{
    return 0.2126 * Channel(rgb, 16) + 0.7152 * Channel(rgb, 8) + 0.0722 * Channel(rgb, 0);
}

// `from` moved `part` sixteenths of the way to `to`, each channel rounded.
unsigned Mix(unsigned from, unsigned to, int part)
{
    constexpr int Whole = 16;
    unsigned mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((from >> shift) & 0xFFU);
        const int b = static_cast<int>((to >> shift) & 0xFFU);
        mixed |= static_cast<unsigned>(a + ((b - a) * part + Whole / 2) / Whole) << shift;
    }
    return mixed;
}

} // namespace

double ContrastRatio(unsigned first, unsigned second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

unsigned ReadableOn(unsigned colour, unsigned face, double ratio)
{
    // Against a face darker than this, white contrasts more than black does.
    constexpr double MiddleLuminance = 0.179;
    const unsigned away = Luminance(face) < MiddleLuminance ? 0xFFFFFFU : 0x000000U;
    for (int part = 0; part < 16; ++part) {
        const unsigned mixed = Mix(colour, away, part);
        if (ContrastRatio(mixed, face) >= ratio)
            return mixed;
    }
    return away;
}

unsigned LinkColourOn(const TScheme& scheme)
{
    if (scheme.HighContrast)
        return ContrastRatio(scheme.Link, scheme.Face) >= TextContrast ? scheme.Link : scheme.Text;
    if (ContrastRatio(design::LinkColour, scheme.Face) >= TextContrast)
        return design::LinkColour;
    if (ContrastRatio(scheme.Link, scheme.Face) >= TextContrast)
        return scheme.Link;
    return ReadableOn(design::LinkColour, scheme.Face, TextContrast);
}

unsigned CopyPictureColourOn(char key, const TScheme& scheme)
{
    const unsigned colour = design::CopyPictureColour(key);
    if (colour == design::CopyPictureMagenta)
        return colour;
    const bool stroke = key == 'k' || key == 'n';
    if (scheme.HighContrast)
        return stroke ? scheme.Text : scheme.Face;
    return stroke ? ReadableOn(colour, scheme.Face, StrokeContrast) : colour;
}

} // namespace velmora
