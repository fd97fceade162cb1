// Whether the desktop has a program for tel: addresses, asked of xdg-mime.
// A stand-in for xdg-mime is the only program on PATH.

#include "Programmordner.h"
#include "fenster/QtPlattform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace zarn {
namespace {

TEST(TelProgramm, XdgMimeNenntEinProgrammFuerTel) {
    const struct {
        const char* name;
        std::optional<std::string> xdgMime; // body of the stand-in; nullopt: not installed
        bool vorhanden;
    } faelle[] = {
        {"kein Programm eingetragen", "exit 0\n", false},
        {"nur ein Browser fuer http", "[ \"$3\" = x-scheme-handler/http ] && echo firefox.desktop\nexit 0\n",
         false},
        {"Softphone eingetragen",
         "[ \"$1 $2 $3\" = 'query default x-scheme-handler/tel' ] && echo softphone.desktop\nexit 0\n", true},
        // Cannot tell: the open action decides.
        {"ohne xdg-mime", std::nullopt, true},
        {"xdg-mime scheitert", "exit 3\n", true},
    };
    test::Programmordner ordner("telprogramm");
    const QByteArray pfad = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(ordner.pfad().string()));
    const auto skript = ordner.pfad() / "xdg-mime";
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::filesystem::remove(skript);
        if (fall.xdgMime) {
            std::ofstream(skript) << "#!/bin/sh\n" << *fall.xdgMime;
            std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
        }
        EXPECT_EQ(TelProgrammVorhanden(), fall.vorhanden);
    }
    qputenv("PATH", pfad);
}

} // namespace
} // namespace zarn
