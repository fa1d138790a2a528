// Real modules: every XM file that the game data packages ship must load and free cleanly
// (this runs under the sanitizers too) and keep the data model.
#include <gtest/gtest.h>

#include "player/file_hooks.h"
#include "player/loader.h"
#include "support/game_modules.h"
#include "support/song_check.h"

TEST(RealModules, EveryShippedXmFileLoadsAndFrees) {
    std::vector<std::string> files = game_module_paths();
    ASSERT_FALSE(files.empty()) << "no XM files found: install powermanga-data and njam-data (scripts/setup.sh)";
    set_file_hooks(stdio_open, stdio_close, stdio_read, stdio_seek, stdio_tell);
    for (const std::string& path : files) {
        Song* song = song_load(path.c_str(), nullptr);
        ASSERT_NE(song, nullptr) << path;
        const char* fault = song_model_fault(song);
        EXPECT_EQ(fault, nullptr) << path << ": " << (fault ? fault : "");
        EXPECT_TRUE(song_free(song)) << path;
    }
}
