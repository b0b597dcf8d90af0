// Reading a table through a shared read-only memory map. Walking a mapped file costs no copy by
// the kernel; but a page that another program cut off the end of the file raises SIGBUS when it
// is touched. Copies out of a map therefore go through copy(), which turns such a page into
// zeros for this process and says so: the caller then asks the file its size and keeps only the
// records it still holds.
#pragma once
#include <cstddef>

namespace vtl::mappedread {

// A read-only shared map of the first `length` bytes of the file open as fd (which may reach past
// the file's end, for room to grow), or nullptr when it cannot be made.
const char* map(int fd, std::size_t length);
void unmap(const char* at, std::size_t length);

// Copies n bytes at src, which lies within the map [mapAt, mapAt + mapLength), to dst. False when
// part of the source lay past the end of the file: those bytes read as zeros, and the map then
// holds zero pages in their place (unmap it).
bool copy(char* dst, const char* src, std::size_t n, const char* mapAt, std::size_t mapLength);

} // namespace vtl::mappedread
