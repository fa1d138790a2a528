/*
 * Exercises the platform layer: private temporary files created under TMPDIR, whole-buffer writes,
 * closing and deleting, lookup of embedded resources by name, the counter clock with sleep, and
 * starting and joining a thread. TempDirTest points TMPDIR at a fresh mkdtemp directory for each
 * temp-file test and restores the old value afterwards. That lets the created paths be checked by
 * prefix, and the directory is removed once it is empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

// Points TMPDIR at a fresh directory for one test and restores it afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into old_, because the string getenv returns may be overwritten by
        // the setenv call that follows.
        const char* old = std::getenv("TMPDIR");
        had_old_ = old != nullptr;
        if (had_old_) old_ = old;
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable local
        // array.
        char pattern[] = "/tmp/platform_testXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("TMPDIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (had_old_)
            setenv("TMPDIR", old_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        // rmdir removes only an empty directory, so each test must delete the files it makes.
        rmdir(dir_.c_str());
    }
    std::string dir_, old_;
    bool had_old_ = false;
};

}  // namespace

// Two calls with the same prefix must give distinct paths under TMPDIR. Each file must start empty
// with mode 0600. After the write and the close, the size must be 15 bytes, because sizeof counts
// the terminating NUL.
TEST_F(TempDirTest, FreshPrivateFileWithPrefixInTmpdir) {
    char first[260], second[260];
    int a = platform_temp_create("bas", first, sizeof first);
    int b = platform_temp_create("bas", second, sizeof second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_STRNE(first, second);
    EXPECT_EQ(std::string(first).rfind(dir_ + "/bas", 0), 0u) << first;
    struct stat info;
    ASSERT_EQ(stat(first, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);

    const char bytes[] = "resource bytes";
    EXPECT_EQ(platform_file_write_all(a, bytes, sizeof bytes), 1);
    platform_file_close(a);
    platform_file_close(b);
    ASSERT_EQ(stat(first, &info), 0);
    EXPECT_EQ(info.st_size, (off_t)sizeof bytes);

    platform_file_delete(first);
    platform_file_delete(second);
    EXPECT_NE(stat(first, &info), 0);
    EXPECT_NE(stat(second, &info), 0);
}

// Each failure returns -1 instead of a descriptor: a TMPDIR that does not exist, and a
// 300-character name longer than the 260-byte path buffer. Writing to descriptor -1 reports 0.
TEST_F(TempDirTest, RefusesWhatCannotBeMade) {
    char path[260];
    setenv("TMPDIR", (dir_ + "/missing").c_str(), 1);
    EXPECT_EQ(platform_temp_create("bas", path, sizeof path), -1);
    // A directory name that does not fit the path buffer is refused, not cut short.
    setenv("TMPDIR", std::string(300, 'x').c_str(), 1);
    EXPECT_EQ(platform_temp_create("bas", path, sizeof path), -1);
    EXPECT_EQ(platform_file_write_all(-1, "x", 1), 0);
}

TEST(PlatformResources, FindsTheEmbeddedAssetsByName) {
    const unsigned char* bytes = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(platform_find_resource("TGA_IMAGE", &bytes, &size), 1);
    EXPECT_EQ(size, 64786u);
    ASSERT_EQ(platform_find_resource("XM_MODULE", &bytes, &size), 1);
    EXPECT_EQ(std::memcmp(bytes, "Extended Module: ", 17), 0);
    EXPECT_EQ(platform_find_resource("NO_SUCH", &bytes, &size), 0);
}

TEST(PlatformClock, MonotonicAndSleepsAtLeastTheTime) {
    int64_t frequency = platform_clock_frequency();
    int64_t before = platform_clock_count();
    platform_sleep_ms(5);
    int64_t after = platform_clock_count();
    // frequency * 5 / 1000 is the count for 5 ms. At 1,000,000 counts per second, for example, at
    // least 5000 counts must pass.
    EXPECT_GE(after - before, frequency * 5 / 1000);
}

TEST(PlatformThread, RunsAndJoins) {
    std::atomic<int> value{0};
    // The thread stores 42 into the atomic, and the join must wait for that store so the load sees
    // it. Joining nullptr must simply return.
    PlatformThread* thread = platform_thread_start(
        [](void* p) { static_cast<std::atomic<int>*>(p)->store(42, std::memory_order_relaxed); }, &value);
    ASSERT_NE(thread, nullptr);
    platform_thread_join(thread);
    EXPECT_EQ(value.load(), 42);
    platform_thread_join(nullptr);
}
