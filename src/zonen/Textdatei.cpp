#include "zonen/Textdatei.h"

#include "basis/Lesedatei.h"
#include "basis/NeueDatei.h"
#include "basis/Zeichensatz.h"

namespace zarn {
namespace {

class Zeilensammler {
public:
    explicit Zeilensammler(std::vector<std::string>& zeilen) : zeilen_(zeilen) {}

    void Hinzufuegen(const char* daten, std::size_t laenge) {
        for (std::size_t i = 0; i < laenge; ++i) {
            const char c = daten[i];
            if (nachCr_ && c == '\n') {
                nachCr_ = false;
                continue;
            }
            nachCr_ = c == '\r';
            if (c == '\r' || c == '\n') {
                Abschliessen();
            } else {
                zeile_.push_back(c);
                offen_ = true;
            }
        }
    }

    // The last line, when the file does not end with a line end.
    void Ende() {
        if (offen_) {
            Abschliessen();
        }
    }

private:
    void Abschliessen() {
        zeilen_.push_back(Cp1252NachUtf8(zeile_));
        zeile_.clear();
        offen_ = false;
    }

    std::vector<std::string>& zeilen_;
    std::string zeile_;
    bool offen_ = false;
    bool nachCr_ = false;
};

} // namespace

Textdateiinhalt TextdateiLesen(const std::filesystem::path& pfad) {
    Textdateiinhalt inhalt;
    const auto bytes = DateiGanzLesen(pfad, kHoechsteTextdateigroesse);
    if (!bytes) {
        // Only an absent file is silent; a folder, FIFO or device in its
        // place, or a file too large to be Zarn's, is faulty.
        inhalt.zustand = bytes.error() == Lesefehler::Fehlt ? Textdateiinhalt::Zustand::Fehlt
                                                            : Textdateiinhalt::Zustand::Lesefehler;
        return inhalt;
    }
    Zeilensammler sammler(inhalt.zeilen);
    sammler.Hinzufuegen(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    sammler.Ende();
    inhalt.zustand = Textdateiinhalt::Zustand::Gelesen;
    return inhalt;
}

bool TextdateiErsetzen(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen) {
    std::string daten;
    for (const std::string& zeile : zeilen) {
        daten += Utf8NachCp1252(zeile);
        daten += "\r\n";
    }
    return DateiAtomarErsetzen(pfad, daten).has_value();
}

} // namespace zarn
