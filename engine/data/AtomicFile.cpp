/*
 * Reads and replaces whole files so that a save cut short leaves the old contents in place.
 * ReplaceFile writes the new text to a temporary file beside the target, forces it to disk, then
 * renames it over the target in one step. Leftovers of interrupted saves are cleared at the start
 * of the next save of the same name, recognised by the process id in their names. Failures come
 * back as a readable reason in the caller's error string.
 */
#include "engine/data/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::data {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// One write may take fewer bytes than asked: if 6 of 10 are taken, the next round starts 6 further
// on with 4 left. On false, errno still holds the cause, which ReplaceFile reads straight
// afterwards.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A bare name such as "save.json" has an empty parent, which could not be opened or listed, so "."
// stands in.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A temporary file of an earlier save is "<name>.tmp-<pid>-<random>" (or the older "<name>.tmp").
// It is stale when its process is gone, or is this one: a save here never overlaps another.
bool IsStaleTemporary(const std::string& entry, const std::string& name) {
    if (entry == name + ".tmp") {
        return true;
    }
    const std::string prefix = name + ".tmp-";
    if (!entry.starts_with(prefix)) {
        return false;
    }
    // For "save.json.tmp-4321-a1B2c3" the digits are "4321". Without a second dash the count is
    // huge and substr stops at the end of the name; the next test then rejects it.
    const std::size_t dash = entry.find('-', prefix.size());
    const std::string digits = entry.substr(prefix.size(), dash - prefix.size());
    // Nine digits at most keep stol and pid_t from overflowing, and stol would throw on empty
    // digits.
    if (dash == std::string::npos || digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only tests for the process. Failing with anything but ESRCH,
    // such as a lack of permission, means it may be running, so its file stays.
    return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (IsStaleTemporary(it->path().filename().string(), name)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644,
// and 077 gives 0600.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

}  // namespace

// Sets missing only when the first lookup finds nothing, so a caller can tell "no file yet" from a
// file it cannot read. If a read fails midway, text holds the part already read.
bool ReadFileText(const std::filesystem::path& file, std::string& text, std::string& error, bool& missing) {
    missing = false;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        missing = errno == ENOENT;
        error = Reason(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "it is a folder, not a file";
        return false;
    }
    // Opening a named pipe, for example, could block until a writer appears.
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = Reason(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// ReplaceFile does not resolve links, and its rename would replace the link itself, so a linked
// file must be resolved here first. A dangling link yields the path it names.
std::filesystem::path FollowLinks(const std::filesystem::path& file) {
    std::filesystem::path current = file;
    // As many hops as the system itself follows.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
            return current;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            return current;
        }
        // A relative target counts from the link's own folder: "/a/save" pointing to "../b/save"
        // becomes "/a/../b/save".
        current = target.is_absolute() ? target : FolderOf(current) / target;
    }
    return current;
}

bool ReplaceFile(const std::filesystem::path& target, std::string_view text, std::string& error,
                 std::optional<std::size_t> stopAfterBytes) {
    const std::filesystem::path folder = FolderOf(target);
    const std::string name = target.filename().string();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Must come before the new temporary file is made, because names carrying this process's own
    // id count as stale.
    RemoveStaleTemporaries(folder, name);

    // It shares the target's folder because rename cannot cross file systems. mkostemp replaces
    // the six X's in this string, so the later rename and unlink use the real name.
    std::string temporary = (folder / (name + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "no temporary file can be made in " + folder.string() + " (" + Reason(errno) + ")";
        return false;
    }
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(fd, existing.st_mode & 07777);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            // Only possible with the right to; otherwise the file becomes the saver's.
            [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
        }
    } else {
        ::fchmod(fd, NewFileMode());
    }
    // Imitates an interrupted save: the temporary file stays behind and the target is untouched.
    if (stopAfterBytes) {
        WriteAll(fd, text.data(), std::min(*stopAfterBytes, text.size()));
        ::close(fd);
        error = "the write stopped part-way";
        return false;
    }
    bool ok = WriteAll(fd, text.data(), text.size());
    // Saved now because later calls may change errno; it only matters when ok is false.
    int failure = errno;
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = Reason(failure);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Tries suffix numbers from 1 to last and returns the new path, or an empty path with error set.
// With suffix ".bad" and ".bad1" taken, the file becomes ".bad2".
std::filesystem::path MoveAsideNumbered(const std::filesystem::path& file, std::string_view suffix, int last,
                                        std::string& error) {
    for (int n = 1; n <= last; ++n) {
        std::filesystem::path aside = file;
        aside += std::string(suffix) + std::to_string(n);
        // Never replaces: a name taken in the meantime is skipped, not overwritten.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        // These two codes mean the no-replace rename is unsupported, so the link below is tried;
        // other errors would not change with another number.
        if (errno != EINVAL && errno != ENOSYS) {
            error = Reason(errno);
            return {};
        }
        // A file system without that rename: a new link fails the same way on a taken name.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno != EEXIST) {
            error = Reason(errno);
            return {};
        }
    }
    error = file.string() + std::string(suffix) + "1 to " + std::to_string(last) +
            " are all taken, and none is overwritten";
    return {};
}

}  // namespace engine::data
