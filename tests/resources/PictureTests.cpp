// Every embedded picture decodes through JUCE to the size, pixel format and frame layout
// that the editor's code relies on, and shows what the editor expects where it matters.
#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace
{
// The values are the PNG header's colour type codes.
enum PngColourType
{
    grey = 0,
    greyAlpha = 4,
    rgba = 6
};

struct Picture
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    PngColourType colourType;
    int frameHeight;   // 0: a single picture
};

#define TQ_PICTURE(id, w, h, type, frame) \
 Picture { #id, BinaryData::id, BinaryData::id##Size, w, h, type, frame }

// Filmstrip heights are 91 frames times the frame height: 356 x 91 = 32396, 287 x 91 = 26117, 81 x
// 91 = 7371.
const Picture pictures[] = {
    TQ_PICTURE (back_filmstrip91frms620x356each_png, 620, 32396, grey, 356),
    TQ_PICTURE (bigknob_filmstrip91frms287x287each_png, 287, 26117, rgba, 287),
    TQ_PICTURE (smallknob_filmstrip91frms81x81each_png, 81, 7371, greyAlpha, 81),
    TQ_PICTURE (boring_area_png, 620, 95, grey, 0),
    TQ_PICTURE (help_overlay_png, 620, 356, rgba, 0),
    TQ_PICTURE (help_btn_off_png, 28, 28, rgba, 0),
    TQ_PICTURE (help_btn_on_png, 28, 28, rgba, 0),
    TQ_PICTURE (teef_png, 46, 21, rgba, 0),
    TQ_PICTURE (behindknobcage_png, 81, 68, rgba, 0),
    TQ_PICTURE (behindknobaether_png, 81, 68, rgba, 0),
    TQ_PICTURE (subtitle_cage_png, 402, 28, rgba, 0),
    TQ_PICTURE (subtitle_aspect_png, 374, 28, rgba, 0),
    TQ_PICTURE (subtitle_focus_png, 294, 28, rgba, 0),
};

// PNG stores header integers most significant byte first.
uint32_t bigEndian32 (const unsigned char* p)
{
    return (uint32_t (p[0]) << 24) | (uint32_t (p[1]) << 16) | (uint32_t (p[2]) << 8) | uint32_t (p[3]);
}

// Goes through JUCE's image cache, so the tests share one decoding path with anything else that
// uses the cache.
juce::Image load (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

class EmbeddedPicture : public testing::TestWithParam<Picture>
{};

TEST_P (EmbeddedPicture, HeaderIsEightBitNonInterlacedOfItsColourType)
{
    const auto& p = GetParam();
    // 8 signature bytes, 4 length bytes, 4 for IHDR, 13 of header data and a 4-byte CRC make 33,
    // so the offsets read below stay inside the data.
    ASSERT_GT (p.size, 33);
    const auto* bytes = reinterpret_cast<const unsigned char*> (p.data);
    const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    ASSERT_EQ (0, std::memcmp (bytes, signature, sizeof (signature)));
    ASSERT_EQ (0, std::memcmp (bytes + 12, "IHDR", 4));
    // Width at 16 and height at 20; bit depth, colour type and interlace method sit at 24, 25 and
    // 28 of the IHDR data.
    EXPECT_EQ (uint32_t (p.width), bigEndian32 (bytes + 16));
    EXPECT_EQ (uint32_t (p.height), bigEndian32 (bytes + 20));
    EXPECT_EQ (8, bytes[24]) << "bits per channel";
    EXPECT_EQ (int (p.colourType), bytes[25]) << "colour type";
    EXPECT_EQ (0, bytes[28]) << "interlace method";
}

TEST_P (EmbeddedPicture, DecodesThroughJuceToItsSizeAndFormat)
{
    const auto& p = GetParam();
    const auto image = load (p.data, p.size);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (p.width, image.getWidth());
    EXPECT_EQ (p.height, image.getHeight());
    // JUCE widens grey to RGB; only the pictures with an alpha channel keep one.
    EXPECT_EQ (p.colourType != grey, image.hasAlphaChannel());
    // Only filmstrips have a frame height; single pictures skip the stack check.
    if (p.frameHeight > 0)
    {
        EXPECT_EQ (p.frameHeight * 91, image.getHeight()) << "91 frames stacked vertically";
    }
}

INSTANTIATE_TEST_SUITE_P (Artwork, EmbeddedPicture, testing::ValuesIn (pictures),
                          [] (const testing::TestParamInfo<Picture>& param) { return std::string (param.param.name); });

//==============================================================================
// Where in a frame the knob's pointer is: the centroid of the bright pixels in a ring
// around the knob's centre, as a clockwise angle from straight up, in degrees.
double pointerAngle (const juce::Image& strip, int frame, int frameSize, float innerRadius, float outerRadius)
{
    // Pixel centres sit at x + 0.5, so for 81 the centre 40.5 lies on the middle pixel's centre.
    const float centre = (float) frameSize * 0.5f;
    double sx = 0, sy = 0;
    for (int y = 0; y < frameSize; ++y)
        for (int x = 0; x < frameSize; ++x)
        {
            const float dx = (float) x + 0.5f - centre, dy = (float) y + 0.5f - centre;
            const float r = std::hypot (dx, dy);
            // Only the annulus between the radii counts, keeping the disc and outer edge out of
            // the centroid.
            if (r < innerRadius || r > outerRadius)
                continue;
            const auto c = strip.getPixelAt (x, frame * frameSize + y);
            // Bright and nearly opaque pixels only, so anti-aliased edges and the dark disc add
            // nothing.
            if (c.getAlpha() > 200 && c.getBrightness() > 0.8f)
            {
                sx += dx;
                sy += dy;
            }
        }
    // y grows downward, so -sy points up and atan2 (x, up) is clockwise from up: pointer up gives
    // 0, right gives 90, lower left (sx < 0, sy > 0) gives -135. The sums need no dividing because
    // only their direction matters.
    return std::atan2 (sx, -sy) * 180.0 / juce::MathConstants<double>::pi;
}

// The radii bound the ring in which the pointer is looked for, per filmstrip size.
struct KnobStrip
{
    const char* name;
    const char* data;
    int size;
    int frameSize;
    float pointerInner, pointerOuter;
};

TEST (KnobFilmstrips, PointerSweepsClockwiseFromLowerLeftThroughTopToLowerRight)
{
    const KnobStrip strips[] = {
        { "small knob", BinaryData::smallknob_filmstrip91frms81x81each_png,
          BinaryData::smallknob_filmstrip91frms81x81each_pngSize, 81, 18.0f, 29.0f },
        { "big knob", BinaryData::bigknob_filmstrip91frms287x287each_png,
          BinaryData::bigknob_filmstrip91frms287x287each_pngSize, 287, 42.0f, 66.0f },
    };
    for (const auto& s : strips)
    {
        const auto strip = load (s.data, s.size);
        ASSERT_TRUE (strip.isValid()) << s.name;
        // 91 frames over 270 degrees are 3 degrees a frame, so frames 0, 45 and 90 should point at
        // -135, 0 and 135; 6 degrees allows two frames of error.
        EXPECT_NEAR (-135.0, pointerAngle (strip, 0, s.frameSize, s.pointerInner, s.pointerOuter), 6.0) << s.name;
        EXPECT_NEAR (0.0, pointerAngle (strip, 45, s.frameSize, s.pointerInner, s.pointerOuter), 6.0) << s.name;
        EXPECT_NEAR (135.0, pointerAngle (strip, 90, s.frameSize, s.pointerInner, s.pointerOuter), 6.0) << s.name;
        // Neighbouring frames must step clockwise, not just reach the right ends.
        EXPECT_LT (pointerAngle (strip, 10, s.frameSize, s.pointerInner, s.pointerOuter),
                   pointerAngle (strip, 11, s.frameSize, s.pointerInner, s.pointerOuter))
            << s.name;

        // every frame: an opaque dark disc in the middle, nothing in the corners
        const int last = s.frameSize - 1;
        for (int frame = 0; frame < 91; ++frame)
        {
            const int top = frame * s.frameSize;
            // The frame's centre pixel must be opaque.
            EXPECT_EQ (255, strip.getPixelAt (s.frameSize / 2, top + s.frameSize / 2).getAlpha()) << s.name << frame;
            // ASSERT stops at the first transparent-corner failure instead of printing one per
            // frame.
            for (auto [x, y] : { std::pair { 0, 0 }, { last, 0 }, { 0, last }, { last, last } })
                ASSERT_EQ (0, strip.getPixelAt (x, top + y).getAlpha()) << s.name << " frame " << frame;
        }
    }
}

TEST (HelpOverlay, DarkVeilWithClearWindowsOverTheFiveKnobs)
{
    const auto overlay = load (BinaryData::help_overlay_png, BinaryData::help_overlay_pngSize);
    ASSERT_TRUE (overlay.isValid());
    // Corners and a point below the knobs must carry the veil: black at alpha 217.
    for (auto [x, y] : { std::pair { 2, 2 }, { 617, 2 }, { 2, 353 }, { 310, 300 }, { 617, 353 } })
    {
        const auto c = overlay.getPixelAt (x, y);
        EXPECT_EQ (217, c.getAlpha()) << x << "," << y;
        EXPECT_EQ (0, c.getRed() | c.getGreen() | c.getBlue()) << x << "," << y;
    }
    // knob rectangle centres: Tooth (166,-47,287,287), Cage, Aether, Focus, Aspect
    for (auto [x, y] : { std::pair { 309, 96 }, { 154, 176 }, { 465, 176 }, { 568, 52 }, { 568, 126 } })
        EXPECT_EQ (0, overlay.getPixelAt (x, y).getAlpha()) << x << "," << y;

    int red = 0;
    for (int y = 0; y < overlay.getHeight(); ++y)
        for (int x = 0; x < overlay.getWidth(); ++x)
        {
            const auto c = overlay.getPixelAt (x, y);
            // Opaque, strongly red, weak green and blue.
            red += (c.getAlpha() == 255 && c.getRed() > 200 && c.getGreen() < 140 && c.getBlue() < 140) ? 1 : 0;
        }
    // More than 200 such pixels, so the names are drawn in red and not just a stray pixel.
    EXPECT_GT (red, 200) << "the controls' names in red";
}

TEST (HelpButton, DiscOfItsStateColourWithTransparentCorners)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
        juce::Colour disc;
    };
    const Case cases[] = {
        { "off", BinaryData::help_btn_off_png, BinaryData::help_btn_off_pngSize, juce::Colours::black },
        { "on", BinaryData::help_btn_on_png, BinaryData::help_btn_on_pngSize, juce::Colour (0xfffe5f55) },
    };
    for (const auto& c : cases)
    {
        const auto image = load (c.data, c.size);
        ASSERT_TRUE (image.isValid()) << c.name;
        // The four corners of the 28 x 28 button must be transparent.
        for (auto [x, y] : { std::pair { 0, 0 }, { 27, 0 }, { 0, 27 }, { 27, 27 } })
            EXPECT_EQ (0, image.getPixelAt (x, y).getAlpha()) << c.name;
        // The disc's colour alone tells the off picture from the on picture; the pupil is white in
        // both.
        EXPECT_EQ (c.disc, image.getPixelAt (14, 22)) << c.name << ": the disc below the eye";
        EXPECT_EQ (juce::Colours::white, image.getPixelAt (14, 14)) << c.name << ": the eye's pupil";
    }
}

TEST (Captions, YellowLettersOnTransparent)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
    };
    const Case cases[] = {
        { "cage", BinaryData::subtitle_cage_png, BinaryData::subtitle_cage_pngSize },
        { "aspect", BinaryData::subtitle_aspect_png, BinaryData::subtitle_aspect_pngSize },
        { "focus", BinaryData::subtitle_focus_png, BinaryData::subtitle_focus_pngSize },
    };
    for (const auto& c : cases)
    {
        const auto image = load (c.data, c.size);
        ASSERT_TRUE (image.isValid()) << c.name;
        int yellow = 0, clear = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // Opaque, high red and green, low blue.
                yellow += (p.getAlpha() == 255 && p.getRed() > 220 && p.getGreen() > 190 && p.getBlue() < 90) ? 1 : 0;
                clear += p.getAlpha() == 0 ? 1 : 0;
            }
        // At least one row's worth of yellow pixels and more than a third clear, e.g. over 3752 of
        // cage's 402 x 28 = 11256 pixels.
        EXPECT_GT (yellow, image.getWidth()) << c.name;
        EXPECT_GT (clear, image.getWidth() * image.getHeight() / 3) << c.name;
    }
}

TEST (BackgroundFilmstrip, TheDrawingMovesRightFromFrameToFrame)
{
    const auto strip = load (BinaryData::back_filmstrip91frms620x356each_png,
                             BinaryData::back_filmstrip91frms620x356each_pngSize);
    ASSERT_TRUE (strip.isValid());
    // the shift that best carries the lowest rows of frame i onto frame i + 1
    auto bestShift = [&strip] (int frame) {
        int best = 0;
        double bestError = 1e300;
        for (int shift = -20; shift <= 20; ++shift)
        {
            double error = 0;
            for (int y = 330; y < 356; ++y)
                for (int x = 20; x < 600; ++x)
                    error += std::abs (strip.getPixelAt (x, frame * 356 + y).getBrightness()
                                       - strip.getPixelAt (x + shift, (frame + 1) * 356 + y).getBrightness());
            // Strict comparison keeps the first, most negative, shift among equal errors, so a tie
            // never passes as a move to the right.
            if (error < bestError)
            {
                bestError = error;
                best = shift;
            }
        }
        return best;
    };
    // 89 is compared with 90, the last frame.
    for (int frame : { 0, 45, 89 })
        EXPECT_GT (bestShift (frame), 0) << "frame " << frame;
}
}   // namespace
