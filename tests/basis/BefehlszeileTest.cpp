/*
 * Checks how BefehlTeilen splits a browser command into program and arguments without a shell.
 * Blanks separate words, double quotes keep a path with spaces together, single quotes are kept as
 * plain characters, and a path that names an existing file stays whole.
 */
#include "basis/Befehlszeile.h"

#include "Programmordner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zarn {
namespace {

TEST(BefehlTeilen, ProgrammUndArgumenteOhneShell) {
    struct Fall {
        const char* befehl;
        std::vector<std::string> woerter;
    };
    const Fall faelle[] = {
        {"firefox", {"firefox"}},
        {"firefox --private-window", {"firefox", "--private-window"}},
        {"  chromium   --incognito  --new-window ", {"chromium", "--incognito", "--new-window"}},
        {"\"/opt/Mein Browser/b\" --neu", {"/opt/Mein Browser/b", "--neu"}},
        {"b \"\"", {"b", ""}},
        {"b 'a;rm -rf'", {"b", "'a;rm", "-rf'"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl);
        EXPECT_EQ(BefehlTeilen(f.befehl), f.woerter);
    }
}

TEST(BefehlTeilen, VorhandeneDateiMitLeerzeichenBleibtEinPfad) {
    test::Programmordner ordner("befehl");
    ordner.Schreiben("Mein Browser", std::string("#!/bin/sh\n"));
    const std::string pfad = (ordner.pfad() / "Mein Browser").string();
    // The path has no quotes, yet it names a real file, so the space in it does not split it.
    EXPECT_EQ(BefehlTeilen(pfad), std::vector<std::string>{pfad});
}

} // namespace
} // namespace zarn
