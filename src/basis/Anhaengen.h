#pragma once
// Records appended to a file shared with other runs (call logs, the batch
// options' /DATEI:): each record goes to the end of the file in one write
// call, so that parallel runs never interleave the pieces of their lines.

#include <filesystem>
#include <string_view>

namespace zarn {

// Creates the file when it does not exist. Opening does not wait for a
// reader when the path names a FIFO. False when the record could not be
// written whole.
bool SatzAnhaengen(const std::filesystem::path& pfad, std::string_view satz);

} // namespace zarn
