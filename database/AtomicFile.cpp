#include "AtomicFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinkHops = 40; // a longer chain is taken for a loop, as the system does
constexpr mode_t NewFileMode = 0666; // before the umask, as for any new file
constexpr mode_t PermissionBits = 07777;

// The file a path names in the end: links are followed, relative ones from the link's folder.
// Empty when the chain of links does not end.
std::filesystem::path ResolveLinks(std::filesystem::path path)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return {};
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {};
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename in the folder durable. Some file systems cannot sync a folder; the file is
// in place either way, so the answer is not looked at.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path target = ResolveLinks(path);
    if (target.empty())
        return false;
    std::filesystem::path temporary = target;
    temporary += ".tmp~";
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
        return false;

    struct stat old{};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (fd < 0)
        return false;
    bool written = WriteAll(fd, bytes) && (!replacing || ::fchmod(fd, old.st_mode & PermissionBits) == 0) &&
                   ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}
