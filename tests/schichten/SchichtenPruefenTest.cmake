# The layer check on small source trees of one file each: every form it
# must refuse, each beside a near form it must let through. Run as
#   cmake -DPRUEFUNG=<cmake/SchichtenPruefen.cmake> -DARBEIT=<scratch folder> -P SchichtenPruefenTest.cmake

cmake_policy(VERSION 3.25)

if(NOT PRUEFUNG OR NOT ARBEIT)
    message(FATAL_ERROR "PRUEFUNG (the check) and ARBEIT (a scratch folder) must be set")
endif()

set(falsch "")
set(nummer 0)

# fall(<file below src> <include line> <"ok" or a word the refusal must contain>)
function(fall datei zeile erwartung)
    math(EXPR nummer "${nummer} + 1")
    set(nummer ${nummer} PARENT_SCOPE)
    set(quellen ${ARBEIT}/fall${nummer})
    file(REMOVE_RECURSE ${quellen})
    file(WRITE ${quellen}/${datei} "// case ${nummer}\n${zeile}\n\nint x = 0;\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DQUELLEN=${quellen} -P ${PRUEFUNG}
                    RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
    set(beschreibung "${datei}: ${zeile}")
    if(erwartung STREQUAL "ok")
        if(NOT ergebnis EQUAL 0)
            string(APPEND falsch "refused, but must pass: ${beschreibung}\n${ausgabe}\n")
        endif()
    elseif(ergebnis EQUAL 0)
        string(APPEND falsch "passed, but must be refused (${erwartung}): ${beschreibung}\n")
    elseif(NOT ausgabe MATCHES "${erwartung}")
        string(APPEND falsch "refused for another reason than '${erwartung}': ${beschreibung}\n${ausgabe}\n")
    endif()
    set(falsch "${falsch}" PARENT_SCOPE)
    file(REMOVE_RECURSE ${quellen})
endfunction()

# Upwards, and downwards or into the own folder.
fall(zonen/Z.cpp     [[#include "bedienung/Anwendung.h"]]   "upwards")
fall(basis/B.h       [[#  include "tarif/Kalender.h"]]      "upwards")
fall(zonen/Z.cpp     [[#include "tarif/Tariftabelle.h"]]    ok)
fall(zonen/Z.cpp     [[#include "zonen/Zonendaten.h"]]      ok)
fall(fenster/F.cpp   [[#include "update/Updatewege.h"]]     ok)
# Sideways: another folder of the same layer, even one that is linked.
fall(grafik/G.cpp    [[#include "tabellen/Html.h"]]         "sideways")
fall(einstellungen/E.h [[#include "zonen/Rufnummer.h"]]     "sideways")
fall(partner/P.cpp   [[#include "zonen/Rufnummer.h"]]       ok)
# Relative paths, whichever folder they reach.
fall(basis/B.cpp     [[#include "../bedienung/Anwendung.h"]] "relative")
fall(tarif/T.cpp     [[#include "../basis/Uhr.h"]]           "relative")
fall(tarif/T.cpp     [[#include "tarif/../basis/Uhr.h"]]     "relative")
fall(tarif/T.cpp     [[#include "basis/Uhr.h"]]              ok)
# Our own folders in angle brackets, even a lower one; other libraries' are fine.
fall(zonen/Z.cpp     [[#include <bedienung/Anwendung.h>]]   "angle brackets")
fall(zonen/Z.cpp     [[#include <tarif/Kalender.h>]]        "angle brackets")
fall(archiv/A.cpp    [[#include <zip.h>]]                   ok)
fall(update/U.cpp    [[#include <curl/curl.h>]]             ok)
fall(basis/B.cpp     [[#include <sys/stat.h>]]              ok)
# Qt, by class or by module path, only in the windows and the update.
fall(tarif/T.cpp     [[#include <QString>]]                 "Qt outside")
fall(zonen/Z.cpp     [[#include <QtCore/QString>]]          "Qt outside")
fall(bedienung/B.h   [[#include <Qt>]]                      "Qt outside")
fall(fenster/F.cpp   [[#include <QtCore/QString>]]          ok)
fall(update/U.h      [[#include <QWidget>]]                 ok)
fall(tarif/T.cpp     [[#include <queue>]]                   ok)
# A folder without a number.
fall(gui/G.cpp       [[#include <vector>]]                  "belongs to no layer")

if(falsch)
    message(FATAL_ERROR "The layer check decided wrongly:\n${falsch}")
endif()
message(STATUS "${nummer} cases decided as expected")
