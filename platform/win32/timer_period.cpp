/*
 * A flag makes begin request the 1 ms period only once, and makes end release it only if it was
 * granted.
 */
#include "platform/win32/timer_period.h"

#include <windows.h>
#include <mmsystem.h>

static bool period_taken;

void timer_period_begin() {
    if (!period_taken) period_taken = timeBeginPeriod(1) == TIMERR_NOERROR;
}

void timer_period_end() {
    if (period_taken) timeEndPeriod(1);
    period_taken = false;
}
