#include "platform/dbf/journal.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/dbf/header.h"
#include "platform/dbf/table.h"
#include "platform/files/file_lock.h"
#include "platform/files/native_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace th::dbf::journal {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".~journal";
constexpr std::string_view kMagic = "THJRNL01";
// How long an opener waits for a live writer to finish one write in place.
constexpr auto kSettleWait = std::chrono::seconds(5);

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File open_file(const fs::path& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wide_mode(mode, mode + std::strlen(mode));
  return File(::_wfopen(path.c_str(), wide_mode.c_str()), std::fclose);
#else
  return File(std::fopen(path.c_str(), mode), std::fclose);
#endif
}

bool seek(std::FILE* f, std::uint64_t at) {
#ifdef _WIN32
  return ::_fseeki64(f, static_cast<__int64>(at), SEEK_SET) == 0;
#else
  return ::fseeko(f, static_cast<off_t>(at), SEEK_SET) == 0;
#endif
}

bool flush_to_disk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return ::_commit(::_fileno(f)) == 0;
#else
  return ::fsync(::fileno(f)) == 0;
#endif
}

// The journal's name in its directory must be on the disk before the file
// changes. Windows has no such call and keeps a new name with the file.
void sync_directory(const fs::path& dir) {
#ifndef _WIN32
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#else
  (void)dir;
#endif
}

[[noreturn]] void fail(const fs::path& path, const std::string& what) {
  const int error_number = errno;
  throw Error(path.string() + ": " + what + ": " + std::strerror(error_number),
              files::kind_of_errno(error_number));
}

std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

void put_u64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint64_t u64(const char* p) {
  return header::u32(p) | (std::uint64_t(header::u32(p + 4)) << 32);
}

// One range of the old file as the journal holds it.
struct Saved {
  std::uint64_t offset;
  std::string bytes;
};

// The journal's content: the old size, the old bytes, and a checksum that
// tells a whole journal from one cut short by a kill while it was written.
std::string encode(std::uint64_t old_size, const std::vector<Saved>& saved) {
  std::string out(kMagic);
  put_u64(out, old_size);
  put_u64(out, saved.size());
  for (const auto& s : saved) {
    put_u64(out, s.offset);
    put_u64(out, s.bytes.size());
    out += s.bytes;
  }
  put_u64(out, checksum(out));
  return out;
}

bool decode(std::string_view in, std::uint64_t& old_size, std::vector<Saved>& saved) {
  const std::size_t fixed = kMagic.size() + 16;
  if (in.size() < fixed + 8 || in.substr(0, kMagic.size()) != kMagic) return false;
  if (checksum(in.substr(0, in.size() - 8)) != u64(in.data() + in.size() - 8)) return false;
  old_size = u64(in.data() + kMagic.size());
  const std::uint64_t n = u64(in.data() + kMagic.size() + 8);
  std::size_t at = fixed;
  const std::size_t end = in.size() - 8;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (end - at < 16) return false;
    const std::uint64_t offset = u64(in.data() + at);
    const std::uint64_t length = u64(in.data() + at + 8);
    at += 16;
    if (length > end - at) return false;
    saved.push_back({offset, std::string(in.substr(at, length))});
    at += length;
  }
  return at == end;
}

void write_at(std::FILE* f, const fs::path& path, std::uint64_t offset, std::string_view bytes) {
  if (!seek(f, offset) || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
    fail(path, "cannot write");
}

// Puts the old bytes back and the old size, and flushes the file.
void roll_back(const fs::path& path, std::uint64_t old_size, const std::vector<Saved>& saved) {
  {
    File f = open_file(path, "r+b");
    if (!f) fail(path, "cannot open for writing");
    for (const auto& s : saved) write_at(f.get(), path, s.offset, s.bytes);
    if (!flush_to_disk(f.get())) fail(path, "cannot flush");
  }
  std::error_code ec;
  if (fs::file_size(path, ec) != old_size) {
    fs::resize_file(path, old_size, ec);
    if (ec) throw Error(path.string() + ": cannot restore the size: " + ec.message());
    File f = open_file(path, "r+b");
    if (!f || !flush_to_disk(f.get())) fail(path, "cannot flush");
  }
}

std::string read_all(const fs::path& path) {
  File f = open_file(path, "rb");
  std::string out;
  if (!f) return out;
  char buf[1 << 16];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, f.get())) out.append(buf, n);
  return out;
}

// The old bytes under each patch, read from the file as it is.
std::vector<Saved> old_bytes(std::FILE* f, const fs::path& path, std::uint64_t size,
                             const std::vector<Patch>& patches) {
  std::vector<Saved> saved;
  for (const auto& p : patches) {
    Saved s{p.offset, {}};
    if (p.offset < size) {
      s.bytes.resize(
          static_cast<std::size_t>(std::min<std::uint64_t>(p.bytes.size(), size - p.offset)));
      if (!seek(f, p.offset) || std::fread(s.bytes.data(), 1, s.bytes.size(), f) != s.bytes.size())
        fail(path, "cannot read");
    }
    saved.push_back(std::move(s));
  }
  return saved;
}

// The lock of a new journal, taken before a byte of it is written, so that
// no opener takes the journal for one left behind.
files::FileLock lock_new_journal(const fs::path& table, const fs::path& jp) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (settle(table) == Settled::Busy)
      throw Error(table.string() + ": the table is being written by another program");
    Status error;
    files::FileLock lock = files::FileLock::try_lock(jp, true, &error);
    if (!error) throw Error(jp.string() + ": cannot create: " + error.error, error.kind);
    if (!lock.held()) continue;
    std::error_code ec;
    // An opener may have removed the empty file between its making and its lock.
    if (lock.still_named() && fs::file_size(jp, ec) == 0 && !ec) return lock;
  }
  throw Error(table.string() + ": the table is being written by another program");
}

}  // namespace

fs::path path_of(const fs::path& table) {
  fs::path jp = table;
  jp += std::string(kSuffix);
  return jp;
}

bool is_journal_name(std::string_view name, std::string* table_name) {
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
  if (table_name) *table_name = std::string(name.substr(0, name.size() - kSuffix.size()));
  return true;
}

void write(const fs::path& path, const std::vector<Patch>& patches, std::vector<std::string>* old) {
  const fs::path jp = path_of(path);
  files::FileLock lock = lock_new_journal(path, jp);
  const auto remove_journal = [&] {
    std::error_code ec;
    fs::remove(jp, ec);
  };
  File data = open_file(path, "r+b");
  if (!data) {
    const int e = errno;
    remove_journal();
    errno = e;
    fail(path, "cannot open for writing");
  }
  std::error_code ec;
  const std::uint64_t size = fs::file_size(path, ec);
  if (ec) {
    remove_journal();
    throw Error(path.string() + ": " + ec.message());
  }
  std::vector<Saved> saved;
  try {
    saved = old_bytes(data.get(), path, size, patches);
    if (old) {
      old->clear();
      for (const auto& s : saved) old->push_back(s.bytes);
    }
    const std::string content = encode(size, saved);
    File j = open_file(jp, "r+b");
    if (!j) fail(jp, "cannot open");
    if (std::fwrite(content.data(), 1, content.size(), j.get()) != content.size() ||
        !flush_to_disk(j.get()))
      fail(jp, "cannot write");
  } catch (...) {
    // Nothing of the file changed yet.
    remove_journal();
    throw;
  }
  sync_directory(path.parent_path());
  try {
    for (const auto& p : patches) write_at(data.get(), path, p.offset, p.bytes);
    if (!flush_to_disk(data.get())) fail(path, "cannot flush");
    if (std::fclose(data.release()) != 0) fail(path, "cannot flush");
  } catch (...) {
    data.reset();
    // Should this fail too, the journal stays for the next open to undo the write.
    roll_back(path, size, saved);
    remove_journal();
    throw;
  }
  remove_journal();
}

Settled settle(const fs::path& table) {
  const fs::path jp = path_of(table);
  const auto until = std::chrono::steady_clock::now() + kSettleWait;
  std::error_code ec;
  bool rolled_back = false;
  while (fs::exists(jp, ec)) {
    files::FileLock lock = files::FileLock::try_lock(jp, false);
    if (!lock.held() || !lock.still_named()) {
      // A live writer is at it, or has just finished and removed its journal.
      if (std::chrono::steady_clock::now() > until) return Settled::Busy;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    std::uint64_t old_size = 0;
    std::vector<Saved> saved;
    // A journal cut short by a kill was never followed by a change of the file.
    if (decode(read_all(jp), old_size, saved)) {
      roll_back(table, old_size, saved);
      rolled_back = true;
    }
    fs::remove(jp, ec);
    if (ec) throw Error(jp.string() + ": cannot remove: " + ec.message());
  }
  return rolled_back ? Settled::RolledBack : Settled::Nothing;
}

}  // namespace th::dbf::journal
