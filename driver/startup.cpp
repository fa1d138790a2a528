/*
 * Runs start-up in a fixed order: display, presentation, music, removal of the temporary files,
 * then the clock. It then hands control to the frame loop; intro_shutdown ends the show.
 */
#include "driver/startup.h"

#include "display/presenter.h"
#include "driver/frame.h"
#include "driver/music.h"
#include "driver/prepare.h"
#include "effects/canvas.h"
#include "platform/platform.h"

Song* song;

void intro_shutdown() {
    music_stop(song);
    song = nullptr;
    presenter_close();
    platform_exit_process(0);
}

int intro_main() {
    // The display is opened first, so nothing is prepared when none exists.
    if (!presenter_open("tarvek :: 64k @ kelvarund", CANVAS_WIDTH, CANVAS_HEIGHT))
        platform_fail_start(PLATFORM_STDERR, "cannot open a display\n");
    prepare_presentation();
    song = music_start(module_path);
    // Runs only after music_start has read the module from module_path.
    delete_temp_files();
    counter_frequency = platform_clock_frequency();
    // Taken last, so time zero falls just before the first frame.
    start_count = platform_clock_count();
    run_frame_loop();
}
