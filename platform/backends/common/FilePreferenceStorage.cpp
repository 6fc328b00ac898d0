/*
 * Keeps preferences in one encoded text file through POSIX calls. Loading reads the whole file and
 * decodes it; a file that can't be read or decoded is moved aside and the load gives an empty map.
 * Saving encodes the map, writes it to the temp path, syncs it, renames it over the store and
 * syncs the folder. That order matters, since the real name then gets a file only once its bytes
 * are complete. Both directions share the temp path: a load deletes whatever an interrupted save
 * left there.
 */
#include "platform/backends/common/FilePreferenceStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceDocument.h"

namespace {
std::string ErrnoText() { return std::strerror(errno); }

enum class ReadResult { Read, Missing, Failed };

// Missing is kept apart from Failed so that a first run is not treated as damage. On Failed, `out`
// may already hold part of the file.
ReadResult ReadFile(const std::string& path, std::string& out, std::string& problem) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    problem = ErrnoText();
    return ReadResult::Failed;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // The message is taken before close, which may change errno.
      problem = ErrnoText();
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Read;
}

// A write may take fewer bytes than asked, so the loop moves on by what was taken: with 10 bytes
// to write and 4 taken, the next call starts at byte 4 with 6 left.
bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Without this the rename itself may still be lost on power loss.
bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

std::string FolderOf(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, and an empty path cannot be opened or created, so the current
  // folder stands in.
  return parent.empty() ? "." : parent.string();
}
}  // namespace

FilePreferenceStorage::FilePreferenceStorage(std::string path) : path_(std::move(path)) {}

std::string FilePreferenceStorage::Describe() const { return "file " + path_; }

std::string FilePreferenceStorage::SetAside() const {
  for (int n = 1;; ++n) {
    std::string candidate = path_ + ".corrupt-" + std::to_string(n);
    struct stat info;
    // lstat does not follow links, so even a dangling link counts as a taken name. With
    // ".corrupt-1" and ".corrupt-2" present, n = 3 is used.
    if (::lstat(candidate.c_str(), &info) == 0) continue;
    if (::rename(path_.c_str(), candidate.c_str()) != 0) return {};
    return candidate;
  }
}

PreferenceMap FilePreferenceStorage::Load() {
  // A save that was cut short; the store file itself is still whole.
  ::unlink(TempPath().c_str());

  PreferenceMap values;
  std::string text;
  std::string problem;
  ReadResult read = ReadFile(path_, text, problem);
  if (read == ReadResult::Missing) return values;
  if (read == ReadResult::Read) {
    auto damage = PreferenceDocument::Decode(text, values);
    if (!damage) return values;
    problem = *damage;
  }

  // Drops whatever a failed decode left behind, so that defaults are not mixed with half a store.
  values.clear();
  std::string aside = SetAside();
  std::string fate = aside.empty() ? "could not be moved aside (" + ErrnoText() + ")" : "was kept as " + aside;
  Log::Error("Preferences: store file " + path_ + " is unreadable (" + problem + "); it " + fate +
             "; starting from defaults");
  return values;
}

bool FilePreferenceStorage::Save(const PreferenceMap& values) {
  const auto encoded = PreferenceDocument::Encode(values);
  if (!encoded) {
    Log::Warning("Preferences: cannot write the store: a key or a text is not UTF-8");
    return false;
  }
  const std::string& text = *encoded;

  std::string folder = FolderOf(path_);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Warning("Preferences: cannot create " + folder + ": " + ec.message());
    return false;
  }

  const std::string temp = TempPath();
  // The message is built before the unlink, which may change errno.
  auto fail = [&](const char* step) {
    Log::Warning("Preferences: " + std::string(step) + " " + temp + " failed: " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("opening");
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Closing may overwrite errno, so the error of the write or fsync is put back for the message.
  // When only the close failed, its own errno stands.
  int savedErrno = errno;
  bool closed = ::close(fd) == 0;
  if (!written) errno = savedErrno;
  if (!written || !closed) return fail("writing");
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("renaming");
  // The new file is already in place here; false means only that the rename may not outlive a
  // power loss.
  if (!SyncFolder(folder)) {
    Log::Warning("Preferences: flushing folder " + folder + " failed: " + ErrnoText());
    return false;
  }
  return true;
}
