/*
 * Finds XM modules under two fixed game data directories by comparing each regular file's first 17
 * bytes with the XM signature, whatever the file is named, and returns the paths sorted so tests
 * see them in a stable order.
 */
#include "support/game_modules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

static const char* const GAME_DATA_DIRS[] = {"/usr/share/games/powermanga", "/usr/share/games/njam"};

static bool is_xm(const fs::path& path) {
    char head[17] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(head, sizeof head) && std::string(head, sizeof head) == "Extended Module: ";
}

std::vector<std::string> game_module_paths() {
    std::vector<std::string> found;
    for (const char* dir : GAME_DATA_DIRS) {
        std::error_code error;
        // The error_code form ends the walk quietly when a directory is absent or unreadable,
        // leaving the list empty rather than throwing.
        for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file() && is_xm(it->path())) found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}
