// The four embedded SVG drawings: plain ASCII with the line ends the editor's build relies
// on, the view boxes of the artwork with no size of their own, and drawn bounds that size
// the Cage and Aether knobs.
#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// One embedded SVG with the facts the parameterised tests below check against it.
struct Drawing
{
    const char* name;
    const char* data;
    int size;
    const char* viewBox;
    bool crlfLines;   // true: CR LF line ends and a final CR LF; false: one line
    int drawnWidth, drawnHeight;
};

// Stringises the resource name for the test name and pastes id##Size to reach the size symbol
// BinaryData generates for it.
#define TQ_DRAWING(id, box, crlf, w, h) \
 Drawing { #id, BinaryData::id, BinaryData::id##Size, box, crlf, w, h }

// The drawn sizes that place the Cage and Aether knobs; odd sizes centre them exactly on
// their knob rectangles.
const Drawing drawings[] = {
    TQ_DRAWING (cage_back_svg, "0 0 181.24 181.24", false, 181, 181),
    TQ_DRAWING (aether_back_svg, "0 0 154.52 154.52", false, 153, 151),
    TQ_DRAWING (offset_focus_knob_svg, "0 0 63 63", true, 63, 63),
    TQ_DRAWING (offset_aspect_knob_svg, "0 0 63 63", true, 63, 63),
};

// Uses the stored size rather than a terminator.
std::string text (const Drawing& d) { return std::string (d.data, size_t (d.size)); }

// Each TEST_P runs once per entry of drawings, named by its resource name.
class EmbeddedDrawing : public testing::TestWithParam<Drawing>
{};

TEST_P (EmbeddedDrawing, IsAsciiWithItsLineEnds)
{
    const auto& d = GetParam();
    const auto t = text (d);
    for (char c : t)
        ASSERT_LT (static_cast<unsigned char> (c), 0x80) << "non-ASCII byte";

    if (d.crlfLines)
    {
        // Guards the size() - 8 below, which would wrap for a shorter text.
        ASSERT_GE (t.size(), 8u);
        EXPECT_EQ ("</svg>\r\n", t.substr (t.size() - 8)) << "ends with the closing tag and one CR LF";
        // Both directions are checked, so every line end is exactly one CR LF pair.
        for (size_t i = 0; i < t.size(); ++i)
        {
            if (t[i] == '\n')
            {
                ASSERT_TRUE (i > 0 && t[i - 1] == '\r') << "bare LF at " << i;
            }
            if (t[i] == '\r')
            {
                ASSERT_TRUE (i + 1 < t.size() && t[i + 1] == '\n') << "bare CR at " << i;
            }
        }
    }
    else
    {
        EXPECT_EQ (std::string::npos, t.find_first_of ("\r\n")) << "a single line";
        EXPECT_EQ ("</svg>", t.substr (t.size() - 6));
    }
}

TEST_P (EmbeddedDrawing, HasItsViewBoxAndNoSizeOfItsOwn)
{
    const auto& d = GetParam();
    // The view box must match the expected text exactly, not just numerically.
    const auto svg = juce::XmlDocument::parse (juce::String (d.data, size_t (d.size)));
    ASSERT_NE (nullptr, svg);
    EXPECT_TRUE (svg->hasTagName ("svg"));
    EXPECT_EQ (juce::String (d.viewBox), svg->getStringAttribute ("viewBox"));
    for (auto* attribute : { "width", "height", "preserveAspectRatio" })
        EXPECT_FALSE (svg->hasAttribute (attribute)) << attribute;
}

TEST_P (EmbeddedDrawing, ParsesToADrawableThatNearlyFillsItsViewBox)
{
    const auto& d = GetParam();
    auto drawable = juce::Drawable::createFromImageData (d.data, size_t (d.size));
    ASSERT_NE (nullptr, drawable);
    // Printed so the actual size is at hand when the expectation fails.
    std::cout << d.name << " drawn size " << drawable->getWidth() << " x " << drawable->getHeight() << "\n";
    EXPECT_EQ (d.drawnWidth, drawable->getWidth());
    EXPECT_EQ (d.drawnHeight, drawable->getHeight());
}

INSTANTIATE_TEST_SUITE_P (Artwork, EmbeddedDrawing, testing::ValuesIn (drawings),
                          [] (const testing::TestParamInfo<Drawing>& param) { return std::string (param.param.name); });

// A transparent side x side square; a drawable that fails to parse leaves it blank, and the pixel
// checks then fail.
juce::Image render (const char* data, int size, int side)
{
    auto drawable = juce::Drawable::createFromImageData (data, size_t (size));
    juce::Image image (juce::Image::ARGB, side, side, true);
    if (drawable != nullptr)
    {
        juce::Graphics g (image);
        drawable->draw (g, 1.0f);
    }
    return image;
}

TEST (AetherDrawing, TheFourShapesOfItsInvisibleGroupAreNotSeen)
{
    // The hidden white shapes lie over the black figure, 32 units out on the diagonals.
    const auto image = render (BinaryData::aether_back_svg, BinaryData::aether_back_svgSize, 155);
    // c = 77.26 and r = 22.63, so the samples land at (99, 99), (54, 99), (54, 54) and (99, 54).
    const float c = 154.52f / 2, r = 32.0f / std::sqrt (2.0f);
    for (auto [sx, sy] : { std::pair { 1, 1 }, { -1, 1 }, { -1, -1 }, { 1, -1 } })
    {
        const auto p = image.getPixelAt (int (c + (float) sx * r), int (c + (float) sy * r));
        // Opaque and near black: the figure shows there and the shapes over it do not.
        EXPECT_EQ (255, p.getAlpha());
        EXPECT_LT (p.getBrightness(), 0.1f) << "hidden shape showing at " << sx << "," << sy;
    }
}

TEST (OffsetKnobDrawings, BlackDiscInAWhiteRingWithThePointerAtTheTop)
{
    for (auto [name, data, size] : { std::tuple { "focus", BinaryData::offset_focus_knob_svg, BinaryData::offset_focus_knob_svgSize },
                                     { "aspect", BinaryData::offset_aspect_knob_svg, BinaryData::offset_aspect_knob_svgSize } })
    {
        const auto image = render (data, size, 63);
        // Exact colour equality also proves these pixels are opaque and unblended.
        EXPECT_EQ (juce::Colours::white, image.getPixelAt (31, 10)) << name << ": pointer";
        EXPECT_EQ (juce::Colours::black, image.getPixelAt (20, 28)) << name << ": disc";
        EXPECT_EQ (0, image.getPixelAt (1, 1).getAlpha()) << name << ": outside the ring";
        // Brightness above 0.4 at the top edge allows for anti-aliasing of the ring.
        EXPECT_GT (image.getPixelAt (31, 0).getBrightness(), 0.4f) << name << ": the white ring at the top";
    }
}
}   // namespace
