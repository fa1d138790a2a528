/*
 * Calls alloc_buffers only while canvas is null, so repeated calls allocate once.
 */
#include "support/buffers.h"

#include "effects/canvas.h"

void ensure_buffers() {
    if (!canvas) alloc_buffers();
}
