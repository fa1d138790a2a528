// Weak stand-ins for the loader's shared silent sample and instrument, so the
// player tests link on their own; the loader's definitions take precedence.
#include "player/channel.h"

__attribute__((weak)) Sample silent_sample{};
__attribute__((weak)) Instrument silent_instrument{};
