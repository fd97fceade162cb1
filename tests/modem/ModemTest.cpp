/*
 * Tests dialling through a modem by letting a pseudo-terminal stand in for the device.
 * Modemattrappe opens a pty pair, the program opens the slave side by its path, and a thread on
 * the master side records every byte and answers each CR-ended command with the next scripted
 * reply. LauschendePlattform snapshots what that thread had received whenever a message is shown,
 * so a test can see the handset prompt came before ATH. Each case calls Vorbereiten, optionally
 * Vorab, then Starten before Anrufen or Waehlen, and Anhalten afterwards to stop the thread and
 * collect what was sent.
 */
#include "modem/Modem.h"

#include "Waehlumgebung.h"
#include "bedienung/Waehlen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace zarn {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal plays the modem: the program opens the slave side by
// its name, as it would /dev/ttyACM0, and a thread on the master side keeps
// every byte it gets and answers each command (up to its CR) with the next
// scripted reply. The terminal must be raw, or it would echo the commands
// and turn the replies' CR into LF; the program sets that itself, so a test
// can leave it as a fresh terminal comes.
class Modemattrappe {
public:
    // If openpty fails, a non-fatal failure is recorded and the object keeps both descriptors at
    // -1 and an empty path. With roh false the loop breaks on its first pass, so neither end is
    // touched and the terminal keeps its default echo and CR handling for the program to change.
    explicit Modemattrappe(bool roh = true) {
        char name[256] = {};
        // openpty writes the slave's device path into name, which becomes the path the program is
        // told to open.
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
            return;
        }
        for (const int fd : {master_, slave_}) {
            if (!roh) {
                break;
            }
            termios t{};
            ::tcgetattr(fd, &t);
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
        // The path is set only after openpty succeeded.
        pfad_ = name;
    }
    ~Modemattrappe() {
        // The reader thread is stopped before the descriptors close, so it never polls a closed or
        // reused descriptor.
        Anhalten();
        ::close(master_);
        ::close(slave_);
    }

    const std::string& pfad() const { return pfad_; }
    // Exposed so a case can put the slave into exclusive mode before the program tries to open it.
    int slave() const { return slave_; }

    // A reply of nullopt leaves that command unanswered; "|" in a reply
    // splits it into two writes with a pause between.
    void Starten(std::vector<std::optional<std::string>> antworten) {
        // The replies go into a deque so each CR pops the front one, matching commands to replies
        // in order.
        antworten_.assign(antworten.begin(), antworten.end());
        // Starten may run only once per object: assigning a new thread to a still joinable
        // std::thread calls std::terminate.
        faden_ = std::thread([this] { Antworten(); });
    }

    // The thread checks halt_ after each poll of at most 10 ms, so the join returns shortly after.
    // A second call skips the join, since the thread is no longer joinable, and just returns the
    // bytes.
    std::string Anhalten() {
        if (faden_.joinable()) {
            halt_ = true;
            faden_.join();
        }
        return Empfangen();
    }

    // Locked because the reader thread appends concurrently; the caller gets a copy, not a
    // reference.
    std::string Empfangen() const {
        std::lock_guard<std::mutex> sperre(mutex_);
        return empfangen_;
    }

    // What the modem said before the program opened it. Waits until the
    // bytes are in the terminal's input queue, where the program's flush
    // must find them.
    void Vorab(const std::string& text) {
        // Written to the master before the program opens the slave. An ASSERT here only leaves
        // Vorab, not the calling test.
        ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        int wartend = 0;
        // Polls FIONREAD on the slave every 5 ms, at most 400 times (about 2 s), until all bytes
        // wait in its input queue; "\r\nERROR\r\n" must reach 9.
        for (int i = 0; i < 400 && wartend < static_cast<int>(text.size()); ++i) {
            std::this_thread::sleep_for(5ms);
            ::ioctl(slave_, FIONREAD, &wartend);
        }
        ASSERT_EQ(wartend, static_cast<int>(text.size()));
    }

private:
    // Runs on its own thread until halt_ is set: poll for up to 10 ms, read up to 256 bytes,
    // record them, then answer once for each CR in that chunk.
    void Antworten() {
        std::string befehl;
        while (!halt_) {
            pollfd p{master_, POLLIN, 0};
            // A timeout or poll error just loops back to recheck halt_.
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            char puffer[256];
            const ssize_t n = ::read(master_, puffer, sizeof puffer);
            // A failed or empty read, as when no slave end is open, sleeps 5 ms so the loop does
            // not spin.
            if (n <= 0) {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            {
                // Bytes are recorded before any reply is written, so by the time the program reads
                // a reply and shows a message, Empfangen already holds the command it answered.
                std::lock_guard<std::mutex> sperre(mutex_);
                empfangen_.append(puffer, static_cast<std::size_t>(n));
            }
            for (ssize_t i = 0; i < n; ++i) {
                // Only the CR triggers a reply, so a command split across two reads gets one
                // answer. Once the script is used up, further commands go unanswered.
                if (puffer[i] == '\r' && !antworten_.empty()) {
                    // Copied before pop_front, which would destroy the element a reference pointed
                    // to.
                    const std::optional<std::string> antwort = antworten_.front();
                    antworten_.pop_front();
                    // A nullopt still consumes its slot, so in {kOk, nullopt, kOk} AT gets OK, the
                    // dial command gets silence and ATH gets OK.
                    if (antwort) {
                        Schreiben(*antwort);
                    }
                }
            }
        }
    }

    // Splits at the first "|" only and recurses on the rest, so each "|" adds one 50 ms pause:
    // "\r\nBU|SY\r\n" goes out as "\r\nBU", a pause, then "SY\r\n". Without "|" find gives npos
    // and substr yields the whole reply.
    void Schreiben(const std::string& antwort) {
        const auto trenner = antwort.find('|');
        const std::string erst = antwort.substr(0, trenner);
        // EXPECT rather than ASSERT, since this runs on the reader thread.
        EXPECT_EQ(::write(master_, erst.data(), erst.size()), static_cast<ssize_t>(erst.size()));
        if (trenner != std::string::npos) {
            std::this_thread::sleep_for(50ms);
            Schreiben(antwort.substr(trenner + 1));
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::string pfad_;
    // Filled by Starten before the thread starts and afterwards touched only by that thread.
    std::deque<std::optional<std::string>> antworten_;
    std::thread faden_;
    // Atomic because the test thread sets it while the reader thread reads it.
    std::atomic<bool> halt_{false};
    // mutable so the const Empfangen can lock it.
    mutable std::mutex mutex_;
    // Guarded by mutex_; grows for the object's whole life.
    std::string empfangen_;
};

// Notes what the modem had received when the user was asked to pick up the
// handset: the modem must not have been hung up yet.
class LauschendePlattform : public test::PlattformAttrappe {
public:
    // Takes the snapshot before delegating, so gehoertBeiMeldung holds one entry per message in
    // the order shown, empty when no modem is attached.
    Antwort Meldung(const std::string& text, Symbol symbol, Knoepfe knoepfe,
                    const std::string& titel) override {
        gehoertBeiMeldung.push_back(modem != nullptr ? modem->Empfangen() : std::string());
        return PlattformAttrappe::Meldung(text, symbol, knoepfe, titel);
    }

    // Not owned; Vorbereiten points it at the current case's modem, which must outlive the call.
    const Modemattrappe* modem = nullptr;
    std::vector<std::string> gehoertBeiMeldung;
};

// Short waits for readiness and for dialling, so cases where the modem stays silent end quickly.
constexpr Modemfristen kKurz{.bereitschaft = 300ms, .wahl = 300ms};

const std::string kAt = "AT\r";
// The dial command expected for the default destination "0201-123456".
const std::string kWahl = "ATDT0,010120201123456;\r";
const std::string kAuflegen = "ATH\r";
// A verbose final result is framed by CR LF on both sides.
const std::string kOk = "\r\nOK\r\n";
const std::string kAbheben = "Die Nummer 0,01012-0201-123456 wird gewählt.\r\nBitte nehmen Sie den Hörer ab "
                             "und klicken Sie dann auf OK.";

class Modemwahl : public test::Waehlumgebung<LauschendePlattform> {
protected:
    // Every test in this fixture dials by modem.
    Modemwahl() { anwendung_->einstellungen[Einstellung::Telefonie] = kTelefonieModem; }

    // Needed per case, since each case makes a new Modemattrappe with its own pty path; clearing
    // the records leaves only this case's messages to check.
    void Vorbereiten(Modemattrappe& modem) {
        anwendung_->einstellungen[Einstellung::Modem] = modem.pfad();
        plattform_.modem = &modem;
        plattform_.meldungen.clear();
        plattform_.gehoertBeiMeldung.clear();
    }
};

// How the configured device is set up for a case, from a working pty to paths that are no modem.
enum class Geraet {
    Modem,    // the pseudo-terminal
    Gesperrt, // the pseudo-terminal, locked with flock by another program
    Exklusiv, // the pseudo-terminal in exclusive mode (TIOCEXCL)
    Fehlt,    // a path where nothing is
    Datei,    // a plain file
    Ordner,   // a directory
};

TEST_F(Modemwahl, GespraechMitDemModem) {
    struct Fall {
        const char* name;
        std::vector<std::optional<std::string>> antworten;
        std::string gesendet; // every byte the program sent, in order
        // Result code expected from Anrufen; zusatz is the expected second line.
        int ergebnis;
        std::string zusatz;
        Geraet geraet = Geraet::Modem;
        std::string vorab; // said before the program opened the modem
        // The destination entered in the window; the semicolon and CR variants must be refused
        // before any dial command is sent.
        std::string ortNach = "0201-123456";
        // false leaves the pty's default terminal settings in place.
        bool roh = true; // the terminal before the program opens it
    };
    const std::string nichts;
    const std::vector<Fall> faelle = {
        {"angenommen", {kOk, kOk, kOk}, kAt + kWahl + kAuflegen, kAnrufAngenommen, nichts},
        {"mit Echo und Zwischenzeilen",
         {"AT\r" + kOk, "ATDT0,010120201123456;\r\r\nRING\r\n+CREG: 1\r\n" + kOk, "ATH\r" + kOk},
         kAt + kWahl + kAuflegen,
         kAnrufAngenommen,
         nichts},
        {"Zifferncodes", {"0\r", "0\r", "0\r"}, kAt + kWahl + kAuflegen, kAnrufAngenommen, nichts},
        {"Antwort in Stuecken",
         {"\r\nO|K\r\n", "\r|\nOK\r\n", kOk},
         kAt + kWahl + kAuflegen,
         kAnrufAngenommen,
         nichts},
        {"Terminal noch nicht roh",
         {kOk, kOk, kOk},
         kAt + kWahl + kAuflegen,
         kAnrufAngenommen,
         nichts,
         Geraet::Modem,
         "",
         "0201-123456",
         false},
        {"alte Meldung im Puffer zaehlt nicht",
         {kOk, kOk, kOk},
         kAt + kWahl + kAuflegen,
         kAnrufAngenommen,
         nichts,
         Geraet::Modem,
         "\r\nERROR\r\n"},

        {"schweigt auf AT", {std::nullopt}, kAt, kAnrufUnbekannterFehler, "Das Modem antwortet nicht."},
        {"ERROR auf AT", {"\r\nERROR\r\n"}, kAt, kAnrufUnbekannterFehler, "Antwort des Modems: ERROR"},
        {"Nummer abgelehnt", {kOk, "\r\nERROR\r\n"}, kAt + kWahl, kUngueltigeNummer, nichts},
        {"besetzt", {kOk, "\r\nBUSY\r\n"}, kAt + kWahl, kAnrufUnbekannterFehler, "Antwort des Modems: BUSY"},
        {"besetzt in Stuecken",
         {kOk, "\r\nBU|SY\r\n"},
         kAt + kWahl,
         kAnrufUnbekannterFehler,
         "Antwort des Modems: BUSY"},
        {"besetzt als Ziffer",
         {kOk, "7\r"},
         kAt + kWahl,
         kAnrufUnbekannterFehler,
         "Antwort des Modems: BUSY"},
        {"kein Freizeichen",
         {kOk, "\r\nNO DIALTONE\r\n"},
         kAt + kWahl,
         kAnrufUnbekannterFehler,
         "Antwort des Modems: NO DIALTONE"},
        {"keine Verbindung",
         {kOk, "\r\nNO CARRIER\r\n"},
         kAt + kWahl,
         kAnrufUnbekannterFehler,
         "Antwort des Modems: NO CARRIER"},
        {"keine Antwort",
         {kOk, "\r\nNO ANSWER\r\n"},
         kAt + kWahl,
         kAnrufUnbekannterFehler,
         "Antwort des Modems: NO ANSWER"},
        {"Mobilfunkfehler",
         {kOk, "\r\n+CME ERROR: 30\r\n"},
         kAt + kWahl,
         kAnrufUnbekannterFehler,
         "Antwort des Modems: +CME ERROR: 30"},
        // Still dialling, perhaps off-hook: it is hung up.
        {"schweigt beim Waehlen",
         {kOk, std::nullopt, kOk},
         kAt + kWahl + kAuflegen,
         kAnrufUnbekannterFehler,
         "Das Modem antwortet nicht."},

        // A dial string that would end the dial command never reaches it.
        {"Semikolon in der Nummer", {kOk}, kAt, kUngueltigeNummer, nichts, Geraet::Modem, "", "0201;H"},
        {"Zeilenende in der Nummer", {kOk}, kAt, kUngueltigeNummer, nichts, Geraet::Modem, "", "0201\rATH"},

        {"Geraet fehlt", {}, nichts, kKeineTelefonanwendung, "Kein Modem unter * gefunden.", Geraet::Fehlt},
        {"kein Terminal", {}, nichts, kKeineTelefonanwendung, "* ist kein Modem.", Geraet::Datei},
        {"Ordner", {}, nichts, kKeineTelefonanwendung, "Kein Modem unter * gefunden.", Geraet::Ordner},
        {"von einem Terminalprogramm gesperrt", {kOk}, nichts, kWarteschlangeVoll, nichts, Geraet::Gesperrt},
        {"exklusiv belegt", {kOk}, nichts, kWarteschlangeVoll, nichts, Geraet::Exklusiv},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.geraet == Geraet::Exklusiv && ::geteuid() == 0) {
            // Exclusive mode does not keep root out.
            continue;
        }
        // A fresh pty per case, so leftover bytes or locks never reach the next case.
        Modemattrappe modem(fall.roh);
        Vorbereiten(modem);
        anwendung_->fenster.OrtNach.text = fall.ortNach;
        // Only the Datei case creates and uses this file.
        const std::filesystem::path datei = ordner_.pfad() / "kein-modem";
        int sperre = -1;
        switch (fall.geraet) {
        case Geraet::Modem:
            break;
        case Geraet::Gesperrt:
            // A second open of the slave holds an exclusive flock, as another program would; the
            // case expects kWarteschlangeVoll and no bytes sent.
            sperre = ::open(modem.pfad().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
            ASSERT_EQ(::flock(sperre, LOCK_EX | LOCK_NB), 0);
            break;
        case Geraet::Exklusiv:
            // With TIOCEXCL set, a further open of the slave fails for anyone but root.
            ASSERT_EQ(::ioctl(modem.slave(), TIOCEXCL), 0);
            break;
        case Geraet::Fehlt:
            // A path inside the test folder where nothing exists.
            anwendung_->einstellungen[Einstellung::Modem] = (ordner_.pfad() / "ttyFEHLT").string();
            break;
        case Geraet::Datei:
            // An empty file; afterwards it must still be empty, so nothing was written into it.
            ordner_.Schreiben("kein-modem", std::string());
            anwendung_->einstellungen[Einstellung::Modem] = datei.string();
            break;
        case Geraet::Ordner:
            anwendung_->einstellungen[Einstellung::Modem] = ordner_.pfad().string();
            break;
        }
        // Stale bytes are queued before the thread starts and before the program opens the device.
        if (!fall.vorab.empty()) {
            modem.Vorab(fall.vorab);
        }
        // Started in every case; where the program never opens the device, Anhalten returns "",
        // matching nichts.
        modem.Starten(fall.antworten);

        const Anrufergebnis ergebnis = Anrufen(*anwendung_, kKurz);

        // Anhalten joins the thread first, so every byte the program sent is recorded before the
        // comparison.
        EXPECT_EQ(modem.Anhalten(), fall.gesendet);
        EXPECT_EQ(ergebnis.ergebnis, fall.ergebnis);
        // "*" in the expected second line stands for the device tried.
        std::string zusatz = fall.zusatz;
        // Replaces the first "*" with the configured device, so "Kein Modem unter * gefunden."
        // names the ttyFEHLT path of that case.
        if (const auto stern = zusatz.find('*'); stern != std::string::npos) {
            zusatz.replace(stern, 1, anwendung_->einstellungen[Einstellung::Modem]);
        }
        EXPECT_EQ(ergebnis.zusatz, zusatz);
        if (fall.ergebnis == kAnrufAngenommen) {
            // The user is asked to pick up while the modem still holds the line.
            ASSERT_EQ(plattform_.meldungen.size(), 1u);
            EXPECT_EQ(plattform_.meldungen[0].text, kAbheben);
            EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Information);
            EXPECT_EQ(plattform_.meldungen[0].knoepfe, Knoepfe::Ok);
            // When the prompt was shown the modem had received AT and the dial command but no ATH
            // yet.
            EXPECT_EQ(plattform_.gehoertBeiMeldung[0], kAt + kWahl);
        } else {
            // Anrufen itself shows nothing on failure.
            EXPECT_TRUE(plattform_.meldungen.empty());
        }
        if (fall.geraet == Geraet::Datei) {
            EXPECT_EQ(ordner_.Lesen("kein-modem"), "");
        }
        // Releases the flock before the next case builds its own pty.
        if (sperre >= 0) {
            ::close(sperre);
        }
    }
}

// Waehlen shows the outcome: a failure reads "Fehler beim Wählen: ", the description, then CR LF
// and the modem's line when there is one; a rejected number has no second line, and success shows
// only the pickup prompt.
TEST_F(Modemwahl, AblehnungMitDerAntwortDesModems) {
    const struct {
        std::vector<std::optional<std::string>> antworten;
        std::vector<std::string> meldungen;
    } faelle[] = {
        {{kOk, "\r\nBUSY\r\n"}, {"Fehler beim Wählen: Unbekannter Fehler.\r\nAntwort des Modems: BUSY"}},
        {{std::nullopt}, {"Fehler beim Wählen: Unbekannter Fehler.\r\nDas Modem antwortet nicht."}},
        {{kOk, "\r\nERROR\r\n"}, {"Fehler beim Wählen: Ungültige Telefonnummer."}},
        {{kOk, kOk, kOk}, {kAbheben}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldungen[0]);
        Modemattrappe modem;
        Vorbereiten(modem);
        modem.Starten(fall.antworten);
        Waehlen(*anwendung_, kKurz);
        modem.Anhalten();
        EXPECT_EQ(plattform_.Meldungstexte(), fall.meldungen);
        ASSERT_FALSE(plattform_.meldungen.empty());
        const auto& letzte = plattform_.meldungen.back();
        // Error messages carry no symbol and an OK button; the pickup prompt is checked in
        // GespraechMitDemModem.
        if (letzte.text.starts_with("Fehler")) {
            EXPECT_EQ(letzte.symbol, Symbol::Keins);
            EXPECT_EQ(letzte.knoepfe, Knoepfe::Ok);
        }
    }
}

// No thread is started, since the device path points to nothing; the message adds the missing path
// and TelefonieHinweis.
TEST_F(Modemwahl, FehlendesModemMeldetKeineTelefonanwendung) {
    anwendung_->einstellungen[Einstellung::Modem] = (ordner_.pfad() / "ttyFEHLT").string();
    Waehlen(*anwendung_, kKurz);
    EXPECT_EQ(plattform_.Meldungstexte(),
              std::vector<std::string>{"Fehler beim Wählen: Kein Modem zum Wählen gefunden.\r\n"
                                       "Kein Modem unter " +
                                       anwendung_->einstellungen[Einstellung::Modem] + " gefunden.\r\n" +
                                       TelefonieHinweis()});
}

} // namespace
} // namespace zarn
