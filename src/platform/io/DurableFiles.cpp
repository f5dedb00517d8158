/*
 * Splits a safe file replacement into steps that the caller puts in order. Stage writes the
 * temporary, then Commit renames it over the target or Discard drops it, and SyncFolder makes a
 * batch of renames durable. Read and Identify describe a file by the same identity that Stage
 * returns, so a caller can tell whether a file on disk is still the one it wrote or read. The
 * write gate and the counter for temporary names are the only state kept between calls.
 */
#include "platform/io/DurableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace fb {
namespace {

// Held by reference without a lock, so set the gate only while no other thread is staging.
DurableFiles::WriteGate& Gate() {
    static DurableFiles::WriteGate gate;
    return gate;
}

FileIdentity IdentityOf(const struct stat& _st) {
    FileIdentity id;
    id.device = static_cast<uint64_t>(_st.st_dev);
    id.inode = static_cast<uint64_t>(_st.st_ino);
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005.
    id.mtimeNs = static_cast<int64_t>(_st.st_mtim.tv_sec) * 1000000000LL + _st.st_mtim.tv_nsec;
    id.size = static_cast<uint64_t>(_st.st_size);
    return id;
}

}  // namespace

FileRead DurableFiles::Read(const std::string& _path, size_t _maxBytes) {
    FileRead r;
    int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Error;
        r.error = std::strerror(errno);
        return r;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so identity and bytes belong to the same file even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = FileRead::Status::Error;
        r.error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return r;
    }
    r.identity = IdentityOf(st);
    if (static_cast<uint64_t>(st.st_size) > _maxBytes) {
        r.status = FileRead::Status::TooBig;
        r.error = std::to_string(st.st_size) + " bytes, more than " + std::to_string(_maxBytes);
        ::close(fd);
        return r;
    }
    r.bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // The end is known only when read returns 0, so a full buffer is enlarged even for a file that
    // did not grow. A 10-byte file gives 10 bytes, the buffer becomes 4106, the next read gives 0,
    // and the final resize cuts it back to 10.
    while (true) {
        if (got == r.bytes.size())
            r.bytes.resize(got + 4096);  // the file grew since fstat
        ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r.status = FileRead::Status::Error;
            r.error = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
        // The first size check does not cover a file that grows while it is read. On this path
        // bytes still holds what was read, so callers must go by status.
        if (got > _maxBytes) {
            r.status = FileRead::Status::TooBig;
            r.error = "more than " + std::to_string(_maxBytes) + " bytes";
            ::close(fd);
            return r;
        }
    }
    r.bytes.resize(got);
    ::close(fd);
    r.status = FileRead::Status::Ok;
    return r;
}

// Follows symbolic links and accepts folders too. An empty result means any failure of stat, not
// only a missing file.
std::optional<FileIdentity> DurableFiles::Identify(const std::string& _path) {
    struct stat st {};
    if (::stat(_path.c_str(), &st) != 0)
        return std::nullopt;
    return IdentityOf(st);
}

std::optional<StagedFile> DurableFiles::Stage(const std::string& _target, std::string_view _bytes,
                                              bool _flush, std::string& _error) {
    // Together with the process id this keeps the temporary names of concurrent threads and
    // processes apart.
    static std::atomic<unsigned> counter{0};
    // Asked before the temporary is created, so a refusal leaves nothing to remove.
    if (Gate() && !Gate()(_target, _bytes.size())) {
        _error = "no space left on the device";
        return std::nullopt;
    }
    StagedFile staged;
    staged.target = _target;
    staged.temporary = _target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(staged.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        _error = std::strerror(errno);
        return std::nullopt;
    }
    const char* p = _bytes.data();
    size_t left = _bytes.size();
    bool ok = true;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            _error = std::strerror(errno);
            ok = false;
            break;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    // Must come before the rename: otherwise a power cut could leave the target's name on a file
    // whose bytes never reached the disk.
    if (ok && _flush && ::fsync(fd) != 0) {
        _error = std::strerror(errno);
        ok = false;
    }
    // Taken after the last write, so size and modification time are final.
    struct stat st {};
    if (ok && ::fstat(fd, &st) != 0) {
        _error = std::strerror(errno);
        ok = false;
    }
    // close can report a late write error. It is called first in the condition so that the
    // descriptor is released after a failure too, and the earlier error text is kept.
    if (::close(fd) != 0 && ok) {
        _error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(staged.temporary.c_str());
        return std::nullopt;
    }
    staged.identity = IdentityOf(st);
    return staged;
}

bool DurableFiles::Commit(const StagedFile& _staged, std::string& _error) {
    if (::rename(_staged.temporary.c_str(), _staged.target.c_str()) == 0)
        return true;
    // The reason is saved before unlink, which may overwrite errno.
    _error = std::strerror(errno);
    ::unlink(_staged.temporary.c_str());
    return false;
}

void DurableFiles::Discard(const StagedFile& _staged) {
    ::unlink(_staged.temporary.c_str());
}

bool DurableFiles::Rename(const std::string& _from, const std::string& _to) {
    return ::rename(_from.c_str(), _to.c_str()) == 0;
}

bool DurableFiles::Remove(const std::string& _path) {
    if (::unlink(_path.c_str()) == 0 || errno == ENOENT)
        return true;
    return false;
}

void DurableFiles::SyncFolder(const std::string& _folder) {
    // An empty folder, as the parent of a bare file name, means the current one. Failures are not
    // reported.
    int fd = ::open(_folder.empty() ? "." : _folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

uint32_t DurableFiles::Crc32(std::string_view _bytes) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; save files are far below 4 GiB, but feed it in pieces anyway.
    const auto* p = reinterpret_cast<const Bytef*>(_bytes.data());
    size_t left = _bytes.size();
    while (left > 0) {
        // Each step takes at most 1 GiB and carries the CRC on, so the result equals one pass: 2.5
        // GiB goes in as 1, 1 and 0.5. Empty input gives 0.
        const uInt n = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
        crc = ::crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<uint32_t>(crc);
}

uint32_t DurableFiles::Crc32Combine(uint32_t _crcA, uint32_t _crcB, uint64_t _lengthB) {
    return static_cast<uint32_t>(::crc32_combine(_crcA, _crcB, static_cast<z_off_t>(_lengthB)));
}

void DurableFiles::SetWriteGate(WriteGate _gate) {
    Gate() = std::move(_gate);
}

}  // namespace fb
