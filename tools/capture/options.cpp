/*
 * Turns the command line into CaptureOptions. Every argument but --dry-run takes the next one as
 * its value. Values must be plain decimal numbers in range, and -o may be given only once. After
 * the loop, the combinations that contradict each other are rejected.
 */
#include "tools/capture/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "driver/capture.h"

const char* capture_usage() {
    return "usage: intro_capture [-o OUT.mp4] [--fps N] [--scale N] [--frames N] [--dry-run]"
           " | intro_capture --frame N [-o OUT.png] [--fps N] [--scale N]";
}

// A whole decimal number in low..high; false for anything else.
static bool parse_number(const char* text, int64_t low, int64_t high, int64_t* value) {
    // Only unsigned digits pass; strtoll itself would accept a sign.
    if (!text || !*text || *text == '-' || *text == '+') return false;
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(text, &end, 10);
    // errno catches overflow; the end check rejects trailing text such as "12x".
    if (errno || *end != '\0' || n < low || n > high) return false;
    *value = n;
    return true;
}

static bool parse_option(const char* name, const char* value, CaptureOptions* options) {
    int64_t n = 0;
    // A second -o, or an empty or missing value, makes the whole parse fail.
    if (std::strcmp(name, "-o") == 0 && value && *value && !options->output) {
        options->output = value;
        return true;
    }
    if (std::strcmp(name, "--fps") == 0 && parse_number(value, 1, CAPTURE_MAX_FPS, &n)) options->fps = (int32_t)n;
    else if (std::strcmp(name, "--scale") == 0 && parse_number(value, 1, MAX_SCALE, &n)) options->scale = (int32_t)n;
    else if (std::strcmp(name, "--frames") == 0 && parse_number(value, 1, INT32_MAX, &n)) options->frames = n;
    else if (std::strcmp(name, "--frame") == 0 && parse_number(value, 0, INT32_MAX, &n)) options->frame = n;
    else return false;
    return true;
}

bool parse_capture_options(int argc, char** argv, CaptureOptions* options) {
    *options = CaptureOptions{nullptr, 60, 0, 0, -1, false};
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--dry-run") == 0) {
            options->dry_run = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!parse_option(argv[i], value, options)) return false;
        // Skips the value that parse_option just took.
        i++;
    }
    bool single = options->frame >= 0;
    // One frame as a PNG cannot be combined with a dry run or a frame limit.
    if (single && (options->dry_run || options->frames)) return false;
    // A dry run writes nothing, so naming an output is a contradiction.
    return !(options->dry_run && options->output);
}
