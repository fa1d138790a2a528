// The intro's music: its patterns, written in the notation of score.h, and its order.
#pragma once
#include <string>

#include "tools/make_module/module.h"

// Fills the module's patterns and order list. 1 on success; 0 with a message in
// error when a part cannot be read.
int compose_song(XmModule* module, std::string* error);
