#include "update/Tarifabruf.h"

#include "Tarifarchiv.h"
#include "Testserver.h"
#include "archiv/Archivinstallation.h"
#include "update/CurlHerunterlader.h"
#include "update/Ladefehler.h"

#include <gtest/gtest.h>

#include <thread>

namespace zarn::update {
namespace {

using namespace std::chrono;
using test::Antwort;

// The window, scripted: it records what it shows and whether the user had
// to press OK, and presses "Abbrechen" once a download has shown progress
// when asked to.
class Anzeigeattrappe : public Fortschrittsanzeige {
public:
    // When set, Warten requests a cancel once, after the first progress message has arrived.
    bool abbrechenNachFortschritt = false;
    // Every message except the progress lines containing "Bytes gelesen", which only set
    // fortschritt_.
    std::vector<std::string> meldungen;
    // Counts the windows the user had to confirm with OK.
    int okFenster = 0;
    bool abgebrochen = false;

    // Meldung and Warten both take sperre_, because fortschritt_ and abgebrochen are written by
    // one and read by the other while the download runs.
    void Meldung(const std::string& text) override {
        const std::lock_guard<std::mutex> halten(sperre_);
        if (text.find("Bytes gelesen") != std::string::npos) {
            fortschritt_ = true;
            return;
        }
        meldungen.push_back(text);
    }
    // Polls every millisecond until the result slot leaves Laeuft. Storing 1 in abbruch is the
    // cancel request, and abgebrochen keeps it to a single request.
    void Warten(const std::atomic<int>& ergebnis, std::atomic<int>& abbruch) override {
        while (ErgebnisAusSlot(ergebnis.load()) == Laeuft) {
            {
                const std::lock_guard<std::mutex> halten(sperre_);
                if (abbrechenNachFortschritt && fortschritt_ && !abgebrochen) {
                    abbruch = 1;
                    abgebrochen = true;
                }
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
    }
    void WartenAufOK() override { ++okFenster; }

    // Clears what a run recorded but keeps abbrechenNachFortschritt, so a loop calling it keeps
    // the behaviour it chose.
    void Zuruecksetzen() {
        meldungen.clear();
        okFenster = 0;
        abgebrochen = false;
        fortschritt_ = false;
    }

    // Empty when nothing was shown, so tests can compare without checking the size first.
    std::string letzte() const { return meldungen.empty() ? "" : meldungen.back(); }

private:
    std::mutex sperre_;
    bool fortschritt_ = false;
};

// Tomorrow is therefore 2005-03-02, which is why the tests look for tarife_20050302.zip.
constexpr year_month_day kHeute{year(2005), month(3), day(1)};

// ArchivUrl with an empty base yields just the path, such as
// "/downloads/zarn/tarife_20050302.zip", which is the form the Testserver records and the form
// that is appended to server.adresse().
std::string Pfad(sys_days tag) {
    const std::string url = ArchivUrl("", year_month_day(tag));
    return url;
}
// Pfad(1) is tomorrow's path, Pfad(0) today's and Pfad(-13) the one thirteen days back.
std::string Pfad(int tageNachHeute) {
    return Pfad(sys_days(kHeute) + days(tageNachHeute));
}

const std::string kArchiv = test::ZipBauen(test::Tarifsatz());

// The first entry's name climbs out of the folder; installing must refuse it with a message
// containing "unzulässigen".
std::string FeindlichesArchiv() {
    auto eintraege = test::Tarifsatz();
    eintraege[0].name = "../anbieter.dat";
    return test::ZipBauen(eintraege);
}

class TarifabrufTest : public ::testing::Test {
protected:
    // The old set is dated 2004-01-01 08:00, and vorher lets AlteTarife prove that nothing in the
    // folder changed. Loops call SetUp again to rewrite the old set before each case.
    void SetUp() override {
        for (const auto& e : test::Tarifsatz("Altanbieter", "2004-01-01 08:00")) {
            std::ofstream(ordner.pfad() / e.name, std::ios::binary) << e.inhalt;
        }
        vorher = test::Ordnerinhalt(ordner.pfad());
    }

    // A fresh downloader per call with the given limits; the lambda pins today to kHeute.
    int Abrufen(const std::string& adresse, Ladegrenzen grenzen = {}) {
        CurlHerunterlader lader(grenzen);
        return TarifeAbrufen({adresse, [] { return kHeute; }, ordner.pfad(), &lader, &anzeige});
    }

    // The new set is recognised by its Datum.Dat and its anbieter.dat.
    void NeueTarife() {
        EXPECT_EQ(ordner.Lesen("Datum.Dat"), "2005-03-01 12:00\r\n");
        EXPECT_EQ(ordner.Lesen("anbieter.dat"), test::Tarifsatz()[0].inhalt);
    }
    void AlteTarife() { EXPECT_EQ(test::Ordnerinhalt(ordner.pfad()), vorher); }

    test::Programmordner ordner;
    std::map<std::string, std::string> vorher;
    Anzeigeattrappe anzeige;
};

// The base may end with a slash or not, and either way the path joins with a single slash.
TEST(ArchivUrl, DatePathWithFourDigitYearAndTwoDigitMonthAndDay) {
    EXPECT_EQ(ArchivUrl("https://h.example", year_month_day{year(2003), month(12), day(15)}),
              "https://h.example/downloads/zarn/tarife_20031215.zip");
    EXPECT_EQ(ArchivUrl("http://h.example/", year_month_day{year(2005), month(1), day(9)}),
              "http://h.example/downloads/zarn/tarife_20050109.zip");
}

// Tomorrow is asked first, and once it succeeds today is never requested. The downloaded archive
// is not left behind under its own name.
TEST_F(TarifabrufTest, TomorrowsArchiveIsTheFirstAndOnlyOneFetched) {
    test::Testserver server(
        test::Antworten{{Pfad(1), {.koerper = kArchiv}}, {Pfad(0), {.koerper = kArchiv}}});
    EXPECT_EQ(Abrufen(server.adresse()), 0);
    EXPECT_EQ(server.anfragen(), std::vector<std::string>{Pfad(1)});
    NeueTarife();
    EXPECT_FALSE(ordner.Vorhanden("tarife_20050302.zip"));
    EXPECT_EQ(anzeige.meldungen.front(), "Versuche Daten herunterzuladen...\n" + server.adresse() + Pfad(1));
    EXPECT_EQ(anzeige.meldungen[1], "Entpacke tarife_20050302.zip...");
    EXPECT_EQ(anzeige.letzte(), "Daten erfolgreich aktualisiert! Die Verbindung kann getrennt werden.\n"
                                "ZarnUpdate v1.2");
    EXPECT_EQ(anzeige.okFenster, 1);
}

// k runs from 1 down to -13, giving 15 dates newest first. The second block places an archive only
// at -14 and expects it never to be requested, so the run returns 1.
TEST_F(TarifabrufTest, FifteenDatesNewestFirstAndNotOneMore) {
    std::vector<std::string> erwartet;
    for (int k = 1; k >= -13; --k) {
        erwartet.push_back(Pfad(k));
    }
    {
        SCOPED_TRACE("13 days back: the 15th try");
        test::Testserver server(
            test::Antworten{{Pfad(-13), {.koerper = kArchiv}}, {Pfad(-14), {.koerper = kArchiv}}});
        EXPECT_EQ(Abrufen(server.adresse()), 0);
        EXPECT_EQ(server.anfragen(), erwartet);
        NeueTarife();
    }
    SetUp();
    {
        SCOPED_TRACE("14 days back: never asked for");
        anzeige.Zuruecksetzen();
        test::Testserver server(test::Antworten{{Pfad(-14), {.koerper = kArchiv}}});
        EXPECT_EQ(Abrufen(server.adresse()), 1);
        EXPECT_EQ(server.anfragen(), erwartet);
        EXPECT_EQ(anzeige.letzte(),
                  "Keine Daten gefunden! Die Verbindung kann getrennt werden.\nZarnUpdate v1.2");
        EXPECT_EQ(anzeige.okFenster, 1);
        AlteTarife();
    }
}

// What a server may send instead of an archive for a date: each is
// deleted and the day before is tried.
TEST_F(TarifabrufTest, AnythingButAnArchiveMeansTheDayBefore) {
    // Each answer, even the one carrying a real archive under status 500, is discarded, and the
    // day before (Pfad(0)) then supplies the new tariffs.
    const std::vector<std::pair<const char*, Antwort>> faelle = {
        {"error page with status 200", {.koerper = test::Testserver::kFehlerseite}},
        {"error page with status 404", {.status = 404, .koerper = test::Testserver::kFehlerseite}},
        {"an archive under an error status", {.status = 500, .koerper = kArchiv}},
        {"one byte", {.koerper = "P"}},
        {"empty", {.koerper = ""}},
    };
    for (const auto& [name, antwort] : faelle) {
        SCOPED_TRACE(name);
        SetUp();
        anzeige.Zuruecksetzen();
        test::Testserver server(test::Antworten{{Pfad(1), antwort}, {Pfad(0), {.koerper = kArchiv}}});
        EXPECT_EQ(Abrufen(server.adresse()), 0);
        EXPECT_EQ(server.anfragen(), (std::vector<std::string>{Pfad(1), Pfad(0)}));
        EXPECT_FALSE(ordner.Vorhanden("tarife_20050302.zip"));
        NeueTarife();
    }
}

// The slow answer leaves time for a progress message; the cancel then returns 1 with no OK window
// and no request for another date.
TEST_F(TarifabrufTest, CancelDuringADownloadReturnsOneWithoutAnotherWindow) {
    anzeige.abbrechenNachFortschritt = true;
    test::Testserver server(test::Antworten{{Pfad(1), {.art = Antwort::Art::Langsam, .koerper = kArchiv}}});
    EXPECT_EQ(Abrufen(server.adresse()), 1);
    EXPECT_TRUE(anzeige.abgebrochen);
    EXPECT_EQ(anzeige.okFenster, 0);
    EXPECT_EQ(server.anfragen().size(), 1u);
    AlteTarife();
}

// Transfers that fail: the old tariffs stay, the user reads why.
TEST_F(TarifabrufTest, FailedTransfersLeaveTheOldTariffs) {
    // "PK" plus the cap's worth of bytes makes a body two bytes over the cap that still begins
    // like a zip archive.
    const std::string gross = "PK" + std::string(kArchivHoechstgroesse, 'x');
    struct Fall {
        const char* name;
        Antwort antwort;
        const char* meldungsteil;
    };
    const std::vector<Fall> faelle = {
        {"cut", {.art = Antwort::Art::Abgeschnitten, .koerper = kArchiv}, "unvollständig"},
        {"stalled", {.art = Antwort::Art::Stillstand, .koerper = kArchiv}, "Zeitüberschreitung"},
        {"larger than the cap, announced",
         {.koerper = "PK", .angekuendigteLaenge = kArchivHoechstgroesse + 1},
         "größer als erlaubt"},
        {"larger than the cap, unannounced",
         {.art = Antwort::Art::OhneLaenge, .koerper = gross},
         "größer als erlaubt"},
        {"a hostile archive", {.koerper = FeindlichesArchiv()}, "unzulässigen"},
        {"redirected in a circle",
         {.art = Antwort::Art::Weiterleitung, .ziel = Pfad(1)},
         "leitet zu oft oder an eine Adresse weiter"},
        // Never slow enough to stall, but past the overall limit.
        {"trickling past the overall limit",
         {.art = Antwort::Art::Langsam, .koerper = "PK" + std::string(40 * 512, 'x')},
         "Zeitüberschreitung"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SetUp();
        anzeige.Zuruecksetzen();
        test::Testserver server(test::Antworten{{Pfad(1), fall.antwort}, {Pfad(0), {.koerper = kArchiv}}});
        // One second for both stall and overall time keeps each case short. The trickled body of
        // "PK" plus 20480 bytes is meant to outlast the overall limit without ever stalling.
        Ladegrenzen grenzen;
        grenzen.stillstand = seconds(1);
        grenzen.gesamtzeit = seconds(1);
        EXPECT_EQ(Abrufen(server.adresse(), grenzen), 1);
        // rfind with position 0 returning 0 is a starts-with check: the last message must begin
        // with "Fehler:\n".
        EXPECT_EQ(anzeige.letzte().rfind("Fehler:\n", 0), 0u) << anzeige.letzte();
        EXPECT_NE(anzeige.letzte().find(fall.meldungsteil), std::string::npos) << anzeige.letzte();
        EXPECT_EQ(anzeige.okFenster, 1);
        AlteTarife();
    }
}

TEST_F(TarifabrufTest, ARedirectToTheArchiveIsFollowed) {
    test::Testserver server(
        test::Antworten{{Pfad(1), {.art = Antwort::Art::Weiterleitung, .ziel = "/archiv.zip"}},
                        {"/archiv.zip", {.koerper = kArchiv}}});
    // The test server speaks plain http; by default only https is a target.
    Ladegrenzen grenzen;
    grenzen.weiterleitungsziele = "http,https";
    EXPECT_EQ(Abrufen(server.adresse(), grenzen), 0);
    NeueTarife();
}

TEST_F(TarifabrufTest, ARedirectToPlainHttpIsNotFollowed) {
    test::Testserver server(
        test::Antworten{{Pfad(1), {.art = Antwort::Art::Weiterleitung, .ziel = "/archiv.zip"}},
                        {"/archiv.zip", {.koerper = kArchiv}}});
    // With the default limits a redirect to a plain-http target is refused, so the server never
    // sees a request for /archiv.zip.
    EXPECT_EQ(Abrufen(server.adresse()), 1);
    EXPECT_EQ(anzeige.letzte().rfind("Fehler:\n", 0), 0u) << anzeige.letzte();
    for (const auto& anfrage : server.anfragen()) {
        EXPECT_NE(anfrage, "/archiv.zip");
    }
    AlteTarife();
}

// The server is destroyed at the end of the block, so its address refuses connections when the
// fetch runs.
TEST_F(TarifabrufTest, ServerNotReachable) {
    std::string adresse;
    {
        test::Testserver geschlossen(test::Antworten{});
        adresse = geschlossen.adresse();
    }
    EXPECT_EQ(Abrufen(adresse), 1);
    // One German sentence with the cause and the address; curl's words only
    // as the details behind it.
    const std::string text = anzeige.letzte();
    // The sentence begins with "Fehler:\nDer Server", the address and the archive path, and ends
    // with the refused-connection phrase; curl's text sits only in the non-empty details.
    EXPECT_EQ(LadefehlerSatz(text).rfind("Fehler:\nDer Server " + adresse + "/downloads/zarn/tarife_", 0), 0u)
        << text;
    EXPECT_TRUE(LadefehlerSatz(text).ends_with(".zip nimmt keine Verbindung an.")) << text;
    EXPECT_FALSE(LadefehlerDetails(text).empty());
    EXPECT_EQ(anzeige.okFenster, 1);
    AlteTarife();
}

// A download that records what it was asked for and fetches nothing.
class Ladeattrappe : public Herunterlader {
public:
    // Every URL requested, in order; the test expects none.
    std::vector<std::string> urls;
    int Herunterladen(const std::string& url, const std::filesystem::path&, std::string_view,
                      const std::atomic<int>&, const std::function<void(const std::string&)>&,
                      std::string&) override {
        urls.push_back(url);
        // Returns FalscherAnfang without writing any file.
        return FalscherAnfang;
    }
};

// No address of a tariff service is made up: without one (or with one that
// is no web address) the window explains how to set it and where an archive
// file is installed instead, and nothing is asked for or changed.
TEST_F(TarifabrufTest, WithoutATariffServiceNothingIsFetched) {
    // An empty value, a plain word, a host without a scheme and an ftp address all count as no
    // tariff service.
    for (const char* adresse : {"", "keine", "www.tarifdienst.example", "ftp://tarife.example.org"}) {
        SCOPED_TRACE(adresse);
        anzeige.Zuruecksetzen();
        Ladeattrappe lader;
        EXPECT_EQ(TarifeAbrufen({adresse, [] { return kHeute; }, ordner.pfad(), &lader, &anzeige}), 1);
        // The streamed front() is evaluated only when the expectation fails, and then urls is not
        // empty.
        EXPECT_TRUE(lader.urls.empty()) << lader.urls.front();
        ASSERT_EQ(anzeige.meldungen.size(), 1u) << anzeige.letzte();
        EXPECT_EQ(anzeige.letzte().rfind("Es ist kein Tarifdienst eingestellt.", 0), 0u) << anzeige.letzte();
        EXPECT_NE(anzeige.letzte().find("UpdateAdresse= https://"), std::string::npos);
        EXPECT_NE(anzeige.letzte().find("„Tarife aus Datei installieren...“"), std::string::npos);
        EXPECT_EQ(anzeige.okFenster, 1);
        AlteTarife();
    }
}

// The download has a name of its own: a user's file, folder or link under
// the archive's name stays as it was, and the update goes on.
TEST_F(TarifabrufTest, WhatLiesUnderTheArchivesNameStays) {
    // A separate folder, so the test can check that the link's target outside ordner is never
    // created.
    const test::Programmordner anderswo;
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> faelle = {
        {"a file of the user", [](const auto& p) { std::ofstream(p) << "meins"; }},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"a link", [&](const auto& p) { std::filesystem::create_symlink(anderswo.pfad() / "opfer", p); }},
    };
    for (const auto& [name, anlegen] : faelle) {
        SCOPED_TRACE(name);
        SetUp();
        // Placed under the name tomorrow's archive would have, before the fetch starts.
        anlegen(ordner.pfad() / "tarife_20050302.zip");
        const auto davor = test::Ordnerinhalt(ordner.pfad());
        test::Testserver server(test::Antworten{{Pfad(1), {.koerper = kArchiv}}});
        EXPECT_EQ(Abrufen(server.adresse()), 0) << anzeige.letzte();
        NeueTarife();
        // The entry under that name must read exactly as it did before the update.
        EXPECT_EQ(test::Ordnerinhalt(ordner.pfad())["tarife_20050302.zip"], davor.at("tarife_20050302.zip"));
        EXPECT_FALSE(anderswo.Vorhanden("opfer"));
        // SetUp does not clear the folder, so the object is removed here before the next case.
        std::filesystem::remove_all(ordner.pfad() / "tarife_20050302.zip");
    }
}

// A 404 for every date deletes nothing of the user's, and a download a
// killed run left behind is gone after the next update.
TEST_F(TarifabrufTest, LeftoverDownloadIsRemovedUsersFilesStay) {
    // Only the leftover with kLadevorsilbe followed by exactly six characters counts as a download
    // and is removed. The user's notizen.txt with the same prefix stays, and so does the file
    // under the archive's name, even though every date gets a 404.
    ordner.Schreiben("tarife_20050302.zip", std::string("meins"));
    ordner.Schreiben(std::string(kLadevorsilbe) + "a1B2c3", std::string("PK halb"));
    ordner.Schreiben(std::string(kLadevorsilbe) + "notizen.txt", std::string("meins"));
    test::Testserver server(test::Antworten{});
    EXPECT_EQ(Abrufen(server.adresse()), 1);
    const auto inhalt = test::Ordnerinhalt(ordner.pfad());
    EXPECT_EQ(inhalt.count(std::string(kLadevorsilbe) + "a1B2c3"), 0u);
    EXPECT_EQ(inhalt.at(std::string(kLadevorsilbe) + "notizen.txt"), "meins");
    EXPECT_EQ(inhalt.at("tarife_20050302.zip"), "meins");
    // No name made of the prefix plus six characters may remain, including any the run itself
    // created.
    for (const auto& [name, daten] : inhalt) {
        EXPECT_FALSE(name.starts_with(kLadevorsilbe) &&
                     name.size() == std::string_view(kLadevorsilbe).size() + 6)
            << name;
    }
}

} // namespace
} // namespace zarn::update
