// Widening a sound device's 32-bit count of bytes played, which wraps after 4 GiB
// (about 6 hours 46 minutes at 44,100 Hz, 16-bit stereo), into a 64-bit count that
// keeps rising across the wrap.
#pragma once
#include <cstdint>

// The 64-bit count that follows previous (the last widened count) when the device
// now reports device_count. The device must be asked again before it has played
// 2 GiB more; a report behind the previous one (a count that went backwards by less
// than 2 GiB) leaves the count where it was.
uint64_t platform_widen_byte_count(uint64_t previous, uint32_t device_count);
