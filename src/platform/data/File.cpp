/*
 * Reads, writes, copies, moves and deletes files through POSIX calls, turning failures into
 * EngineError. WriteAllText and Copy both go through AtomicReplace, which fills a temporary file
 * beside the target, syncs it and renames it over the target, so a reader sees the old content or
 * the new but no mixture. Temporaries left by processes that died are recognised by name and
 * cleared by RemoveStaleTemporaries. Changes to directory entries are followed by a sync of the
 * directory.
 */
#include "platform/data/File.h"

#include "platform/base/EngineError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tc {
namespace {

using path = std::filesystem::path;

// Close enough to this process's start, on the file system's clock.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();

// The error number is passed in because building the message could itself change errno.
[[noreturn]] void Fail(std::string_view op, const path& p, int err) {
    throw EngineError("File." + std::string(op) + ": '" + p.string() + "': " +
                      std::system_category().message(err));
}

[[noreturn]] void Fail(std::string_view op, const path& from, const path& to, int err) {
    throw EngineError("File." + std::string(op) + ": '" + from.string() + "' to '" + to.string() +
                      "': " + std::system_category().message(err));
}

// Closes on every path out; a failing close on a written file is reported by
// the writer itself, so this one only cleans up.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Gives up ownership, so the destructor will not close the number again after another thread
    // may have reused it.
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Retries when a signal interrupts the call. On failure it returns a negative value with errno
// intact for the caller to report. O_CLOEXEC keeps the descriptor out of programs started by exec.
int OpenRetrying(const path& p, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(p.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A write may accept only part of the data: if 4 of 10 bytes go out, the next round sends the
// remaining 6.
void WriteFully(int fd, std::string_view data, std::string_view op, const path& shown) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(op, shown, errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
}

// Calls sink with chunks of the file until its end.
void ReadChunks(int fd, std::string_view op, const path& shown, const std::function<void(std::string_view)>& sink) {
    // Each chunk points into this buffer and is overwritten by the next read, so a sink must use
    // or copy it before returning.
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(op, shown, errno);
        }
        if (n == 0) return;
        sink({buf, static_cast<size_t>(n)});
    }
}

// A bare name such as "save.json" has an empty parent path, which cannot be opened as a directory.
path DirOf(const path& file) {
    path dir = file.parent_path();
    return dir.empty() ? path(".") : dir;
}

// Makes a rename or unlink in dir survive a power loss.
void SyncDir(const path& dir, std::string_view op) {
    Fd fd(OpenRetrying(dir, O_RDONLY | O_DIRECTORY));
    if (fd.fd < 0) Fail(op, dir, errno);
    // Some file systems cannot sync a directory; there is nothing more to do there.
    if (::fsync(fd.fd) != 0 && errno != EINVAL && errno != ENOTSUP) Fail(op, dir, errno);
}

// Fills a fresh temporary file beside target, then puts it in target's place.
// Errors name the target: the temporary file means nothing to the reader.
void AtomicReplace(const path& target, std::string_view op, const std::function<void(int fd)>& fill) {
    // Shared by all threads, so simultaneous writers in one process get different temporary names.
    static std::atomic<unsigned> counter{0};
    const path dir = DirOf(target);

    struct stat old{};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) Fail(op, target, EISDIR);

    path tmp;
    int raw = -1;
    for (int attempt = 0; raw < 0; ++attempt) {
        // The temporary must be in the target's directory, because rename cannot cross file
        // systems. A target "save.json" gives a name like ".save.json.tmp.4242.0";
        // RemoveStaleTemporaries parses this form, so change both together.
        tmp = dir / ("." + target.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                     std::to_string(counter.fetch_add(1)));
        // O_EXCL refuses an existing name instead of opening it; the loop then tries the next
        // counter value.
        raw = OpenRetrying(tmp, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (raw < 0 && (errno != EEXIST || attempt > 100)) Fail(op, target, errno);
    }
    Fd fd(raw);
    try {
        // The new file got default permissions at creation; this carries over those of the file it
        // replaces.
        if (replacing && ::fchmod(fd.fd, old.st_mode & 07777) != 0) Fail(op, target, errno);
        fill(fd.fd);
        // Data must reach the disk before the rename, or a power loss could leave the target's
        // name on incomplete content.
        if (::fsync(fd.fd) != 0) Fail(op, target, errno);
        // close can report a deferred write error (network file systems).
        if (::close(fd.release()) != 0) Fail(op, target, errno);
        if (::rename(tmp.c_str(), target.c_str()) != 0) Fail(op, target, errno);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // Outside the try block, since the rename has already happened: an error from here means the
    // new content is in place but may not survive a power loss.
    SyncDir(dir, op);
}

}  // namespace

std::string File::ReadAllText(const path& file) {
    Fd fd(OpenRetrying(file, O_RDONLY));
    if (fd.fd < 0) Fail("ReadAllText", file, errno);
    std::string text;
    struct stat st{};
    // The size only reserves memory; reading goes on to the real end of the file, even if it has
    // grown or reports 0.
    if (::fstat(fd.fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    ReadChunks(fd.fd, "ReadAllText", file, [&](std::string_view chunk) { text.append(chunk); });
    return text;
}

// Returns at most maxBytes and cuts a longer file without an error, so a result of exactly that
// length may be incomplete.
std::string File::ReadBounded(const path& file, size_t maxBytes) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The check below then refuses whatever is not a
    // regular file.
    Fd fd(OpenRetrying(file, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (fd.fd < 0) Fail("ReadBounded", file, errno);
    struct stat st{};
    if (::fstat(fd.fd, &st) != 0) Fail("ReadBounded", file, errno);
    if (!S_ISREG(st.st_mode)) Fail("ReadBounded", file, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // The bound can be far above what the file holds (and /proc says 0): grow as read.
    std::string text;
    if (st.st_size > 0) text.reserve(std::min(maxBytes, static_cast<size_t>(st.st_size)));
    char buf[64 * 1024];
    while (text.size() < maxBytes) {
        ssize_t n = ::read(fd.fd, buf, std::min(sizeof buf, maxBytes - text.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("ReadBounded", file, errno);
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

int File::RemoveStaleTemporaries(const path& dir) { return RemoveStaleTemporaries(dir, kProcessStart); }

// Returns the number of files removed. Errors do not throw: a directory that cannot be listed ends
// the loop, and a file that cannot be examined is skipped.
int File::RemoveStaleTemporaries(const path& dir, std::filesystem::file_time_type before) {
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        // ".<target>.tmp.<pid>.<n>", as AtomicReplace names them.
        const std::string name = it->path().filename().string();
        // Searching from the end copes with a target whose own name contains ".tmp.":
        // ".a.tmp.b.tmp.12.0" splits before "12.0".
        const auto mark = name.rfind(".tmp.");
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark == 0) continue;
        const std::string rest = name.substr(mark + 5);
        const auto dot = rest.find('.');
        if (dot == std::string::npos || dot == 0) continue;
        const std::string pidText = rest.substr(0, dot);
        // At most nine digits, so the value fits both stol and pid_t without overflow.
        if (pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->last_write_time(fileEc) >= before || fileEc) continue;
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it
        // does, under another user.
        if (pid == ::getpid() || (::kill(pid, 0) == 0 || errno == EPERM)) continue;  // its writer still runs
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

void File::WriteAllText(const path& file, std::string_view text) {
    AtomicReplace(file, "WriteAllText", [&](int fd) { WriteFully(fd, text, "WriteAllText", file); });
}

// True only for a regular file, or a link to one; a directory or a failed lookup gives false.
bool File::Exists(const path& file) {
    struct stat st{};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void File::Delete(const path& file) {
    struct stat st{};
    // lstat does not follow links, so a link to a directory passes this check and the link itself
    // is removed.
    if (::lstat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Fail("Delete", file, EISDIR);
    if (::unlink(file.c_str()) != 0) {
        // A file that is already gone counts as deleted, so repeated calls succeed.
        if (errno == ENOENT) return;
        Fail("Delete", file, errno);
    }
    SyncDir(DirOf(file), "Delete");
}

// The source is opened and checked before any temporary is made. Its permissions are not copied:
// the target keeps its own, or gets the defaults if new.
void File::Copy(const path& from, const path& to) {
    Fd src(OpenRetrying(from, O_RDONLY));
    if (src.fd < 0) Fail("Copy", from, errno);
    struct stat st{};
    if (::fstat(src.fd, &st) != 0) Fail("Copy", from, errno);
    if (!S_ISREG(st.st_mode)) Fail("Copy", from, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    AtomicReplace(to, "Copy", [&](int fd) {
        ReadChunks(src.fd, "Copy", from, [&](std::string_view chunk) { WriteFully(fd, chunk, "Copy", to); });
    });
}

void File::Move(const path& from, const path& to) {
    struct stat st{};
    if (::lstat(from.c_str(), &st) != 0) Fail("Move", from, errno);
    if (S_ISDIR(st.st_mode)) Fail("Move", from, EISDIR);
    if (::rename(from.c_str(), to.c_str()) == 0) {
        SyncDir(DirOf(to), "Move");
        // A move between directories changes two of them, and each needs its own sync.
        if (DirOf(to) != DirOf(from)) SyncDir(DirOf(from), "Move");
        return;
    }
    // EXDEV means the paths lie on different file systems, where rename cannot work. Copying
    // before deleting means a failed copy leaves the source in place; if the delete fails, both
    // files remain.
    if (errno != EXDEV) Fail("Move", from, to, errno);
    Copy(from, to);
    Delete(from);
}

}  // namespace tc
