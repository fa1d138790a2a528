// Allocates the picture buffers once for the whole test program.
#pragma once
void ensure_buffers();
