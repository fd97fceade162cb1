// zarn-daten's source reader from any text: deep nesting, objects with many
// keys, keys twice, numbers beyond every range. Reading either gives a
// source, which is then built and checked, or a list of faults with their
// places; never a crash, a hang or work beyond linear in the text.

#include "zarn-daten/Quelle.h"

#include "zarn-daten/Pruefung.h"
#include "zarn-daten/Schreiber.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    const auto quelle = zarn::daten::QuelleLesen(text);
    if (!quelle) {
        if (quelle.error().empty()) {
            __builtin_trap(); // a refusal must say why
        }
        return 0;
    }
    (void)zarn::daten::QuellePruefen(*quelle);
    if (const auto gebaut = zarn::daten::DateienSchreiben(*quelle)) {
        (void)zarn::daten::DateienPruefen(gebaut->dateien, &gebaut->ratenherkunft);
    }
    return 0;
}
