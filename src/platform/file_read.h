// Reading a whole file of outside input with a bound on its size, so that a
// folder, a device or an endless file gives an answer instead of an
// exception or an exhausted memory.
#pragma once

#include <cstddef>
#include <string>

namespace pc::platform {

enum class FileReadResult : int {
  Ok = 0,
  Missing = 1,     // nothing at the path
  OpenFailed = 2,  // a folder, or no rights to read it
  ReadFailed = 3,  // a read error half way
  TooLarge = 4,    // more than the limit (the rest is not read)
};

// Opens the file at `path` for reading without ever waiting: it is opened
// non-blocking and refused unless it is a regular file (a symbolic link to
// one counts), so a FIFO, a device, a socket or a folder gives OpenFailed
// at once instead of hanging the program. The descriptor returned is in
// blocking mode again; -1 with the outcome in `result` when refused.
int OpenRegularFileForRead(const std::string& path, FileReadResult& result);

// Whether something other than a regular file is at `path` (a symbolic link
// is followed): a folder, FIFO, device or socket. False when nothing is
// there. Writers check this before they create or replace a file.
bool IsSpecialFile(const std::string& path);

// Reads the file at `path` into `out` (emptied first). Reads at most
// `limit` + 1 bytes; a file longer than `limit` is TooLarge, with `out`
// emptied again.
FileReadResult ReadFileLimited(const std::string& path, std::size_t limit, std::string& out);

}  // namespace pc::platform
