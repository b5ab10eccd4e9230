#pragma once
// Writing a whole file so that a failure or a killed program leaves either the old file or the
// new one, never a mix.

#include <cstdint>
#include <filesystem>
#include <span>

// Writes the bytes to a temporary file beside the target, flushes them to the disk and renames
// the temporary over the target, then flushes the folder. A symbolic link is followed to the
// file it names, which is replaced while the link stays; the new file keeps the old one's
// permissions. A temporary left behind by an earlier, killed write is removed first. On
// failure the old file is left as it was and false is returned.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
