#pragma once
// Why a download failed, as the user reads it: one German sentence that
// names the cause and the address. curl's own words (English) are kept
// apart, behind kDetailtrenner, and the progress window shows them only
// when the user asks for the details.

#include <string>

namespace zarn::update {

// Separates the sentence from the details in an error text.
inline constexpr char kDetailtrenner = '\x1e';

enum class Ladefehlerart {
    NameUnbekannt,       // the host name cannot be resolved
    Abgelehnt,           // nobody answers on that address and port
    ZertifikatUngueltig, // the certificate is not trusted
    Verschluesselung,    // the TLS handshake failed otherwise
    Zeitueberschreitung, // no answer in time, or the transfer stalled
    Abgebrochen,         // the transfer was cut off
    ZuGross,             // larger than an archive may be
    Weiterleitung,       // redirected in a loop or to an address not allowed
    Sonstiges,
};

// The kind of a curl result (CURLcode as a number); `etwasEmpfangen` tells
// a transfer cut off from a connection that never came about.
Ladefehlerart LadefehlerartAusCurl(int curlCode, bool etwasEmpfangen);

// The sentence for the address, followed by kDetailtrenner and `details`
// when there are any.
std::string Ladefehlertext(Ladefehlerart art, const std::string& adresse, const std::string& details);

// The sentence alone, and the details alone, of such a text.
std::string LadefehlerSatz(const std::string& text);
std::string LadefehlerDetails(const std::string& text);

} // namespace zarn::update
