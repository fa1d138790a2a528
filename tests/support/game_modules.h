// The XM modules that the game data packages installed by scripts/setup.sh ship
// (powermanga-data, njam-data), found by their header whatever they are called.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> game_module_paths();
