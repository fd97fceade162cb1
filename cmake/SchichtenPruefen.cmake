# The layers of src/: a file may include only headers of its own layer and
# the layers below it, and only the windows may include Qt. Run as
#   cmake -DQUELLEN=<src folder> -P SchichtenPruefen.cmake
# by every build and by ctest; a violation names the file, the include and
# both layers, and fails.
#
#   0 basis                 binary reader, data files, code page, numbers, clock, platform port
#   1 tarif                 directory, rate tables, call price, calendar, money and time texts
#   2 zonen einstellungen protokolle partner modem   the domain
#   3 uebersicht            the overview of a described call
#   4 auswertung grafik tabellen                 built on the overview
#   5 bedienung             window models and the application object's operations
#   6 programm update       start-up, command line, batch, settings file, main;
#                           the update library and its progress window (Qt of its own)
#   7 fenster               the Qt windows

set(SCHICHT_basis 0)
set(SCHICHT_tarif 1)
set(SCHICHT_zonen 2)
set(SCHICHT_einstellungen 2)
set(SCHICHT_protokolle 2)
set(SCHICHT_partner 2)
set(SCHICHT_modem 2)
set(SCHICHT_uebersicht 3)
set(SCHICHT_auswertung 4)
set(SCHICHT_grafik 4)
set(SCHICHT_tabellen 4)
set(SCHICHT_bedienung 5)
set(SCHICHT_programm 6)
set(SCHICHT_update 6)
set(SCHICHT_fenster 7)

if(NOT QUELLEN)
    message(FATAL_ERROR "QUELLEN (the src folder) is not set")
endif()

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
        if(zeile MATCHES "#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]+)\"")
            set(ziel ${CMAKE_MATCH_2})
            if(DEFINED SCHICHT_${ziel} AND SCHICHT_${ziel} GREATER eigene)
                string(APPEND fehler
                    "${datei} (${ordner}, layer ${eigene}) includes ${ziel}/ (layer ${SCHICHT_${ziel}}): ${zeile}\n")
            endif()
        elseif(zeile MATCHES "#[ \t]*include[ \t]*<Q[A-Za-z]*>" AND NOT ordner STREQUAL "fenster" AND NOT ordner STREQUAL "update")
            string(APPEND fehler "${datei} (${ordner}) includes Qt outside the windows: ${zeile}\n")
        endif()
    endforeach()
endforeach()

if(fehler)
    message(FATAL_ERROR "Includes against the layers:\n${fehler}")
endif()
