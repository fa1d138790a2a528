// The system timer's period. Left at its default, Windows rounds every pause up to
// its tick of about 15.6 ms; the frame loop's 1 ms pause and the mixing thread's
// 5 ms poll need a period of 1 ms.
#pragma once

// Asks for a 1 ms timer period for the rest of the process.
void timer_period_begin();
// Gives the period back, if timer_period_begin took it; safe to call more than once.
void timer_period_end();
