# The layers of src/. Run as
#   cmake -DQUELLEN=<src folder> -P SchichtenPruefen.cmake
# by every build and by ctest; a violation names the file, the include and
# the rule, and fails.
#
# Each folder is a library with an include root of its own, so an include
# of a folder the library does not link does not compile. This check keeps
# what the compiler cannot see:
# - a file includes its own folder or a folder with a lower number, never
#   one beside it (same number) or above it, even where its library links
#   that folder anyway;
# - no include path contains "..": a relative path reaches any folder past
#   the include roots;
# - our own folders are included with quotes, never with angle brackets;
# - only the windows and the update's progress window include Qt;
# - every folder has a number here.
#
#   0 basis                    binary reader, data files, code page, numbers, clock, platform port
#   1 tarif                    directory, rate tables, call price, calendar, money and time texts
#   2 zonen einstellungen protokolle modem   zones and numbers, settings, log formats, modem
#   3 partner archiv           call partners; the tariff archive's check and installation
#   4 uebersicht               the overview of a described call
#   5 auswertung grafik tabellen   built on the overview
#   6 bedienung                the application object and every window's Qt-free model
#   7 programm                 start-up, command line, batch, ranking run, settings file
#   8 update                   download and update run; the progress window (Qt of its own)
#   9 fenster                  the Qt windows

cmake_policy(VERSION 3.25)

set(SCHICHT_basis 0)
set(SCHICHT_tarif 1)
set(SCHICHT_zonen 2)
set(SCHICHT_einstellungen 2)
set(SCHICHT_protokolle 2)
set(SCHICHT_modem 2)
set(SCHICHT_partner 3)
set(SCHICHT_archiv 3)
set(SCHICHT_uebersicht 4)
set(SCHICHT_auswertung 5)
set(SCHICHT_grafik 5)
set(SCHICHT_tabellen 5)
set(SCHICHT_bedienung 6)
set(SCHICHT_programm 7)
set(SCHICHT_update 8)
set(SCHICHT_fenster 9)
set(MIT_QT fenster update)

if(NOT QUELLEN)
    message(FATAL_ERROR "QUELLEN (the src folder) is not set")
endif()

# Every file, not a list of them: a new file is checked without an entry.
file(GLOB_RECURSE dateien RELATIVE ${QUELLEN} ${QUELLEN}/*.h ${QUELLEN}/*.cpp)
set(fehler "")
foreach(datei IN LISTS dateien)
    string(REGEX MATCH "^[^/]+" ordner "${datei}")
    if(ordner STREQUAL datei)
        continue()
    endif()
    if(NOT DEFINED SCHICHT_${ordner})
        string(APPEND fehler "${datei}: folder '${ordner}' belongs to no layer (add it to cmake/SchichtenPruefen.cmake)\n")
        continue()
    endif()
    set(eigene ${SCHICHT_${ordner}})
    file(STRINGS ${QUELLEN}/${datei} zeilen REGEX "^[ \t]*#[ \t]*include")
    foreach(zeile IN LISTS zeilen)
        if(NOT zeile MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
            continue()
        endif()
        set(klammer ${CMAKE_MATCH_1})
        set(pfad ${CMAKE_MATCH_2})
        set(ziel "")
        if(pfad MATCHES "^([^/]+)/")
            set(ziel ${CMAKE_MATCH_1})
        endif()
        if(pfad MATCHES "(^|/)\\.\\.(/|$)")
            string(APPEND fehler "${datei}: relative include path (use \"<folder>/<file>\"): ${zeile}\n")
        elseif(klammer STREQUAL "<" AND DEFINED SCHICHT_${ziel})
            string(APPEND fehler "${datei}: own header in angle brackets (use quotes): ${zeile}\n")
        elseif(klammer STREQUAL "<" AND pfad MATCHES "^Q[A-Za-z]*(/|$)")
            if(NOT ordner IN_LIST MIT_QT)
                string(APPEND fehler "${datei} (${ordner}) includes Qt outside the windows and the update: ${zeile}\n")
            endif()
        elseif(klammer STREQUAL "\"" AND DEFINED SCHICHT_${ziel} AND NOT ziel STREQUAL ordner)
            if(SCHICHT_${ziel} GREATER eigene)
                string(APPEND fehler
                    "${datei} (${ordner}, layer ${eigene}) includes ${ziel}/ upwards (layer ${SCHICHT_${ziel}}): ${zeile}\n")
            elseif(SCHICHT_${ziel} EQUAL eigene)
                string(APPEND fehler
                    "${datei} (${ordner}, layer ${eigene}) includes ${ziel}/ sideways (same layer): ${zeile}\n")
            endif()
        endif()
    endforeach()
endforeach()

if(fehler)
    message(FATAL_ERROR "Includes against the layers:\n${fehler}")
endif()
