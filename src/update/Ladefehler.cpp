/*
 * Turns a failed download into what the user reads. LadefehlerartAusCurl sorts a curl result code
 * into a Ladefehlerart, and Ladefehlertext makes one German sentence of that kind and the address.
 * It appends curl's own wording after kDetailtrenner when there is any. LadefehlerSatz and
 * LadefehlerDetails split such a text again, so the progress window shows the sentence and keeps
 * the details behind its Details button.
 */
#include "update/Ladefehler.h"

#include <curl/curl.h>

namespace zarn::update {

// Codes not listed fall to the default: with `etwasEmpfangen` they count as a cut-off transfer,
// otherwise as Sonstiges.
Ladefehlerart LadefehlerartAusCurl(int curlCode, bool etwasEmpfangen) {
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Ladefehlerart::NameUnbekannt;
    case CURLE_COULDNT_CONNECT:
        return Ladefehlerart::Abgelehnt;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return Ladefehlerart::ZertifikatUngueltig;
    case CURLE_SSL_CONNECT_ERROR:
        return Ladefehlerart::Verschluesselung;
    case CURLE_OPERATION_TIMEDOUT:
        return Ladefehlerart::Zeitueberschreitung;
    case CURLE_FILESIZE_EXCEEDED:
        return Ladefehlerart::ZuGross;
    case CURLE_TOO_MANY_REDIRECTS:
    // A redirect to a scheme outside the allowed redirect targets ends with this code, so it
    // counts as a redirect fault.
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Ladefehlerart::Weiterleitung;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return Ladefehlerart::Abgebrochen;
    default:
        return etwasEmpfangen ? Ladefehlerart::Abgebrochen : Ladefehlerart::Sonstiges;
    }
}

std::string Ladefehlertext(Ladefehlerart art, const std::string& adresse, const std::string& details) {
    std::string satz;
    switch (art) {
    case Ladefehlerart::NameUnbekannt:
        satz = "Der Name des Servers in " + adresse +
               " lässt sich nicht auflösen. Bitte prüfen Sie die Adresse (UpdateAdresse) und die "
               "Internetverbindung.";
        break;
    case Ladefehlerart::Abgelehnt:
        satz = "Der Server " + adresse + " nimmt keine Verbindung an.";
        break;
    case Ladefehlerart::ZertifikatUngueltig:
        satz = "Dem Zertifikat des Servers " + adresse +
               " wird nicht vertraut; Zarn lädt von dort nichts herunter.";
        break;
    case Ladefehlerart::Verschluesselung:
        satz = "Die verschlüsselte Verbindung zu " + adresse + " kam nicht zustande.";
        break;
    case Ladefehlerart::Zeitueberschreitung:
        satz = "Der Server " + adresse + " antwortet nicht rechtzeitig (Zeitüberschreitung).";
        break;
    case Ladefehlerart::Abgebrochen:
        satz = "Die Übertragung von " + adresse + " brach ab, das Archiv ist unvollständig.";
        break;
    case Ladefehlerart::ZuGross:
        satz = "Das Archiv von " + adresse + " ist größer als erlaubt und wird nicht angenommen.";
        break;
    case Ladefehlerart::Weiterleitung:
        satz =
            "Der Server " + adresse + " leitet zu oft oder an eine Adresse weiter, die Zarn nicht annimmt.";
        break;
    case Ladefehlerart::Sonstiges:
        satz = "Die Verbindung zu " + adresse + " konnte nicht hergestellt werden!";
        break;
    }
    // Without details no separator is written, so LadefehlerDetails of the text is empty and the
    // Details button stays hidden.
    if (!details.empty()) {
        satz += kDetailtrenner + details;
    }
    return satz;
}

std::string LadefehlerSatz(const std::string& text) {
    // With no separator, find yields npos and substr keeps the whole text; for "A" kDetailtrenner
    // "B" it returns "A".
    return text.substr(0, text.find(kDetailtrenner));
}

std::string LadefehlerDetails(const std::string& text) {
    const auto p = text.find(kDetailtrenner);
    // The +1 skips the one-character separator; only the first one splits, and any later one stays
    // in the details.
    return p == std::string::npos ? std::string() : text.substr(p + 1);
}

} // namespace zarn::update
