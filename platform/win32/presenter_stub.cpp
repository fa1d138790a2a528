// A stand-in presenter that shows nothing, for builds without the DirectDraw ones.
#include "display/presenter.h"
#include "platform/platform.h"

int presenter_open(const char*, int32_t, int32_t) { return 1; }

int presenter_present(const uint32_t*) {
    platform_sleep_ms(1);
    return 1;
}

void presenter_close() {}
