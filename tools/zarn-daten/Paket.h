#pragma once
// `paket`: the tariff archive a tariff service publishes. Its first four
// entries are the files the update installs: anbieter.dat, tarife.dat,
// ausland.dat and Datum.Dat. vorwahl.dat stays out: the program reads it
// only at start-up, so a new one installed while it runs would disagree
// with the area codes it holds until the next start.

#include "zarn-daten/Dateisatz.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zarn::daten {

inline constexpr std::array<std::string_view, 4> kPaketdateien = {"anbieter.dat", "tarife.dat", "ausland.dat",
                                                                  "Datum.Dat"};

// "JJJJMMTT" as a valid date.
std::optional<std::chrono::year_month_day> PaketdatumLesen(std::string_view text);

// "tarife_JJJJMMTT.zip".
std::string Paketname(std::chrono::year_month_day datum);

// Writes the archive into `ordner` (through a temporary file and a
// rename); the error names what failed.
Erwartet<std::filesystem::path, std::string> PaketSchreiben(const Dateisatz& dateien,
                                                            const std::filesystem::path& ordner,
                                                            std::chrono::year_month_day datum);

} // namespace zarn::daten
