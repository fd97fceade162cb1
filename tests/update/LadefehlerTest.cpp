// Download failures in German: the cause of each curl result, one sentence
// with the address, curl's own words kept apart as details.

#include "update/Ladefehler.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace zarn::update {
namespace {

// Each row is a curl result plus whether any bytes had arrived; it must map to one kind of
// failure, and the text built from that kind must carry the row's phrase and the address in its
// sentence, while curl's own message appears only as the details.
TEST(Ladefehler, UrsacheAusCurl) {
    struct Fall {
        CURLcode code;
        bool etwasEmpfangen;
        Ladefehlerart art;
        const char* satzteil;
    };
    // The two timeout rows show that a timeout stays a timeout whether or not bytes came.
    // CURLE_UNSUPPORTED_PROTOCOL is reported with the same kind and phrase as too many redirects.
    const Fall faelle[] = {
        {CURLE_COULDNT_RESOLVE_HOST, false, Ladefehlerart::NameUnbekannt, "lässt sich nicht auflösen"},
        {CURLE_COULDNT_CONNECT, false, Ladefehlerart::Abgelehnt, "nimmt keine Verbindung an"},
        {CURLE_PEER_FAILED_VERIFICATION, false, Ladefehlerart::ZertifikatUngueltig, "wird nicht vertraut"},
        {CURLE_SSL_CONNECT_ERROR, false, Ladefehlerart::Verschluesselung, "verschlüsselte Verbindung"},
        {CURLE_OPERATION_TIMEDOUT, false, Ladefehlerart::Zeitueberschreitung, "Zeitüberschreitung"},
        {CURLE_OPERATION_TIMEDOUT, true, Ladefehlerart::Zeitueberschreitung, "Zeitüberschreitung"},
        {CURLE_PARTIAL_FILE, true, Ladefehlerart::Abgebrochen, "brach ab"},
        {CURLE_RECV_ERROR, false, Ladefehlerart::Abgebrochen, "brach ab"},
        {CURLE_FILESIZE_EXCEEDED, true, Ladefehlerart::ZuGross, "größer als erlaubt"},
        {CURLE_TOO_MANY_REDIRECTS, false, Ladefehlerart::Weiterleitung, "leitet zu oft"},
        {CURLE_UNSUPPORTED_PROTOCOL, false, Ladefehlerart::Weiterleitung, "leitet zu oft"},
        // Anything else: cut off when something came, else no connection.
        {CURLE_WRITE_ERROR, true, Ladefehlerart::Abgebrochen, "brach ab"},
        {CURLE_WRITE_ERROR, false, Ladefehlerart::Sonstiges, "konnte nicht hergestellt werden"},
    };
    const std::string adresse = "https://tarife.example.org/downloads/zarn/tarife_20050301.zip";
    for (const auto& f : faelle) {
        // Tracing curl's message makes a failing row name its curl code.
        SCOPED_TRACE(curl_easy_strerror(f.code));
        const Ladefehlerart art = LadefehlerartAusCurl(f.code, f.etwasEmpfangen);
        EXPECT_EQ(art, f.art);
        // Ladefehlertext joins sentence and details; LadefehlerSatz and LadefehlerDetails split
        // them again, and the details must come back exactly as curl's message.
        const std::string text = Ladefehlertext(art, adresse, curl_easy_strerror(f.code));
        const std::string satz = LadefehlerSatz(text);
        EXPECT_NE(satz.find(f.satzteil), std::string::npos) << satz;
        EXPECT_NE(satz.find(adresse), std::string::npos) << satz;
        // curl's English stays out of the sentence.
        EXPECT_EQ(satz.find(curl_easy_strerror(f.code)), std::string::npos) << satz;
        EXPECT_EQ(LadefehlerDetails(text), curl_easy_strerror(f.code));
    }
}

// With empty details the text is the sentence alone, so splitting gives the whole text as sentence
// and an empty string as details.
TEST(Ladefehler, OhneDetailsNurDerSatz) {
    const std::string text = Ladefehlertext(Ladefehlerart::ZuGross, "http://127.0.0.1:8080/a.zip", "");
    EXPECT_EQ(text,
              "Das Archiv von http://127.0.0.1:8080/a.zip ist größer als erlaubt und wird nicht angenommen.");
    EXPECT_EQ(LadefehlerSatz(text), text);
    EXPECT_EQ(LadefehlerDetails(text), "");
}

} // namespace
} // namespace zarn::update
