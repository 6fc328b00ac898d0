#include "platform/backends/common/FilePreferenceStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {
constexpr const char* kFormat = "tidyrush-prefs";
constexpr int kVersion = 1;

// JSON has no infinities or NaN; without names for them one odd float would
// make the whole file unreadable on the next start.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

std::string ErrnoText() { return std::strerror(errno); }

nlohmann::json EncodeFloat(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // Widening is exact and the double is written in its shortest round-trip form.
  return static_cast<double>(value);
}

std::optional<float> DecodeFloat(const nlohmann::json& j) {
  if (j.is_string()) {
    const auto& name = j.get_ref<const std::string&>();
    if (name == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (name == kInfinity) return std::numeric_limits<float>::infinity();
    if (name == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  double value = j.get<double>();
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<int> DecodeInt(const nlohmann::json& j) {
  if (j.is_number_unsigned()) {
    auto value = j.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(value);
  }
  if (!j.is_number_integer()) return std::nullopt;
  auto value = j.get<std::int64_t>();
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<PreferenceValue> DecodeValue(const nlohmann::json& j) {
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  const auto entry = j.begin();
  const std::string& type = entry.key();
  const auto& stored = entry.value();
  if (type == "int") {
    if (auto value = DecodeInt(stored)) return *value;
  } else if (type == "float") {
    if (auto value = DecodeFloat(stored)) return *value;
  } else if (type == "string" && stored.is_string()) {
    return stored.get<std::string>();
  }
  return std::nullopt;
}

std::optional<std::string> Decode(const std::string& text, PreferenceMap& out) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object() || doc.find("format") == doc.end() || doc["format"] != kFormat)
    return "not a preference file";
  if (doc.find("version") == doc.end() || doc["version"] != kVersion) return "unknown version";
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) return "no values";
  for (const auto& [key, stored] : values->items()) {
    auto value = DecodeValue(stored);
    if (!value) return "bad value for key \"" + key + "\"";
    out.emplace(key, std::move(*value));
  }
  return std::nullopt;
}

std::string Encode(const PreferenceMap& values) {
  auto encoded = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) encoded[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value)) encoded[key] = {{"float", EncodeFloat(*f)}};
    else encoded[key] = {{"string", std::get<std::string>(value)}};
  }
  nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(encoded)}};
  return doc.dump(2) + "\n";  // throws on text that is not UTF-8
}

enum class ReadResult { Read, Missing, Failed };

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
      problem = ErrnoText();
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Read;
}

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
  return parent.empty() ? "." : parent.string();
}
}  // namespace

FilePreferenceStorage::FilePreferenceStorage(std::string path) : path_(std::move(path)) {}

std::string FilePreferenceStorage::Describe() const { return "file " + path_; }

std::string FilePreferenceStorage::SetAside() const {
  for (int n = 1;; ++n) {
    std::string candidate = path_ + ".corrupt-" + std::to_string(n);
    struct stat info;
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
    auto damage = Decode(text, values);
    if (!damage) return values;
    problem = *damage;
  }

  values.clear();
  std::string aside = SetAside();
  std::string fate = aside.empty() ? "could not be moved aside (" + ErrnoText() + ")" : "was kept as " + aside;
  Log::Error("Preferences: store file " + path_ + " is unreadable (" + problem + "); it " + fate +
             "; starting from defaults");
  return values;
}

bool FilePreferenceStorage::Save(const PreferenceMap& values) {
  std::string text;
  try {
    text = Encode(values);
  } catch (const nlohmann::json::exception& e) {
    Log::Warning(std::string("Preferences: cannot write the store: ") + e.what());
    return false;
  }

  std::string folder = FolderOf(path_);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Warning("Preferences: cannot create " + folder + ": " + ec.message());
    return false;
  }

  const std::string temp = TempPath();
  auto fail = [&](const char* step) {
    Log::Warning("Preferences: " + std::string(step) + " " + temp + " failed: " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("opening");
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  int savedErrno = errno;
  bool closed = ::close(fd) == 0;
  if (!written) errno = savedErrno;
  if (!written || !closed) return fail("writing");
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("renaming");
  if (!SyncFolder(folder)) {
    Log::Warning("Preferences: flushing folder " + folder + " failed: " + ErrnoText());
    return false;
  }
  return true;
}
