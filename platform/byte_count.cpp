#include "platform/byte_count.h"

uint64_t platform_widen_byte_count(uint64_t previous, uint32_t device_count) {
    // Unsigned subtraction gives the step modulo 2^32, wrap or not.
    uint32_t step = device_count - (uint32_t)previous;
    if (step >= 0x80000000u) return previous;
    return previous + step;
}
