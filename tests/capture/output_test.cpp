// The capture tool's command line, file names and picture conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/canvas.h"
#include "tools/capture/capture_output.h"
#include "tools/capture/options.h"
#include "tools/capture/picture.h"

namespace {

// Prepends a program name as argv[0], since parse_capture_options takes main's argc and argv; the
// cast drops const from the literals.
bool parse(std::vector<const char*> args, CaptureOptions* options) {
    args.insert(args.begin(), "intro_capture");
    return parse_capture_options((int)args.size(), (char**)args.data(), options);
}

}  // namespace

TEST(CaptureOptions, DefaultsAndAcceptedValues) {
    CaptureOptions o;
    ASSERT_TRUE(parse({}, &o));
    EXPECT_EQ(o.output, nullptr);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.scale, 0);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.frame, -1);
    EXPECT_FALSE(o.dry_run);
    // The upper bounds 1000 and 8 are accepted, and a file name after -o may begin with a dash.
    ASSERT_TRUE(parse({"--fps", "1000", "--scale", "8", "--frames", "5", "-o", "-x.mp4"}, &o));
    EXPECT_EQ(o.fps, 1000);
    EXPECT_EQ(o.scale, 8);
    EXPECT_EQ(o.frames, 5);
    EXPECT_STREQ(o.output, "-x.mp4");
    // The lowest values, frame 0, fps 1 and scale 1, are accepted.
    ASSERT_TRUE(parse({"--frame", "0", "--fps", "1", "--scale", "1"}, &o));
    EXPECT_EQ(o.frame, 0);
    ASSERT_TRUE(parse({"--dry-run", "--frames", "10"}, &o));
    EXPECT_TRUE(o.dry_run);
}

TEST(CaptureOptions, RefusesWhatCannotBeMeant) {
    // Each line is refused: a missing value, values outside the bounds or far too large, numbers
    // with a sign, a trailing space or no digits, --frame with --dry-run or --frames, --dry-run
    // with -o, an empty or repeated -o, an unknown option and a bare argument.
    const std::vector<std::vector<const char*>> refused = {
        {"--fps"},          {"--fps", "0"},      {"--fps", "1001"},    {"--fps", "+5"},     {"--fps", "6 "},
        {"--fps", ""},      {"--scale", "9"},    {"--scale", "0"},     {"--frames", "0"},   {"--frames", "-1"},
        {"--frame", "-1"},  {"--frame", "99999999999"},                {"--frame", "1", "--dry-run"},
        {"--frame", "1", "--frames", "2"},       {"--dry-run", "-o", "a.mp4"},              {"-o", ""},
        {"-o", "a", "-o", "b"},                  {"-o"},               {"--verbose"},       {"intro.mp4"},
    };
    for (const auto& args : refused) {
        CaptureOptions o;
        std::string line;
        // Joins the arguments for the failure message.
        for (const char* a : args) line += std::string(a) + " ";
        EXPECT_FALSE(parse(args, &o)) << line;
    }
}

TEST(CaptureFiles, SiblingNamesReplaceOnlyTheLastExtension) {
    struct Case { const char* path; const char* expected; };
    // Only a dot in the last path part starts an extension, and a leading dot names a hidden file
    // rather than an extension; "trailing." becomes "trailing.wav".
    const Case cases[] = {
        {"intro.mp4", "intro.wav"},       {"out/intro.mp4", "out/intro.wav"}, {"intro", "intro.wav"},
        {"a.b/intro", "a.b/intro.wav"},   {".hidden", ".hidden.wav"},         {"dir/.hidden", "dir/.hidden.wav"},
        {"x.tar.mp4", "x.tar.wav"},       {"trailing.", "trailing.wav"},
    };
    for (const Case& c : cases) EXPECT_EQ(with_extension(c.path, ".wav"), c.expected) << c.path;
}

TEST(CapturePicture, ScalingRepeatsEveryPixel) {
    static uint32_t pixels[CANVAS_SIZE];
    // The mask keeps 24 colour bits with a zero top byte.
    for (int32_t i = 0; i < CANVAS_SIZE; i++) pixels[i] = (uint32_t)i * 2654435761u & 0xFFFFFF;
    for (int32_t scale : {1, 3}) {
        std::vector<uint8_t> rgb(scaled_rgb_size(scale));
        scale_to_rgb(pixels, scale, rgb.data());
        int32_t width = CANVAS_WIDTH * scale;
        // Rows and columns at the edges of repeated blocks: 319 * scale is the first copy of the
        // last source column and 320 * scale - 1 the last output pixel.
        for (int32_t y : {0, 1, 2, 3, 100 * scale + 2, 200 * scale - 1})
            for (int32_t x : {0, 2, 5, 319 * scale, 320 * scale - 1}) {
                // Each output pixel comes from source pixel (x / scale, y / scale); at scale 3, x
                // = 5 reads column 1.
                uint32_t p = pixels[(y / scale) * CANVAS_WIDTH + x / scale];
                // Three bytes per output pixel, in red, green, blue order.
                const uint8_t* got = &rgb[((size_t)y * width + x) * 3];
                ASSERT_EQ(got[0], p >> 16 & 255) << scale << " " << x << "," << y;
                ASSERT_EQ(got[1], p >> 8 & 255);
                ASSERT_EQ(got[2], p & 255);
            }
    }
}

TEST(CapturePicture, StudioRangeColours) {
    struct Case { uint8_t r, g, b, y, cb, cr; };
    // Studio range: black is Y' 16 and white 235, and greys keep both chroma values at 128.
    const Case cases[] = {
        {0, 0, 0, 16, 128, 128},        {255, 255, 255, 235, 128, 128}, {128, 128, 128, 126, 128, 128},
        {255, 0, 0, 81, 90, 240},       {0, 255, 0, 145, 54, 34},       {0, 0, 255, 41, 240, 110},
    };
    for (const Case& c : cases) {
        uint8_t rgb[3] = {c.r, c.g, c.b}, y, cb, cr;
        rgb_to_ycbcr(rgb, 1, &y, &cb, &cr);
        EXPECT_EQ(y, c.y) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
        EXPECT_EQ(cb, c.cb) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
        EXPECT_EQ(cr, c.cr) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
    }
}

// The encoder's 4:2:0 planes: Y' repeated like the RGB pixels, and each chroma sample the
// rounded mean of the four scaled pixels it covers (one pixel's own at even scales).
TEST(CapturePicture, Yuv420RepeatsLumaAndAveragesChroma) {
    static uint32_t pixels[CANVAS_SIZE];
    for (int32_t i = 0; i < CANVAS_SIZE; i++) pixels[i] = (uint32_t)i * 2654435761u & 0xFFFFFF;
    for (int32_t scale : {1, 2, 3, 4}) {
        std::vector<uint8_t> rgb(scaled_rgb_size(scale)), yuv(scaled_yuv420_size(scale));
        scale_to_rgb(pixels, scale, rgb.data());
        scale_to_yuv420(pixels, scale, yuv.data());
        const int32_t width = CANVAS_WIDTH * scale, height = CANVAS_HEIGHT * scale;
        std::vector<uint8_t> y(rgb.size() / 3), cb(y.size()), cr(y.size());
        // The reference luma and full-size chroma come from the scaled RGB through the same
        // conversion.
        rgb_to_ycbcr(rgb.data(), y.size(), y.data(), cb.data(), cr.data());
        ASSERT_EQ(0, std::memcmp(yuv.data(), y.data(), y.size())) << "scale " << scale;
        const uint8_t* planes[2] = {cb.data(), cr.data()};
        for (int32_t p = 0; p < 2; p++) {
            // The chroma planes follow the luma plane, each a quarter of its size, Cb first.
            const uint8_t* got = yuv.data() + y.size() + p * y.size() / 4;
            for (int32_t cy = 0; cy < height / 2; cy++)
                for (int32_t cx = 0; cx < width / 2; cx++) {
                    const uint8_t* full = planes[p] + (size_t)2 * cy * width + 2 * cx;
                    // Adding 2 before the shift rounds to nearest: 1, 1, 2, 2 give (6 + 2) >> 2 =
                    // 2.
                    int32_t mean = (full[0] + full[1] + full[width] + full[width + 1] + 2) >> 2;
                    ASSERT_EQ(got[cy * (width / 2) + cx], mean) << "scale " << scale << " plane " << p << " at "
                                                                << cx << "," << cy;
                    // At even scales each 2x2 block lies inside one pixel's repeat, so all four
                    // values match.
                    if (scale % 2 == 0) {
                        ASSERT_EQ(mean, full[0]);
                    }
                }
        }
    }
}
