// The entry point of both intro programs on Windows: the 1 ms timer period from
// start-up on, then the intro. Every way out ends the process through
// platform_exit_process, which gives the period back.
#include "driver/startup.h"
#include "platform/platform.h"
#include "platform/win32/timer_period.h"

int main() {
    timer_period_begin();
    platform_exit_process(intro_main());
}
