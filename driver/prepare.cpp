#include "driver/prepare.h"

#include <cstring>

#include "driver/palette.h"
#include "driver/timeline.h"
#include "effects/canvas.h"
#include "effects/font.h"
#include "effects/noise.h"
#include "effects/rings.h"
#include "effects/rotation.h"
#include "platform/platform.h"

char module_path[TEMP_PATH_SIZE];
char image_path[TEMP_PATH_SIZE];

// Start-up failures keep their line on standard output but end with status 1, so a
// caller can tell them from a normal end.
void startup_failure(const char* line) { platform_fail_start(PLATFORM_STDOUT, line); }

void extract_resource(const char* name, char* path) {
    const unsigned char* bytes = nullptr;
    uint32_t size = 0;
    if (!platform_find_resource(name, &bytes, &size)) {
        // "Error: Can't get the NAME resource\n", the name cut to 32 characters.
        static const char head[] = "Error: Can't get the ", tail[] = " resource\n";
        char line[sizeof head + 32 + sizeof tail];
        size_t length = std::strlen(name);
        if (length > 32) length = 32;
        std::memcpy(line, head, sizeof head - 1);
        std::memcpy(line + sizeof head - 1, name, length);
        std::memcpy(line + sizeof head - 1 + length, tail, sizeof tail);
        startup_failure(line);
    }
    int file = platform_temp_create("bas", path, TEMP_PATH_SIZE);
    if (file < 0) startup_failure("Error: Can't write (file)\n");
    // A short write would leave a truncated copy for the loaders to read.
    int written = platform_file_write_all(file, bytes, size);
    platform_file_close(file);
    if (!written) startup_failure("Error: Can't write (file)\n");
}

void delete_temp_files() {
    platform_file_delete(module_path);
    platform_file_delete(image_path);
}

void prepare_presentation() {
    if (!alloc_buffers()) startup_failure("Error: out of memory\n");
    extract_resource("XM_MODULE", module_path);
    extract_resource("TGA_IMAGE", image_path);
    build_ring_table();
    if (!build_scene_clouds()) startup_failure("Error: out of memory\n");
    build_noise_table();
    // A font file that cannot be read in full counts as a missing resource.
    if (!read_font_sheet(image_path, font_sheet, current_palette))
        startup_failure("Error: Can't get the TGA_IMAGE resource\n");
    extract_glyphs();
    build_palettes();
    init_rotation_tables();
}
