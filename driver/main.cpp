// The entry point of both intro programs; they differ only in the presenter they link.
#include "driver/startup.h"

int main() { return intro_main(); }
