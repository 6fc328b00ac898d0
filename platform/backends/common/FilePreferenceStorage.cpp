#include "platform/backends/common/FilePreferenceStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
std::string ErrnoText() { return std::strerror(errno); }

constexpr std::size_t kMaxBytes = PreferenceDocument::kMaxBytes;

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

enum class ReadResult { Read, Missing, Failed };

// Opened without blocking (a FIFO put there after the path was checked would
// hang the start), checked again on the open file, and read to a bound.
ReadResult ReadFile(const std::string& path, std::string& out, std::string& problem) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    problem = ErrnoText();
    return ReadResult::Failed;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxBytes) {
    problem = "not a plain file of at most 1 MB";
    ::close(fd);
    return ReadResult::Failed;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
      if (out.size() <= kMaxBytes) continue;
      problem = "larger than 1 MB";
    } else if (n == 0) {
      break;
    } else if (errno == EINTR) {
      continue;
    } else {
      problem = ErrnoText();
    }
    ::close(fd);
    return ReadResult::Failed;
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
  auto parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// By hand rather than with realpath, so that a link to a store not made yet
// still leads to where it will be. Nothing for a circle of links.
std::optional<std::string> FollowLinks(const std::string& path) {
  fs::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) return std::nullopt;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return std::nullopt;
}
}  // namespace

FilePreferenceStorage::FilePreferenceStorage(std::string path)
    : path_(std::move(path)), file_(FollowLinks(path_).value_or(path_)) {}

FilePreferenceStorage::~FilePreferenceStorage() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::string FilePreferenceStorage::Describe() const { return "file " + path_; }

// Checked before anything is opened: opening a FIFO waits for a writer, and
// saving renames over whatever the path holds, a device node included.
std::optional<FilePreferenceStorage::Refusal> FilePreferenceStorage::CheckPath() {
  const auto target = FollowLinks(path_);
  if (!target) return Refusal{"is a symbolic link that leads nowhere", false};
  file_ = *target;
  struct stat info;
  if (::stat(file_.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return Refusal{"cannot be examined (" + ErrnoText() + ")", false};
  }
  if (!S_ISREG(info.st_mode)) return Refusal{"is " + KindOf(info.st_mode) + ", not a store file", false};
  if (static_cast<std::size_t>(info.st_size) > kMaxBytes) return Refusal{"is larger than 1 MB", false};
  // The mode bits as well as access(): an administrator may write anywhere,
  // and a file made read-only on purpose is still to be respected.
  if ((info.st_mode & 0222) == 0 || ::access(file_.c_str(), W_OK) != 0) return Refusal{"is read-only", true};
  return std::nullopt;
}

// One copy of the game saves into a store at a time; a second one on the
// same store would set the first one's progress back with every save.
std::optional<FilePreferenceStorage::Refusal> FilePreferenceStorage::TakeLock() {
  if (lockFd_ >= 0) return std::nullopt;
  const std::string lockFile = file_ + ".lock";
  std::error_code ec;
  fs::create_directories(FolderOf(file_), ec);
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Without a lock the unique temporary files still keep every save whole.
    Log::Warning("Preferences: cannot lock " + lockFile + ": " + ErrnoText());
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = fd;
    return std::nullopt;
  }
  const bool held = errno == EWOULDBLOCK;
  if (!held) Log::Warning("Preferences: cannot lock " + lockFile + ": " + ErrnoText());
  ::close(fd);
  if (held) return Refusal{"is in use by another copy of the game", true};
  return std::nullopt;
}

PreferenceDocument::Reading FilePreferenceStorage::ReadDocument() const {
  std::string text;
  std::string problem;
  switch (ReadFile(file_, text, problem)) {
    case ReadResult::Missing: return {};
    case ReadResult::Read: return PreferenceDocument::Decode(text);
    case ReadResult::Failed: break;
  }
  PreferenceDocument::Reading failed;
  failed.damage = problem;
  return failed;
}

void FilePreferenceStorage::LogDropped(const PreferenceDocument::Reading& reading) const {
  for (const std::string& key : reading.dropped)
    Log::Error("Preferences: store file " + path_ + ": the value of \"" + key + "\" cannot be read; it was dropped");
}

PreferenceMap FilePreferenceStorage::ReadLeavingAsIs(const PreferenceDocument::Reading& reading) const {
  if (reading.damage) Log::Error("Preferences: store file " + path_ + " is unreadable (" + *reading.damage + ")");
  LogDropped(reading);
  return reading.values;
}

void FilePreferenceStorage::RemoveLeftoverTemps() const {
  const fs::path file(file_);
  const std::string name = file.filename().string();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FolderOf(file_), ec)) {
    const std::string other = entry.path().filename().string();
    if ((other == name + ".tmp" || other.starts_with(name + ".tmp-")) && entry.is_regular_file(ec))
      ::unlink(entry.path().c_str());
  }
}

std::string FilePreferenceStorage::SetAside() const {
  for (int n = 1;; ++n) {
    std::string candidate = file_ + ".corrupt-" + std::to_string(n);
    struct stat info;
    if (::lstat(candidate.c_str(), &info) == 0) continue;
    if (::rename(file_.c_str(), candidate.c_str()) != 0) return {};
    return candidate;
  }
}

PreferenceMap FilePreferenceStorage::Load() {
  std::optional<Refusal> refusal = CheckPath();
  if (!refusal) refusal = TakeLock();
  if (refusal) {
    writable_ = false;
    Log::Error("Preferences: store file " + path_ + " " + refusal->why + "; it is left as it is");
    return refusal->readable ? ReadLeavingAsIs(ReadDocument()) : PreferenceMap{};
  }
  // Saves that were cut short; the store file itself is still whole.
  RemoveLeftoverTemps();

  PreferenceDocument::Reading reading = ReadDocument();
  if (!reading.damage && reading.dropped.empty()) return reading.values;

  LogDropped(reading);
  const std::string aside = SetAside();
  if (aside.empty()) {
    // Saving now would replace the only copy of what could not be read.
    writable_ = false;
    const std::string why = " could not be kept aside (" + ErrnoText() + "); it is left as it is";
    if (reading.damage)
      Log::Error("Preferences: store file " + path_ + " is unreadable (" + *reading.damage + ");" + why);
    else
      Log::Error("Preferences: store file " + path_ + why);
    return reading.values;
  }
  if (reading.damage) {
    Log::Error("Preferences: store file " + path_ + " is unreadable (" + *reading.damage + "); it was kept as " + aside +
               "; starting from defaults");
    return {};
  }
  Log::Warning("Preferences: store file " + path_ + " was kept as " + aside + "; the values that could be read stay");
  // Written back at once, so that a crash before the next save does not cost them.
  Save(reading.values);
  return reading.values;
}

PreferenceMap FilePreferenceStorage::ReadBack() { return ReadDocument().values; }

bool FilePreferenceStorage::Save(const PreferenceMap& values) {
  if (!writable_) return false;
  std::optional<Refusal> refusal = CheckPath();
  if (!refusal) refusal = TakeLock();
  if (refusal) {
    Log::Warning("Preferences: store file " + path_ + " " + refusal->why + "; not saved");
    return false;
  }
  const auto encoded = PreferenceDocument::Encode(values);
  if (!encoded) {
    Log::Warning("Preferences: cannot write the store: a key or a text is not UTF-8, or it would pass 1 MB");
    return false;
  }
  const std::string& text = *encoded;

  std::string folder = FolderOf(file_);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Warning("Preferences: cannot create " + folder + ": " + ec.message());
    return false;
  }

  const std::string temp = file_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++saves_);
  auto fail = [&](const char* step) {
    Log::Warning("Preferences: " + std::string(step) + " " + temp + " failed: " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  };
  // O_EXCL: a save never truncates a file it did not make (nor removes it).
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Warning("Preferences: opening " + temp + " failed: " + ErrnoText());
    return false;
  }
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  int savedErrno = errno;
  bool closed = ::close(fd) == 0;
  if (!written) errno = savedErrno;
  if (!written || !closed) return fail("writing");
  if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("renaming");
  if (!SyncFolder(folder)) {
    Log::Warning("Preferences: flushing folder " + folder + " failed: " + ErrnoText());
    return false;
  }
  return true;
}
