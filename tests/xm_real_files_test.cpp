// Real modules: every XM file that the game data packages installed by scripts/setup.sh
// ship (powermanga-data, njam-data) must load and free cleanly, under the sanitizers too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/file_hooks.h"
#include "player/loader.h"
#include "support/song_check.h"

namespace {

namespace fs = std::filesystem;

const char* const GAME_DATA_DIRS[] = {"/usr/share/games/powermanga", "/usr/share/games/njam"};

// Recognised by the header, whatever the file is called (one package names them *.zik).
bool is_xm(const fs::path& path) {
    char head[17] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(head, sizeof head) && std::string(head, sizeof head) == "Extended Module: ";
}

std::vector<fs::path> find_xm_files() {
    std::vector<fs::path> found;
    for (const char* dir : GAME_DATA_DIRS) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file() && is_xm(it->path())) found.push_back(it->path());
    }
    return found;
}

TEST(RealModules, EveryShippedXmFileLoadsAndFrees) {
    std::vector<fs::path> files = find_xm_files();
    ASSERT_FALSE(files.empty()) << "no XM files found: install powermanga-data and njam-data (scripts/setup.sh)";
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    for (const fs::path& path : files) {
        Song* song = song_load(path.c_str(), nullptr);
        ASSERT_NE(song, nullptr) << path;
        const char* fault = song_model_fault(song);
        EXPECT_EQ(fault, nullptr) << path << ": " << (fault ? fault : "");
        EXPECT_TRUE(song_free(song)) << path;
    }
}

}  // namespace
