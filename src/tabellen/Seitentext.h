#pragma once
// A generated page in memory: lines in UTF-8, written out as Windows-1252
// with CR LF. A new file goes through a temporary file and a rename, so a
// failed run never leaves half a page where a good one stood; appending
// adds to the end of the existing file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

class Seitentext {
public:
    // Text without line end: the next text continues the same line.
    void Stueck(const std::string& text) { offen_ += text; }
    // Text and line end.
    void Zeile(const std::string& text = {}) {
        zeilen_.push_back(offen_ + text);
        offen_.clear();
    }
    void Zeilen(const std::vector<std::string>& zeilen) {
        for (const auto& z : zeilen) {
            Zeile(z);
        }
    }
    // The bytes of the file: every line Windows-1252 + CR LF, a pending
    // piece without line end.
    std::string Bytes() const;

private:
    std::vector<std::string> zeilen_;
    std::string offen_;
};

// Replaces (or creates) the file through a temporary file in the same
// folder and a rename. Gives the system's error text on failure; the old
// file is then unchanged and no temporary file is left.
std::optional<std::string> DateiErsetzen(const std::filesystem::path& pfad, const std::string& bytes);

// Appends to the end of the file (creating it when absent); the system's
// error text on failure.
std::optional<std::string> DateiAnhaengen(const std::filesystem::path& pfad, const std::string& bytes);

} // namespace zarn
