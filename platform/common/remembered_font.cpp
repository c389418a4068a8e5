// The record is a few lines of text, written whole to a temporary file and
// renamed over the old one, so that two games starting at once never read
// half of one.
#include "platform/common/remembered_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace plat {
namespace {

constexpr const char* kHeader = "tessarok remembered font 1";
// Far more than any record; a longer file is not one of ours.
constexpr std::size_t kMaxRecord = 8192;

std::string CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache";
  return "";
}

// The file's identity as far as we trust a remembered name: a package
// update or a replaced file changes its size or its modification time.
struct Identity {
  std::uintmax_t size = 0;
  std::int64_t seconds = 0;
  long nanoseconds = 0;
  bool operator==(const Identity& o) const {
    return size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds;
  }
};

bool IdentityOf(const std::string& path, Identity* id) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id->size = static_cast<std::uintmax_t>(st.st_size);
  id->seconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  id->nanoseconds = st.st_mtim.tv_nsec;
  return true;
}

std::string Format(const std::string& query, const FontFile& file, const Identity& id) {
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, "index %d\nsize %ju\nmtime %" PRId64 ".%09ld\n", file.index,
                id.size, id.seconds, id.nanoseconds);
  return std::string(kHeader) + "\nquery " + query + "\nfile " + file.path + "\n" + numbers;
}

// The value of the line "key value", or false.
bool Field(std::istream& in, const char* key, std::string* value) {
  std::string line;
  if (!std::getline(in, line)) return false;
  const std::size_t n = std::strlen(key);
  if (line.compare(0, n, key) != 0 || line.size() < n + 1 || line[n] != ' ') return false;
  *value = line.substr(n + 1);
  return true;
}

// Whole decimal numbers only ("12", not "-1", "12x", " 12" or ""), short
// enough for any of our fields to hold.
bool Digits(const std::string& text, std::size_t maxDigits = 18) {
  if (text.empty() || text.size() > maxDigits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::uint64_t ToNumber(const std::string& digits) { return std::strtoull(digits.c_str(), nullptr, 10); }

bool Parse(const std::string& text, const std::string& query, FontFile* file, Identity* id) {
  std::istringstream in(text);
  std::string header, q, path, index, size, mtime;
  if (!std::getline(in, header) || header != kHeader) return false;
  if (!Field(in, "query", &q) || q != query) return false;
  if (!Field(in, "file", &path) || path.empty() || path[0] != '/') return false;
  if (!Field(in, "index", &index) || !Digits(index, 9)) return false;
  if (!Field(in, "size", &size) || !Digits(size)) return false;
  if (!Field(in, "mtime", &mtime)) return false;
  const std::size_t dot = mtime.find('.');
  if (dot == std::string::npos || !Digits(mtime.substr(0, dot)) || mtime.size() - dot - 1 != 9 ||
      !Digits(mtime.substr(dot + 1), 9))
    return false;
  std::string rest;
  if (std::getline(in, rest)) return false;  // nothing after the last line
  file->path = path;
  file->index = static_cast<int>(ToNumber(index));
  id->size = ToNumber(size);
  id->seconds = static_cast<std::int64_t>(ToNumber(mtime.substr(0, dot)));
  id->nanoseconds = static_cast<long>(ToNumber(mtime.substr(dot + 1)));
  return true;
}

// The record is a regular file we renamed into place. Anything else lying
// there (a FIFO, a device, a socket, a symbolic link) is not ours: it is
// opened without blocking and without following a link, and given up on
// before a byte is read, so that no writer that never comes and no
// endless device holds up the start.
bool ReadAll(const std::string& path, std::string* text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  char buffer[kMaxRecord + 1];
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer + got, sizeof buffer - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (got == sizeof buffer) break;
  }
  close(fd);
  if (got > kMaxRecord) return false;
  text->assign(buffer, got);
  return true;
}

// Each missing folder of the path, made private as cache folders are.
bool MakeFolders(const std::string& folder) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the record may be replaced or removed: nothing lies there, or a
// regular file does. Whatever else the user or another program put there
// is left as it is, and the game goes on without a record.
bool RecordReplaceable(const std::string& record) {
  struct stat st {};
  if (lstat(record.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string RememberedFontRecordPath() {
  const std::string cache = CacheFolder();
  return cache.empty() ? "" : cache + "/tessarok/font";
}

bool RecallFontFile(const std::string& query, FontFile* file) {
  const std::string record = RememberedFontRecordPath();
  std::string text;
  if (record.empty() || !ReadAll(record, &text)) return false;
  FontFile remembered;
  Identity then, now;
  if (!Parse(text, query, &remembered, &then)) return false;
  if (!IdentityOf(remembered.path, &now) || !(now == then)) return false;
  *file = remembered;
  return true;
}

void RememberFontFile(const std::string& query, const FontFile& file) {
  const std::string record = RememberedFontRecordPath();
  Identity id;
  // A name or query that would break the record's lines is not remembered.
  if (record.empty() || file.path.find('\n') != std::string::npos ||
      query.find('\n') != std::string::npos || !IdentityOf(file.path, &id))
    return;
  const std::string folder = record.substr(0, record.rfind('/'));
  if (!MakeFolders(folder) || !RecordReplaceable(record)) return;
  std::string temporary = record + ".XXXXXX";
  const int fd = mkostemp(&temporary[0], O_CLOEXEC);
  if (fd < 0) return;
  const bool written = WriteAll(fd, Format(query, file, id));
  if (close(fd) != 0 || !written || rename(temporary.c_str(), record.c_str()) != 0)
    unlink(temporary.c_str());
}

void ForgetFontFile() {
  const std::string record = RememberedFontRecordPath();
  if (!record.empty() && RecordReplaceable(record)) unlink(record.c_str());
}

}  // namespace plat
