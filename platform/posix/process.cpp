/*
 * Finds programs on PATH and starts child programs that read pipes written by this process on
 * their descriptors 3 and up. platform_process_start builds the pipes with make_pipes, gives the
 * read ends to spawn as dup2 actions, closes its own copies and hands the write ends to the
 * caller. platform_process_wait later reaps the child and frees its record. Every pipe end is made
 * close-on-exec, so a child receives only the descriptors it is given through dup2.
 */
#include "platform/posix/process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

extern char** environ;

static constexpr int MAX_PIPES = 8;
static constexpr int FIRST_CHILD_HANDLE = 3;

struct PlatformProcess {
    pid_t pid;
};

int platform_program_exists(const char* name) {
    const char* path = std::getenv("PATH");
    // A name containing a slash is a path rather than a PATH lookup, so it gives 0 here.
    if (!name || !*name || std::strchr(name, '/') || !path) return 0;
    // Walks the colon-separated entries: "/bin::/usr/bin" tries /bin/name, then ./name, then
    // /usr/bin/name.
    for (const char* dir = path;; dir++) {
        const char* end = std::strchr(dir, ':');
        std::string candidate(dir, end ? (size_t)(end - dir) : std::strlen(dir));
        // An empty entry means the current directory.
        candidate = (candidate.empty() ? std::string(".") : candidate) + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return 1;
        if (!end) return 0;
        dir = end;
    }
}

static void close_all(int* handles, int count) {
    for (int i = 0; i < count; i++)
        if (handles[i] >= 0) close(handles[i]);
}

// Read ends are moved above every descriptor the child will be given, so placing one
// never overwrites another that is still to be placed.
static bool make_pipes(int count, int* read_ends, int* write_ends) {
    for (int i = 0; i < count; i++) read_ends[i] = write_ends[i] = -1;
    for (int i = 0; i < count; i++) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        write_ends[i] = ends[1];
        // With count 2 the read ends land at descriptor 5 or above, so dup2 onto 3 and 4 cannot
        // clobber one that is not yet placed.
        read_ends[i] = fcntl(ends[0], F_DUPFD_CLOEXEC, FIRST_CHILD_HANDLE + count);
        close(ends[0]);
        if (read_ends[i] < 0) return false;
    }
    return true;
}

static bool spawn(const char* const* argv, int count, const int* read_ends, pid_t* pid) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // Standard input becomes /dev/null; output and error are inherited unchanged.
    bool ok = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0;
    for (int i = 0; ok && i < count; i++)
        ok = posix_spawn_file_actions_adddup2(&actions, read_ends[i], FIRST_CHILD_HANDLE + i) == 0;
    ok = ok && posix_spawnp(pid, argv[0], &actions, nullptr, (char* const*)argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

PlatformProcess* platform_process_start(const char* const* argv, int pipe_count, int* write_handles) {
    if (!argv || !argv[0] || pipe_count < 0 || pipe_count > MAX_PIPES) return nullptr;
    // A reader that quits early must show as a failed write, not end this process.
    signal(SIGPIPE, SIG_IGN);
    int read_ends[MAX_PIPES], write_ends[MAX_PIPES];
    pid_t pid = -1;
    bool ok = make_pipes(pipe_count, read_ends, write_ends) && spawn(argv, pipe_count, read_ends, &pid);
    // Runs whether or not spawning worked; after this only the child holds the read ends.
    close_all(read_ends, pipe_count);
    PlatformProcess* process = ok ? new (std::nothrow) PlatformProcess{pid} : nullptr;
    if (!process) {
        close_all(write_ends, pipe_count);
        // Spawned but no record could be made: closing the write ends gives the child end of file,
        // and waitpid reaps it.
        if (ok) waitpid(pid, nullptr, 0);
        return nullptr;
    }
    for (int i = 0; i < pipe_count; i++) write_handles[i] = write_ends[i];
    return process;
}

int platform_process_wait(PlatformProcess* process) {
    if (!process) return -1;
    int status = 0;
    pid_t result;
    do result = waitpid(process->pid, &status, 0);
    while (result < 0 && errno == EINTR);
    delete process;
    if (result < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int platform_is_terminal(int handle) { return isatty(handle) ? 1 : 0; }
