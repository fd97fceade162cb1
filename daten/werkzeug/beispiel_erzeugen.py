#!/usr/bin/env python3
"""Generates daten/beispiel.json, Zarn's bundled sample tariffs (as of mid-2003).

Everything here is invented sample data: fictional call-by-call providers
(the only real name is TALKLINE), plausible 2003 prices in euro incl. VAT,
and real German area codes with approximate city locations, from which the
Nah (up to 20 km) and 50km (up to 50 km) zone lists are computed.

    python3 daten/werkzeug/beispiel_erzeugen.py            # write beispiel.json
    python3 daten/werkzeug/beispiel_erzeugen.py --vergleich # exit 1 if it differs

The document is checked before it is written (slot ends, billing intervals,
table numbers, dates, area-code order, zone lists, country groups, code page);
any finding stops the script without writing.

Python 3 standard library only.
"""

import datetime
import json
import math
import sys
from pathlib import Path

ZIEL = Path(__file__).resolve().parent.parent / "beispiel.json"

STAND = "2003-06-02 08:00"

# ---------------------------------------------------------------------------
# Rate tables
#
# A slot is a tuple (bis, minute) or (bis, minute, verbindung) or
# (bis, minute, verbindung, (takt1, takt2)): the slot ends at hour `bis`,
# costs `minute` euro per minute and `verbindung` euro per call.  Slots
# without their own billing take the tariff's `takt`.
#
# A day is either a list of slots or the name of a shared table in RATEN.
# A zone or foreign group is (werktag, wochenende); both() uses one day for both.
# ---------------------------------------------------------------------------


def both(day):
    return (day, day)


# Shared tables: name -> (takt, slots).  Every name is used by several providers.
RATEN = {
    "mobil-d1-d2-60-1":   ((60, 1), [(24, 0.189)]),
    "mobil-eplus-o2-60-1": ((60, 1), [(24, 0.219)]),
    "mobil-alle-60":      ((60, 60), [(24, 0.239)]),
    "ausland-eu-60-1":    ((60, 1), [(24, 0.049)]),
    "ausland-eu-abend-60-1": ((60, 1), [(8, 0.039), (18, 0.059), (24, 0.049)]),
    "ausland-welt-60-1":  ((60, 1), [(24, 0.289)]),
}

# Country regions used to group countries in the providers' foreign blocks.
NACHBARN = ["Österreich", "Schweiz", "Frankreich", "Niederlande", "Belgien",
            "Luxemburg", "Dänemark"]
WESTEUROPA = ["Italien", "Spanien", "Großbritannien", "Schweden"]
NORDAMERIKA = ["USA", "Kanada"]
OSTEUROPA = ["Polen", "Tschechien", "Kroatien", "Russland"]
SUEDOST = ["Griechenland", "Türkei", "Zypern"]
UEBERSEE = ["Japan", "Australien", "Thailand", "Brasilien"]

# Countries in list order: name, dialling codes without "00" (first = shown).
LAENDER = [
    ("Australien", ["61"]),
    ("Belgien", ["32"]),
    ("Brasilien", ["55"]),
    ("Dänemark", ["45"]),
    ("Frankreich", ["33"]),
    ("Griechenland", ["30"]),
    ("Großbritannien", ["44"]),
    ("Italien", ["39"]),
    ("Japan", ["81"]),
    ("Kanada", ["1"]),          # shares "1" with the USA
    ("Kroatien", ["385"]),
    ("Luxemburg", ["352"]),
    ("Niederlande", ["31"]),
    ("Österreich", ["43"]),
    ("Polen", ["48"]),
    ("Russland", ["7"]),
    ("Schweden", ["46"]),
    ("Schweiz", ["41"]),
    ("Spanien", ["34"]),
    ("Thailand", ["66"]),
    ("Tschechien", ["420"]),
    ("Türkei", ["90"]),
    ("USA", ["1"]),
    ("Zypern", ["357", "90392"]),  # the north via the Turkish network
]

# ---------------------------------------------------------------------------
# Providers, in file order.  Each tariff: name, kennzahl, merkmale
# (1 without registration, 2 with registration, 4 fallback), optional
# mindestumsatz (DM), validity, ortsnetze, contacts, default takt, the domestic
# zones and the foreign groups [(countries, (werktag, wochenende)), ...].
# ---------------------------------------------------------------------------

ANBIETER = [
    {
        "name": "Sparruf",
        "web": "sparruf", "hotline": "030 23125-101",
        "tarife": [{
            "name": "Sparruf", "kennzahl": "01012", "merkmale": 1, "takt": (60, 1),
            "inland": {
                "Nah": ([(9, 0.015), (18, 0.029), (24, 0.015)], [(24, 0.015)]),
                "50km": ([(7, 0.015), (9, 0.029), (18, 0.039), (21, 0.025), (24, 0.015)],
                         [(24, 0.017)]),
                "Fern": ([(7, 0.015), (9, 0.029), (18, 0.039), (21, 0.025), (24, 0.015)],
                         [(24, 0.017)]),
                "Ort": ([(9, 0.019), (18, 0.025), (24, 0.012)], [(24, 0.012)]),
                "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, ([(24, 0.049)], [(24, 0.039)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.129)])),
                (UEBERSEE, both("ausland-welt-60-1")),
            ],
        }],
    },
    {
        "name": "Rufwerk",
        "web": "rufwerk", "hotline": "040 66969-102",
        "tarife": [{
            "name": "Rufwerk Sekunde", "kennzahl": "01014", "merkmale": 1, "takt": (1, 1),
            "inland": {
                "Nah": ([(9, 0.019), (18, 0.049), (24, 0.024)], [(24, 0.019)]),
                "50km": ([(9, 0.019), (18, 0.049), (24, 0.024)], [(24, 0.019)]),
                "Fern": ([(9, 0.019), (18, 0.049), (24, 0.024)], [(24, 0.019)]),
                "Ort": ([(18, 0.024), (24, 0.014)], [(24, 0.014)]),
                "D1": both([(24, 0.199)]), "D2": both([(24, 0.199)]),
                "E+": both([(24, 0.229)]), "o2": both([(24, 0.229)]),
            },
            "ausland": [
                (NACHBARN, both([(24, 0.059)])),
                (WESTEUROPA + NORDAMERIKA, both([(24, 0.069)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.149)])),
                (["Japan", "Australien", "Thailand"], both([(24, 0.349)])),
            ],
        }],
    },
    {
        "name": "Klingeltel",
        "web": "klingeltel", "hotline": "069 90009-103",
        "tarife": [{
            # low rate per minute plus a fee per call
            "name": "Klingeltel", "kennzahl": "01015", "merkmale": 1, "takt": (60, 60),
            "inland": {
                "Nah": ([(18, 0.012, 0.06), (24, 0.009, 0.06)], [(24, 0.009, 0.06)]),
                "50km": ([(18, 0.012, 0.06), (24, 0.009, 0.06)], [(24, 0.009, 0.06)]),
                "Fern": ([(18, 0.012, 0.06), (24, 0.009, 0.06)], [(24, 0.009, 0.06)]),
                "Ort": ([(18, 0.01, 0.06), (24, 0.008, 0.06)], [(24, 0.008, 0.06)]),
                "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                "E+": both("mobil-alle-60"), "o2": both("mobil-alle-60"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.045, 0.06)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.139, 0.06)])),
            ],
        }],
    },
    {
        "name": "Wählscheibe",
        "web": "waehlscheibe", "hotline": "089 99998-104", "anmeldung": True,
        "tarife": [{
            "name": "Wählscheibe Kunde", "kennzahl": "01017", "merkmale": 2, "takt": (60, 1),
            "inland": {
                "Nah": ([(8, 0.012), (18, 0.029), (24, 0.017)], [(24, 0.012)]),
                "50km": ([(8, 0.012), (18, 0.029), (24, 0.017)], [(24, 0.012)]),
                "Fern": ([(8, 0.012), (18, 0.029), (24, 0.017)], [(24, 0.012)]),
                "Ort": ([(18, 0.017), (24, 0.01)], [(24, 0.01)]),
                "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.039)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.109)])),
                (UEBERSEE, both([(24, 0.249)])),
            ],
        }],
    },
    {
        "name": "Fernsprech-Kontor",
        "web": "fernsprech-kontor", "hotline": "030 23125-105",
        "tarife": [{
            "name": "Kontor Tagtakt", "kennzahl": "01022", "merkmale": 1, "takt": (60, 60),
            "inland": {
                "Nah": ([(8, 0.015), (18, 0.035), (24, 0.015)], [(24, 0.015)]),
                "50km": ([(6, 0.012), (8, 0.025), (12, 0.048), (14, 0.039), (18, 0.048),
                          (21, 0.029), (24, 0.015)],
                         [(8, 0.012), (20, 0.025), (24, 0.015)]),
                "Fern": ([(6, 0.012), (8, 0.025), (12, 0.048), (14, 0.039), (18, 0.048),
                          (21, 0.029), (24, 0.015)],
                         [(8, 0.012), (20, 0.025), (24, 0.015)]),
                "Ort": ([(8, 0.01), (18, 0.024), (24, 0.01)], [(24, 0.01)]),
                "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                "E+": both("mobil-alle-60"), "o2": both("mobil-alle-60"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.059)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.159)])),
                (UEBERSEE, both([(24, 0.39)])),
            ],
        }],
    },
    {
        "name": "Leitungsblitz",
        "web": "leitungsblitz", "hotline": "040 66969-106",
        "tarife": [{
            "name": "Blitztakt", "kennzahl": "01025", "merkmale": 1, "takt": (10, 10),
            "inland": {
                # no local calls
                "Nah": ([(9, 0.019), (19, 0.044), (24, 0.019)], [(24, 0.019)]),
                "50km": ([(9, 0.019), (19, 0.044), (24, 0.019)], [(24, 0.019)]),
                "Fern": ([(9, 0.019), (19, 0.044), (24, 0.019)], [(24, 0.019)]),
                "D1": both([(24, 0.209)]), "D2": both([(24, 0.209)]),
                "E+": both([(24, 0.239)]), "o2": both([(24, 0.239)]),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA, both([(24, 0.069)])),
                (NORDAMERIKA, both([(24, 0.049)])),
                (["Polen", "Tschechien"], both([(24, 0.119)])),
            ],
        }],
    },
    {
        "name": "Groschenfon",
        "web": "groschenfon", "hotline": "069 90009-107",
        "tarife": [{
            "name": "Groschenfon", "kennzahl": "01026", "merkmale": 1, "takt": (30, 30),
            "inland": {
                # no E-Plus and o2
                "Nah": ([(18, 0.029), (24, 0.015)], [(24, 0.015)]),
                "50km": ([(18, 0.035), (24, 0.019)], [(24, 0.019)]),
                "Fern": ([(18, 0.035), (24, 0.019)], [(24, 0.019)]),
                "Ort": ([(18, 0.02), (24, 0.012)], [(24, 0.012)]),
                "D1": both([(24, 0.199)]), "D2": both([(24, 0.199)]),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA, both([(24, 0.059)])),
                (NORDAMERIKA, both([(24, 0.049)])),
            ],
        }],
    },
    {
        "name": "Tarifuchs",
        "web": "tarifuchs", "hotline": "089 99998-108",
        "tarife": [
            {
                # price cut on 1 July 2003: the old tariff ends, the new one begins
                "name": "Tarifuchs Classic", "kennzahl": "01028", "merkmale": 1,
                "gueltig_bis": "2003-06-30", "takt": (60, 1),
                "inland": {
                    "Nah": ([(8, 0.015), (18, 0.045), (24, 0.025)], [(24, 0.019)]),
                    "50km": ([(8, 0.015), (18, 0.045), (24, 0.025)], [(24, 0.019)]),
                    "Fern": ([(8, 0.015), (18, 0.045), (24, 0.025)], [(24, 0.019)]),
                    "Ort": ([(18, 0.025), (24, 0.015)], [(24, 0.015)]),
                    "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                    "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
                },
                "ausland": [
                    (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.055)])),
                    (OSTEUROPA + SUEDOST, both([(24, 0.139)])),
                    (UEBERSEE, both([(24, 0.299)])),
                ],
            },
            {
                "name": "Tarifuchs 2003", "kennzahl": "01028", "merkmale": 1,
                "gueltig_ab": "2003-07-01", "takt": (60, 1),
                "inland": {
                    "Nah": ([(8, 0.012), (18, 0.035), (24, 0.019)], [(24, 0.015)]),
                    "50km": ([(8, 0.012), (18, 0.035), (24, 0.019)], [(24, 0.015)]),
                    "Fern": ([(8, 0.012), (18, 0.035), (24, 0.019)], [(24, 0.015)]),
                    "Ort": ([(18, 0.019), (24, 0.012)], [(24, 0.012)]),
                    "D1": both([(24, 0.169)]), "D2": both([(24, 0.169)]),
                    "E+": both([(24, 0.199)]), "o2": both([(24, 0.199)]),
                },
                "ausland": [
                    (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.045)])),
                    (OSTEUROPA + SUEDOST, both([(24, 0.119)])),
                    (UEBERSEE, both([(24, 0.279)])),
                ],
            },
        ],
    },
    {
        "name": "Ruhrwelle",
        "web": "ruhrwelle", "hotline": "030 23125-109",
        "tarife": [{
            # regional carrier: only in Essen, Mülheim/Oberhausen and Gelsenkirchen,
            # since local call-by-call began
            "name": "Ruhrwelle Revier", "kennzahl": "01033", "merkmale": 1,
            "gueltig_ab": "2003-04-25", "ortsnetze": "0201;0208;0209", "takt": (60, 1),
            "inland": {
                # no E-Plus and o2, nothing abroad
                "Nah": ([(8, 0.012), (18, 0.019), (24, 0.012)], [(24, 0.012)]),
                "50km": ([(8, 0.015), (18, 0.029), (24, 0.015)], [(24, 0.015)]),
                "Fern": ([(8, 0.019), (18, 0.049), (24, 0.025)], [(24, 0.019)]),
                "Ort": ([(8, 0.01), (18, 0.015), (24, 0.01)], [(24, 0.01)]),
                "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
            },
            "ausland": [],
        }],
    },
    {
        "name": "Quasselstrippe",
        "web": "quasselstrippe", "hotline": "040 66969-110", "anmeldung": True,
        "tarife": [
            {
                # two tariffs at once: the registered one and the open one
                "name": "Quasselstrippe Plus", "kennzahl": "01035", "merkmale": 2,
                "takt": (60, 1),
                "inland": {
                    "Nah": ([(9, 0.014), (18, 0.032), (24, 0.016)], [(24, 0.014)]),
                    "50km": ([(9, 0.014), (18, 0.032), (24, 0.016)], [(24, 0.014)]),
                    "Fern": ([(9, 0.014), (18, 0.032), (24, 0.016)], [(24, 0.014)]),
                    "Ort": ([(18, 0.018), (24, 0.01)], [(24, 0.01)]),
                    "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                    "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
                },
                "ausland": [
                    (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.039)])),
                    (OSTEUROPA + SUEDOST, both([(24, 0.119)])),
                    (UEBERSEE, both([(24, 0.259)])),
                ],
            },
            {
                "name": "Quasselstrippe", "kennzahl": "01035", "merkmale": 1,
                "takt": (60, 60),
                "inland": {
                    "Nah": ([(9, 0.019), (18, 0.042), (24, 0.022)], [(24, 0.019)]),
                    "50km": ([(9, 0.019), (18, 0.042), (24, 0.022)], [(24, 0.019)]),
                    "Fern": ([(9, 0.019), (18, 0.042), (24, 0.022)], [(24, 0.019)]),
                    "Ort": ([(18, 0.022), (24, 0.014)], [(24, 0.014)]),
                    "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                    "E+": both("mobil-alle-60"), "o2": both("mobil-alle-60"),
                },
                "ausland": [
                    (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.049)])),
                    (OSTEUROPA + SUEDOST, both([(24, 0.139)])),
                    (UEBERSEE, both([(24, 0.299)])),
                ],
            },
        ],
    },
    {
        "name": "Nordlicht Telefon",
        "web": "nordlicht-telefon", "hotline": "040 66969-111", "anmeldung": True,
        "tarife": [{
            "name": "Nordlicht Vielsprecher", "kennzahl": "01038", "merkmale": 2,
            "mindestumsatz": 10.0, "takt": (60, 1),
            "inland": {
                "Nah": ([(7, 0.01), (18, 0.025), (24, 0.014)], [(24, 0.01)]),
                "50km": ([(7, 0.01), (18, 0.025), (24, 0.014)], [(24, 0.01)]),
                "Fern": ([(7, 0.01), (18, 0.025), (24, 0.014)], [(24, 0.01)]),
                "Ort": ([(18, 0.015), (24, 0.009)], [(24, 0.009)]),
                "D1": both([(24, 0.159)]), "D2": both([(24, 0.159)]),
                "E+": both([(24, 0.189)]), "o2": both([(24, 0.189)]),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA, both([(24, 0.035)])),
                (NORDAMERIKA, both([(24, 0.029)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.099)])),
                (UEBERSEE, both([(24, 0.199)])),
            ],
        }],
    },
    {
        "name": "Alpenruf",
        "web": "alpenruf", "hotline": "089 99998-112", "anmeldung": True,
        "tarife": [{
            # from 21 o'clock every call costs 0.99 whatever its length
            "name": "Alpenruf Abendpauschale", "kennzahl": "01040", "merkmale": 2,
            "takt": (60, 60),
            "inland": {
                "Nah": ([(9, 0.015), (18, 0.045), (21, 0.029), (24, 0.0, 0.99)],
                        [(12, 0.019), (21, 0.017), (24, 0.0, 0.99)]),
                "50km": ([(9, 0.015), (18, 0.045), (21, 0.029), (24, 0.0, 0.99)],
                         [(12, 0.019), (21, 0.017), (24, 0.0, 0.99)]),
                "Fern": ([(9, 0.015), (18, 0.045), (21, 0.029), (24, 0.0, 0.99)],
                         [(12, 0.019), (21, 0.017), (24, 0.0, 0.99)]),
                "Ort": ([(18, 0.02), (24, 0.012)], [(24, 0.012)]),
                "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                "E+": both("mobil-alle-60"), "o2": both("mobil-alle-60"),
            },
            "ausland": [
                (["Österreich", "Schweiz", "Italien"], both([(24, 0.039)])),
                (["Frankreich", "Niederlande", "Belgien", "Luxemburg", "Dänemark",
                  "Spanien", "Großbritannien", "Schweden"] + NORDAMERIKA,
                 both([(24, 0.069)])),
            ],
        }],
    },
    {
        "name": "Minutenmann",
        "web": "minutenmann", "hotline": "030 23125-113",
        "tarife": [{
            "name": "Minutenmann", "kennzahl": "01041", "merkmale": 1, "takt": (60, 60),
            "inland": {
                # no local calls, no o2
                "Nah": ([(8, 0.015), (18, 0.039), (24, 0.019)], [(24, 0.015)]),
                "50km": ([(8, 0.015), (18, 0.039), (24, 0.019)], [(24, 0.015)]),
                "Fern": ([(8, 0.015), (18, 0.039), (24, 0.019)], [(24, 0.015)]),
                "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                "E+": both("mobil-alle-60"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.059)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.149)])),
            ],
        }],
    },
    {
        "name": "Kupferdraht",
        "web": "kupferdraht", "hotline": "069 90009-114",
        "tarife": [{
            "name": "Kupferdraht Zeittakt", "kennzahl": "01043", "merkmale": 1,
            "takt": (60, 1),
            "inland": {
                "Nah": ([(9, 0.019), (17, 0.029), (24, 0.015)], [(24, 0.015)]),
                "50km": ([(5, 0.012), (7, 0.019), (9, 0.035), (17, 0.045), (19, 0.035),
                          (24, 0.019)], [(24, 0.019)]),
                "Fern": ([(5, 0.012), (7, 0.019), (9, 0.035), (17, 0.045), (19, 0.035),
                          (24, 0.019)], [(24, 0.019)]),
                "Ort": ([(18, 0.021), (24, 0.012)], [(24, 0.012)]),
                "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both("ausland-eu-60-1")),
                (OSTEUROPA + SUEDOST, both([(24, 0.129)])),
                (UEBERSEE, both("ausland-welt-60-1")),
            ],
        }],
    },
    {
        "name": "Sprechstunde",
        "web": "sprechstunde", "hotline": "089 99998-115", "anmeldung": True,
        "tarife": [
            {
                # summer offer for registered customers ...
                "name": "Sprechstunde Sommer", "kennzahl": "01045", "merkmale": 2,
                "gueltig_ab": "2003-04-01", "gueltig_bis": "2003-09-30", "takt": (60, 1),
                "inland": {
                    "Nah": ([(18, 0.029), (24, 0.014)], [(24, 0.012)]),
                    "50km": ([(18, 0.029), (24, 0.014)], [(24, 0.012)]),
                    "Fern": ([(18, 0.029), (24, 0.014)], [(24, 0.012)]),
                    "Ort": ([(18, 0.015), (24, 0.01)], [(24, 0.01)]),
                    "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                    "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
                },
                "ausland": [
                    (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.045)])),
                    (OSTEUROPA + SUEDOST, both([(24, 0.129)])),
                ],
            },
            {
                # ... and the fallback whenever no other tariff applies
                "name": "Sprechstunde Standard", "kennzahl": "01045", "merkmale": 4,
                "takt": (60, 60),
                "inland": {
                    "Nah": ([(8, 0.019), (18, 0.049), (24, 0.025)], [(24, 0.022)]),
                    "50km": ([(8, 0.019), (18, 0.049), (24, 0.025)], [(24, 0.022)]),
                    "Fern": ([(8, 0.019), (18, 0.049), (24, 0.025)], [(24, 0.022)]),
                    "Ort": ([(18, 0.025), (24, 0.015)], [(24, 0.015)]),
                    "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                    "E+": both("mobil-alle-60"), "o2": both("mobil-alle-60"),
                },
                "ausland": [
                    (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.059)])),
                    (OSTEUROPA + SUEDOST, both([(24, 0.159)])),
                ],
            },
        ],
    },
    {
        "name": "Brückentel",
        "web": "brueckentel", "hotline": "030 23125-116",
        "tarife": [{
            # strong abroad, six foreign groups
            "name": "Brückentel Welt", "kennzahl": "01047", "merkmale": 1, "takt": (1, 1),
            "inland": {
                "Nah": ([(8, 0.019), (18, 0.049), (24, 0.029)], [(24, 0.024)]),
                "50km": ([(8, 0.019), (18, 0.049), (24, 0.029)], [(24, 0.024)]),
                "Fern": ([(8, 0.019), (18, 0.049), (24, 0.029)], [(24, 0.024)]),
                "Ort": ([(24, 0.025)], [(24, 0.019)]),
                "D1": both([(24, 0.219)]), "D2": both([(24, 0.219)]),
                "E+": both([(24, 0.249)]), "o2": both([(24, 0.249)]),
            },
            "ausland": [
                (NACHBARN, both([(24, 0.029)])),
                (WESTEUROPA, both([(24, 0.035)])),
                (NORDAMERIKA, both([(24, 0.025)])),
                (OSTEUROPA, both([(24, 0.079)])),
                (SUEDOST, both([(24, 0.099)])),
                (UEBERSEE, ([(8, 0.129), (18, 0.149), (24, 0.139)], [(24, 0.129)])),
            ],
        }],
    },
    {
        "name": "TALKLINE",
        "web": "talkline-beispiel", "hotline": "040 66969-117",
        "tarife": [{
            "name": "Talkline Call by Call", "kennzahl": "01050", "merkmale": 1,
            "takt": (60, 60),
            "inland": {
                "Nah": ([(8, 0.019), (18, 0.049), (24, 0.029)], [(8, 0.015), (24, 0.025)]),
                "50km": ([(8, 0.019), (18, 0.049), (24, 0.029)], [(8, 0.015), (24, 0.025)]),
                "Fern": ([(8, 0.019), (18, 0.049), (24, 0.029)], [(8, 0.015), (24, 0.025)]),
                "Ort": ([(18, 0.025), (24, 0.015)], [(24, 0.015)]),
                "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                "E+": both("mobil-alle-60"), "o2": both("mobil-alle-60"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.059)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.149)])),
                (UEBERSEE, both([(24, 0.349)])),
            ],
        }],
    },
    {
        "name": "Pfennigruf",
        "web": "pfennigruf", "hotline": "069 90009-118", "anmeldung": True,
        "tarife": [{
            "name": "Pfennigruf Profi", "kennzahl": "01052", "merkmale": 2,
            "mindestumsatz": 15.0, "takt": (60, 1),
            "inland": {
                "Nah": ([(8, 0.01), (18, 0.022), (24, 0.012)], [(24, 0.01)]),
                "50km": ([(8, 0.01), (18, 0.022), (24, 0.012)], [(24, 0.01)]),
                "Fern": ([(8, 0.01), (18, 0.022), (24, 0.012)], [(24, 0.01)]),
                "Ort": ([(18, 0.014), (24, 0.009)], [(24, 0.009)]),
                "D1": both([(24, 0.149)]), "D2": both([(24, 0.149)]),
                "E+": both([(24, 0.179)]), "o2": both([(24, 0.179)]),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.029)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.089)])),
                (UEBERSEE, both([(24, 0.199)])),
            ],
        }],
    },
    {
        "name": "Elbwelle",
        "web": "elbwelle", "hotline": "040 66969-119",
        "tarife": [{
            # connection fee during the working day only
            "name": "Elbwelle", "kennzahl": "01055", "merkmale": 1, "takt": (60, 1),
            "inland": {
                "Nah": ([(9, 0.015), (18, 0.029, 0.02), (24, 0.015)], [(24, 0.015)]),
                "50km": ([(9, 0.015), (18, 0.029, 0.02), (24, 0.015)], [(24, 0.015)]),
                "Fern": ([(9, 0.015), (18, 0.029, 0.02), (24, 0.015)], [(24, 0.015)]),
                "Ort": ([(18, 0.014, 0.02), (24, 0.01)], [(24, 0.01)]),
                "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both("ausland-eu-abend-60-1")),
                (OSTEUROPA, both([(24, 0.099)])),
            ],
        }],
    },
    {
        "name": "Funkenflug",
        "web": "funkenflug", "hotline": "030 23125-120",
        "tarife": [{
            # cheap into the mobile networks, no local calls
            "name": "Funkenflug Mobil", "kennzahl": "01057", "merkmale": 1, "takt": (1, 1),
            "inland": {
                "Nah": ([(18, 0.049), (24, 0.029)], [(24, 0.029)]),
                "50km": ([(18, 0.049), (24, 0.029)], [(24, 0.029)]),
                "Fern": ([(18, 0.049), (24, 0.029)], [(24, 0.029)]),
                "D1": ([(18, 0.149), (24, 0.129)], [(24, 0.129)]),
                "D2": ([(18, 0.149), (24, 0.129)], [(24, 0.129)]),
                "E+": ([(18, 0.159), (24, 0.139)], [(24, 0.139)]),
                "o2": ([(18, 0.159), (24, 0.139)], [(24, 0.139)]),
            },
            "ausland": [
                (NACHBARN + NORDAMERIKA, both([(24, 0.069)])),
            ],
        }],
    },
    {
        "name": "Drahtesel",
        "web": "drahtesel", "hotline": "089 99998-121",
        "tarife": [{
            # nothing abroad
            "name": "Drahtesel", "kennzahl": "01062", "merkmale": 1, "takt": (60, 60),
            "inland": {
                "Nah": ([(18, 0.039), (24, 0.019)], [(24, 0.019)]),
                "50km": ([(18, 0.039), (24, 0.019)], [(24, 0.019)]),
                "Fern": ([(18, 0.039), (24, 0.019)], [(24, 0.019)]),
                "Ort": ([(24, 0.019)], [(24, 0.015)]),
                "D1": both("mobil-alle-60"), "D2": both("mobil-alle-60"),
                "E+": both("mobil-alle-60"), "o2": both("mobil-alle-60"),
            },
            "ausland": [],
        }],
    },
    {
        "name": "Taler-Tel",
        "web": "taler-tel", "hotline": "069 90009-122",
        "tarife": [{
            "name": "Taler-Tel", "kennzahl": "010012", "merkmale": 1, "takt": (60, 1),
            "inland": {
                "Nah": ([(7, 0.013), (9, 0.025), (18, 0.036), (20, 0.025), (24, 0.013)],
                        [(24, 0.014)]),
                "50km": ([(7, 0.013), (9, 0.025), (18, 0.036), (20, 0.025), (24, 0.013)],
                         [(24, 0.014)]),
                "Fern": ([(7, 0.013), (9, 0.025), (18, 0.036), (20, 0.025), (24, 0.013)],
                         [(24, 0.014)]),
                "Ort": ([(18, 0.019), (24, 0.011)], [(24, 0.011)]),
                "D1": both("mobil-d1-d2-60-1"), "D2": both("mobil-d1-d2-60-1"),
                "E+": both("mobil-eplus-o2-60-1"), "o2": both("mobil-eplus-o2-60-1"),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.042)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.119)])),
                (UEBERSEE, both([(24, 0.269)])),
            ],
        }],
    },
    {
        "name": "Hörmuschel",
        "web": "hoermuschel", "hotline": "030 23125-123", "anmeldung": True,
        "tarife": [{
            "name": "Hörmuschel Sekundengenau", "kennzahl": "01066", "merkmale": 2,
            "takt": (1, 1),
            "inland": {
                "Nah": ([(8, 0.012), (18, 0.031), (24, 0.016)], [(24, 0.013)]),
                "50km": ([(8, 0.012), (18, 0.031), (24, 0.016)], [(24, 0.013)]),
                "Fern": ([(8, 0.012), (18, 0.031), (24, 0.016)], [(24, 0.013)]),
                "Ort": ([(18, 0.016), (24, 0.01)], [(24, 0.01)]),
                "D1": both([(24, 0.179)]), "D2": both([(24, 0.179)]),
                "E+": both([(24, 0.209)]), "o2": both([(24, 0.209)]),
            },
            "ausland": [
                (NACHBARN, both([(24, 0.039)])),
                (WESTEUROPA + NORDAMERIKA, both([(24, 0.049)])),
                (OSTEUROPA + SUEDOST, both([(24, 0.119)])),
                (UEBERSEE, both([(24, 0.259)])),
            ],
        }],
    },
    {
        "name": "Bequemruf 0190",
        "web": "bequemruf", "hotline": "089 99998-124",
        "tarife": [{
            # premium-rate dial-in: one price for every domestic destination
            "name": "Bequemruf", "kennzahl": "01908810", "merkmale": 1, "takt": (60, 60),
            "inland": {
                "Nah": both([(24, 0.062)]), "50km": both([(24, 0.062)]),
                "Fern": both([(24, 0.062)]), "Ort": both([(24, 0.062)]),
                "D1": both([(24, 0.186)]), "D2": both([(24, 0.186)]),
                "E+": both([(24, 0.186)]), "o2": both([(24, 0.186)]),
            },
            "ausland": [
                (NACHBARN + WESTEUROPA + NORDAMERIKA, both([(24, 0.062)])),
                (OSTEUROPA + SUEDOST + UEBERSEE, both([(24, 0.186)])),
            ],
        }],
    },
]

# ---------------------------------------------------------------------------
# Area codes: code, place (for the reader only), latitude, longitude.
# Mülheim an der Ruhr and Oberhausen share 0208.  Mannheim and Ludwigshafen
# share 0621; the program looks a number 0621-9x... up as 6216 (95, 96, 99)
# or 6211 and any other 0621 number by its digits, so 06216 and 06211 stand
# before the catch-all 0621.  Solingen's numbers beginning with 9 belong to
# Haan, so 02129 stands before 0212.
# ---------------------------------------------------------------------------

ORTE = [
    # Ruhr area and surroundings
    ("0201", "Essen", 51.4556, 7.0116),
    ("0202", "Wuppertal", 51.2562, 7.1508),
    ("0203", "Duisburg", 51.4344, 6.7623),
    ("0208", "Mülheim an der Ruhr, Oberhausen", 51.4460, 6.8650),
    ("0209", "Gelsenkirchen", 51.5177, 7.0857),
    ("02041", "Bottrop", 51.5247, 6.9228),
    ("02043", "Gladbeck", 51.5727, 6.9856),
    ("02045", "Bottrop-Kirchhellen", 51.6047, 6.9206),
    ("02051", "Velbert", 51.3396, 7.0433),
    ("02054", "Essen-Kettwig", 51.3622, 6.9447),
    ("02056", "Heiligenhaus", 51.3264, 6.9711),
    ("02064", "Dinslaken", 51.5667, 6.7333),
    ("0231", "Dortmund", 51.5136, 7.4653),
    ("02302", "Witten", 51.4432, 7.3528),
    ("02303", "Unna", 51.5347, 7.6889),
    ("02304", "Schwerte", 51.4436, 7.5653),
    ("02305", "Castrop-Rauxel", 51.5500, 7.3167),
    ("02306", "Lünen", 51.6167, 7.5286),
    ("02323", "Herne", 51.5386, 7.2257),
    ("02324", "Hattingen", 51.3990, 7.1857),
    ("02325", "Herne-Wanne", 51.5306, 7.1658),
    ("02331", "Hagen", 51.3671, 7.4633),
    ("02332", "Gevelsberg", 51.3181, 7.3386),
    ("02336", "Schwelm", 51.2904, 7.2936),
    ("0234", "Bochum", 51.4818, 7.2162),
    ("02361", "Recklinghausen", 51.6141, 7.1979),
    ("02362", "Dorsten", 51.6604, 6.9649),
    ("02363", "Datteln", 51.6539, 7.3417),
    ("02364", "Haltern am See", 51.7433, 7.1817),
    ("02365", "Marl", 51.6563, 7.0900),
    ("02366", "Herten", 51.5956, 7.1400),
    ("02371", "Iserlohn", 51.3759, 7.7000),
    ("02381", "Hamm", 51.6739, 7.8150),
    ("0251", "Münster", 51.9607, 7.6261),
    ("0281", "Wesel", 51.6583, 6.6178),
    ("02841", "Moers", 51.4516, 6.6408),
    # Rhine and Bergisches Land
    ("0211", "Düsseldorf", 51.2277, 6.7735),
    ("02102", "Ratingen", 51.2973, 6.8494),
    ("02103", "Hilden", 51.1681, 6.9394),
    ("02104", "Mettmann", 51.2504, 6.9750),
    ("02129", "Haan", 51.1931, 7.0131),
    ("0212", "Solingen", 51.1652, 7.0671),
    ("02131", "Neuss", 51.2042, 6.6879),
    ("0214", "Leverkusen", 51.0459, 7.0192),
    ("02151", "Krefeld", 51.3388, 6.5853),
    ("02161", "Mönchengladbach", 51.1805, 6.4428),
    ("02173", "Langenfeld", 51.1094, 6.9497),
    ("02191", "Remscheid", 51.1787, 7.1897),
    ("0221", "Köln", 50.9375, 6.9603),
    ("02202", "Bergisch Gladbach", 50.9918, 7.1364),
    ("0228", "Bonn", 50.7374, 7.0982),
    ("0241", "Aachen", 50.7753, 6.0839),
    # Berlin
    ("030", "Berlin", 52.5200, 13.4050),
    ("03301", "Oranienburg", 52.7543, 13.2369),
    ("0331", "Potsdam", 52.3906, 13.0645),
    ("03338", "Bernau bei Berlin", 52.6796, 13.5870),
    ("03375", "Königs Wusterhausen", 52.2966, 13.6266),
    # Saxony and Saxony-Anhalt
    ("0341", "Leipzig", 51.3397, 12.3731),
    ("0345", "Halle (Saale)", 51.4969, 11.9688),
    ("03501", "Pirna", 50.9620, 13.9400),
    ("0351", "Dresden", 51.0504, 13.7373),
    ("03521", "Meißen", 51.1636, 13.4775),
    ("0371", "Chemnitz", 50.8278, 12.9214),
    # Hamburg and the north
    ("040", "Hamburg", 53.5511, 9.9937),
    ("04101", "Pinneberg", 53.6600, 9.7950),
    ("04102", "Ahrensburg", 53.6747, 10.2411),
    ("04131", "Lüneburg", 53.2464, 10.4115),
    ("04161", "Buxtehude", 53.4769, 9.7011),
    ("0421", "Bremen", 53.0793, 8.8017),
    ("04221", "Delmenhorst", 53.0506, 8.6317),
    ("0431", "Kiel", 54.3233, 10.1228),
    ("0441", "Oldenburg", 53.1435, 8.2146),
    ("0451", "Lübeck", 53.8655, 10.6866),
    ("0471", "Bremerhaven", 53.5396, 8.5809),
    # Lower Saxony and Westphalia
    ("0511", "Hannover", 52.3759, 9.7320),
    ("05121", "Hildesheim", 52.1548, 9.9580),
    ("05141", "Celle", 52.6226, 10.0805),
    ("0521", "Bielefeld", 52.0302, 8.5325),
    ("0531", "Braunschweig", 52.2689, 10.5268),
    ("0541", "Osnabrück", 52.2799, 8.0472),
    # Rhine-Main and Rhine-Neckar
    ("0611", "Wiesbaden", 50.0782, 8.2398),
    ("06131", "Mainz", 49.9929, 8.2473),
    ("06151", "Darmstadt", 49.8728, 8.6512),
    ("06172", "Bad Homburg vor der Höhe", 50.2268, 8.6182),
    ("06181", "Hanau", 50.1264, 8.9283),
    ("06201", "Weinheim", 49.5500, 8.6667),
    ("06211", "Ludwigshafen am Rhein", 49.4774, 8.4452),
    ("06216", "Mannheim", 49.4875, 8.4660),
    ("0621", "Mannheim, Ludwigshafen", 49.4825, 8.4556),
    ("06221", "Heidelberg", 49.3988, 8.6724),
    ("06232", "Speyer", 49.3173, 8.4412),
    ("06241", "Worms", 49.6341, 8.3507),
    ("069", "Frankfurt am Main", 50.1109, 8.6821),
    # Baden-Württemberg
    ("07031", "Böblingen, Sindelfingen", 48.6833, 9.0167),
    ("07071", "Tübingen", 48.5216, 9.0576),
    ("0711", "Stuttgart", 48.7758, 9.1829),
    ("07121", "Reutlingen", 48.4914, 9.2043),
    ("07131", "Heilbronn", 49.1427, 9.2109),
    ("07141", "Ludwigsburg", 48.8975, 9.1922),
    ("07151", "Waiblingen", 48.8309, 9.3169),
    ("0721", "Karlsruhe", 49.0069, 8.4037),
    # Bavaria
    ("0821", "Augsburg", 48.3705, 10.8978),
    ("08122", "Erding", 48.3064, 11.9076),
    ("08131", "Dachau", 48.2603, 11.4342),
    ("08141", "Fürstenfeldbruck", 48.1790, 11.2550),
    ("08151", "Starnberg", 47.9990, 11.3400),
    ("08161", "Freising", 48.4029, 11.7489),
    ("089", "München", 48.1351, 11.5820),
    ("0911", "Nürnberg, Fürth", 49.4521, 11.0767),
    ("09122", "Schwabach", 49.3290, 11.0210),
    ("09131", "Erlangen", 49.5897, 11.0078),
]

NAH_KM = 20.0
REGIO_KM = 50.0

# ---------------------------------------------------------------------------
# Building the document
# ---------------------------------------------------------------------------

ZONEN = ["Nah", "50km", "Fern", "Ort", "D1", "D2", "E+", "o2"]


def entfernung_km(a, b):
    """Great-circle distance between two (lat, lon) points."""
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = (math.sin((la2 - la1) / 2) ** 2
         + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2)
    return 2 * 6371.0 * math.asin(math.sqrt(h))


def slot_json(slot, takt):
    bis, minute = slot[0], slot[1]
    verbindung = slot[2] if len(slot) > 2 else 0.0
    takt = slot[3] if len(slot) > 3 else takt
    s = {"bis": bis, "minute": minute}
    if verbindung:
        s["verbindung"] = verbindung
    if tuple(takt) != (60, 60):
        s["takt"] = list(takt)
    return s


def tag_json(tag, takt):
    if isinstance(tag, str):
        return tag
    return [slot_json(s, takt) for s in tag]


def eintrag_json(paar, takt):
    werktag, wochenende = paar
    return {"werktag": tag_json(werktag, takt), "wochenende": tag_json(wochenende, takt)}


def vorwahlen_json():
    """Area codes with Nah/50km lists computed from the distances."""
    orte = sorted(ORTE, key=lambda o: o[0].ljust(6, "~"))  # longer before its prefix
    lage = {o[0]: (o[2], o[3]) for o in orte}
    out = []
    for code, _ort, lat, lon in orte:
        nah, regio = [code], []
        for other, _o, la, lo in orte:
            if other == code:
                continue
            d = entfernung_km((lat, lon), (la, lo))
            if d <= NAH_KM:
                nah.append(other)
            elif d <= REGIO_KM:
                regio.append(other)
        # An entry is a prefix: "0212" also matches 02129.  Drop an entry that a
        # shorter prefix in an earlier list already decides (it could never match).
        regio = [c for c in regio if not any(c != p and c.startswith(p) for p in nah)]
        nah = [code] + sorted(nah[1:], key=lambda c: entfernung_km(lage[code], lage[c]))
        regio.sort(key=lambda c: entfernung_km(lage[code], lage[c]))
        out.append({"vorwahl": code, "nah": nah, "50km": regio, "200km": []})
    return out


def dokument():
    tabellen, anbieter = [], []
    laender_gruppen = {name: {} for name, _ in LAENDER}
    benutzte_raten = set()
    nummer = 0
    for a in ANBIETER:
        tarife = []
        for t in a["tarife"]:
            nummer += 1
            takt = t["takt"]
            tarif = {"name": t["name"], "kennzahl": t["kennzahl"], "tabelle": nummer}
            for key in ("gueltig_ab", "gueltig_bis"):
                if key in t:
                    tarif[key] = t[key]
            tarif["merkmale"] = t["merkmale"]
            if t.get("mindestumsatz"):
                tarif["mindestumsatz"] = t["mindestumsatz"]
            tarif["homepage"] = "www.%s.example" % a["web"]
            tarif["hotline"] = a["hotline"]
            tarif["mail"] = "service@%s.example" % a["web"]
            if a.get("anmeldung"):
                tarif["anmeldung"] = "www.%s.example/anmeldung" % a["web"]
            if t.get("ortsnetze"):
                tarif["ortsnetze"] = t["ortsnetze"]
            tarife.append(tarif)

            tabelle = {"nummer": nummer,
                       "inland": {z: eintrag_json(t["inland"][z], takt)
                                  for z in ZONEN if z in t["inland"]}}
            gruppen = []
            for g, (laender, paar) in enumerate(t["ausland"], start=1):
                gruppen.append(eintrag_json(paar, takt))
                for land in laender:
                    if land not in laender_gruppen:
                        raise SystemExit("%s: unknown country %s" % (t["name"], land))
                    if nummer in laender_gruppen[land]:
                        raise SystemExit("%s: %s in two groups" % (t["name"], land))
                    laender_gruppen[land][nummer] = g
            if gruppen:
                tabelle["ausland"] = gruppen
            tabellen.append(tabelle)
            for paar in list(t["inland"].values()) + [p for _, p in t["ausland"]]:
                benutzte_raten.update(x for x in paar if isinstance(x, str))
        anbieter.append({"name": a["name"], "tarife": tarife})

    raten = {name: [slot_json(s, takt) for s in slots]
             for name, (takt, slots) in RATEN.items()}
    laender = []
    for name, codes in LAENDER:
        land = {"name": name, "vorwahlen": codes}
        if laender_gruppen[name]:
            land["gruppen"] = {str(k): g for k, g in sorted(laender_gruppen[name].items())}
        laender.append(land)
    unbenutzt = set(RATEN) - benutzte_raten
    if unbenutzt:
        raise SystemExit("unused shared tables: %s" % ", ".join(sorted(unbenutzt)))
    return {
        "stand": STAND,
        "anbieter": anbieter,
        "tabellen": tabellen,
        "raten": raten,
        "vorwahlen": vorwahlen_json(),
        "auslandsspalten": nummer,
        "laender": laender,
    }


# ---------------------------------------------------------------------------
# Checks on the finished document: what the program relies on
# ---------------------------------------------------------------------------

def pruefen(doc):
    fehler = []

    def f(msg):
        fehler.append(msg)

    def text(ort, s):
        try:
            b = s.encode("cp1252")
        except UnicodeEncodeError:
            f("%s: %r not representable in Windows-1252" % (ort, s))
            return
        if len(b) > 32767:
            f("%s: text too long" % ort)

    def datum(ort, s):
        try:
            ok = datetime.datetime.strptime(s, "%Y-%m-%d").strftime("%Y-%m-%d") == s
        except ValueError:
            ok = False
        if not ok:
            f("%s: date %r is not yyyy-mm-dd" % (ort, s))

    def tag(ort, t):
        if isinstance(t, str):
            if t not in doc["raten"]:
                f("%s: shared table %r does not exist" % (ort, t))
            return
        if not 1 <= len(t) <= 7:
            f("%s: %d slots" % (ort, len(t)))
        vorher = 0
        for i, s in enumerate(t):
            if s["bis"] <= vorher:
                f("%s slot %d: end %d does not increase" % (ort, i, s["bis"]))
            vorher = s["bis"]
            t1, t2 = s.get("takt", [60, 60])
            if not (1 <= t1 <= 32767 and 1 <= t2 <= 32767):
                f("%s slot %d: billing %s" % (ort, i, s.get("takt")))
            if s["minute"] < 0 or s.get("verbindung", 0) < 0:
                f("%s slot %d: negative price" % (ort, i))
            if s["minute"] == 0 and s.get("verbindung", 0) == 0:
                f("%s slot %d: free slot" % (ort, i))
        if t and t[-1]["bis"] != 24:
            f("%s: last slot ends at %d, not 24" % (ort, t[-1]["bis"]))

    try:
        datetime.datetime.strptime(doc["stand"], "%Y-%m-%d %H:%M")
    except ValueError:
        f("stand %r is not yyyy-mm-dd hh:mm" % doc["stand"])

    for name, t in doc["raten"].items():
        tag("raten/%s" % name, t)
    nummern = {}
    for tb in doc["tabellen"]:
        k = tb["nummer"]
        if k in nummern:
            f("table %d listed twice" % k)
        nummern[k] = len(tb.get("ausland", []))
        for z, e in tb.get("inland", {}).items():
            if z not in ZONEN:
                f("table %d: unknown zone %r" % (k, z))
            for d in ("werktag", "wochenende"):
                tag("table %d/%s/%s" % (k, z, d), e[d])
        for g, e in enumerate(tb.get("ausland", []), start=1):
            for d in ("werktag", "wochenende"):
                tag("table %d/group %d/%s" % (k, g, d), e[d])

    if len(doc["anbieter"]) > 32767:
        f("too many providers")
    for i, a in enumerate(doc["anbieter"]):
        ort = "provider %d %s" % (i, a["name"])
        text(ort, a["name"])
        if not a["tarife"]:
            f("%s: no tariff" % ort)
        for t in a["tarife"]:
            o = "%s/%s" % (ort, t["name"])
            for key in ("name", "kennzahl", "homepage", "hotline", "mail", "anmeldung",
                        "ortsnetze"):
                if key in t:
                    text(o + "/" + key, t[key])
            if not t["kennzahl"].isdigit():
                f("%s: dial prefix %r" % (o, t["kennzahl"]))
            if t.get("tabelle", 0) not in nummern:
                f("%s: table %s does not exist" % (o, t.get("tabelle")))
            for key in ("gueltig_ab", "gueltig_bis"):
                if key in t:
                    datum(o, t[key])
            if "gueltig_ab" in t and "gueltig_bis" in t and t["gueltig_ab"] > t["gueltig_bis"]:
                f("%s: validity ends before it begins" % o)
            if t["merkmale"] not in (1, 2, 4):
                f("%s: merkmale %r" % (o, t["merkmale"]))
    if doc["auslandsspalten"] != max(nummern):
        f("auslandsspalten %d is not the highest table number %d"
          % (doc["auslandsspalten"], max(nummern)))

    # area codes
    codes = [v["vorwahl"] for v in doc["vorwahlen"]]
    if not 0 < len(codes) <= 8190:
        f("%d area codes" % len(codes))
    for i, c in enumerate(codes):
        if not (c.startswith("0") and c[1:].isdigit() and c[1] != "0"
                and int(c[1:]) <= 65535):
            f("area code %r" % c)
        for p in codes[:i]:
            if c != p and c.startswith(p):
                f("area code %s after its prefix %s" % (c, p))
            if c == p:
                f("area code %s twice" % c)
    for v in doc["vorwahlen"]:
        listen = [v.get("nah", []), v.get("50km", []), v.get("200km", [])]
        if not any(listen):
            f("area code %s has no zone record" % v["vorwahl"])
        for lst in listen:
            for e in lst:
                if not (e.startswith("0") and e[1:].isdigit() and int(e[1:]) <= 65535):
                    f("area code %s: list entry %r" % (v["vorwahl"], e))

    # countries
    spalten = doc["auslandsspalten"]
    for land in doc["laender"]:
        o = "country %s" % land["name"]
        text(o, land["name"])
        text(o, ":".join(land["vorwahlen"]))
        if not land["vorwahlen"] or not all(c.isdigit() for c in land["vorwahlen"]):
            f("%s: codes %r" % (o, land["vorwahlen"]))
        for k, g in land.get("gruppen", {}).items():
            k = int(k)
            if not 1 <= k <= spalten:
                f("%s: column %d outside 1..%d" % (o, k, spalten))
            elif k not in nummern or not 1 <= g <= nummern[k]:
                f("%s: group %d of table %d does not exist" % (o, g, k))
    for tb in doc["tabellen"]:
        for g in range(1, nummern[tb["nummer"]] + 1):
            if not any(land.get("gruppen", {}).get(str(tb["nummer"])) == g
                       for land in doc["laender"]):
                f("table %d: foreign group %d has no country" % (tb["nummer"], g))
    return fehler


# Zone determination as the program does it, on the finished area-code list.
def suchen(codes, nummer):
    digits = nummer.replace("-", "")[1:]
    if digits in ("212", "621"):
        return None
    key = digits
    if len(digits) > 4 and digits.startswith("6219"):
        key = "6216" if digits[4] in "569" else "6211"
    for c in codes:
        if key.startswith(c[1:]):
            return c
    return None


def zone(doc, von, nach):
    codes = [v["vorwahl"] for v in doc["vorwahlen"]]
    own, dest = suchen(codes, von), suchen(codes, nach)
    if own is None or dest is None:
        return None
    return zone_der_codes(doc, own, dest)


def zone_der_codes(doc, own, dest):
    if own == dest:
        return "Ort"
    v = next(v for v in doc["vorwahlen"] if v["vorwahl"] == own)
    for name in ("nah", "50km", "200km"):
        if any(dest[1:].startswith(e[1:]) for e in v.get(name, [])):
            return name
    return "Fern"


# from, to, expected zone (None = the number is refused or unknown)
ZONENBEISPIELE = [
    ("0201", "0201-555", "Ort"),
    ("0201", "0208-12345", "nah"),         # Mülheim
    ("0201", "0209-4711", "nah"),          # Gelsenkirchen
    ("0201", "0234-12345", "nah"),         # Bochum
    ("0201", "0231-12345", "50km"),        # Dortmund
    ("0201", "0211-12345", "50km"),        # Düsseldorf
    ("0201", "0212-34567", "50km"),        # Solingen
    ("0201", "030-1234567", "Fern"),
    ("0201", "089-1234567", "Fern"),
    ("0201", "0621-951234", "Fern"),
    ("0212-12345", "02129-5678", "nah"),   # Solingen -> Haan
    ("0212-12345", "0212-912345", "nah"),  # a Solingen 9... number is Haan
    ("0212-12345", "0212-23456", "Ort"),
    ("02129-5678", "0212-912345", "Ort"),
    ("0211-12345", "02129-5678", "nah"),   # Düsseldorf -> Haan
    ("0211-12345", "0212-34567", "50km"),  # Düsseldorf -> Solingen
    ("0621-951234", "0621-981234", "nah"), # Mannheim -> Ludwigshafen
    ("0621-961234", "0621-991234", "Ort"),
    ("0621-123456", "0621-981234", "Ort"),
    ("0621-451234", "0621-961234", "nah"), # other 0621 numbers -> Mannheim
    ("0621-951234", "06221-12345", "nah"), # Mannheim -> Heidelberg
    ("0621-951234", "06151-12345", "50km"), # Mannheim -> Darmstadt
    ("0621-951234", "069-123456", "Fern"),  # Mannheim -> Frankfurt
    ("0621", "06221-12345", None),
    ("0212", "0201-555", None),
    ("030-123456", "0331-12345", "50km"),  # Berlin -> Potsdam
    ("040-123456", "04101-1234", "nah"),   # Hamburg -> Pinneberg
    ("040-123456", "0451-12345", "Fern"),  # Hamburg -> Lübeck
    ("089-123456", "08161-1234", "50km"),  # München -> Freising
    ("0911-12345", "09131-1234", "nah"),   # Nürnberg -> Erlangen
    ("0341-12345", "0345-12345", "50km"),  # Leipzig -> Halle
    ("0201", "0180-12345", None),
]


def zonen_pruefen(doc):
    fehler = []
    for von, nach, soll in ZONENBEISPIELE:
        ist = zone(doc, von, nach)
        if ist != soll:
            fehler.append("zone %s -> %s: %s, expected %s" % (von, nach, ist, soll))
    # Every list must give what the distances say, also through prefix entries.
    lage = {o[0]: (o[2], o[3]) for o in ORTE}
    codes = [v["vorwahl"] for v in doc["vorwahlen"]]
    for von in codes:
        for nach in codes:
            ist = zone_der_codes(doc, von, nach)
            d = entfernung_km(lage[von], lage[nach])
            # a destination may also be reached through a code that is its prefix
            for p in codes:
                if p != nach and nach.startswith(p):
                    d = min(d, entfernung_km(lage[von], lage[p]))
            soll = ("Ort" if von == nach else "nah" if d <= NAH_KM
                    else "50km" if d <= REGIO_KM else "Fern")
            if ist != soll:
                fehler.append("zone %s -> %s: %s, distance says %s" % (von, nach, ist, soll))
    return fehler


# ---------------------------------------------------------------------------
# Output: 2-space indent; short containers stay on one line, long lists of
# plain values (and the country groups) are packed into lines.
# ---------------------------------------------------------------------------

BREITE = 96


def _flach(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _skalar(v):
    return not isinstance(v, (dict, list))


def formatieren(v, einzug=0):
    if _skalar(v):
        return _flach(v)
    flach = _flach(v)
    tief = any(isinstance(x, (dict, list)) and any(isinstance(y, (dict, list))
                                                   for y in (x.values() if isinstance(x, dict) else x))
               for x in (v.values() if isinstance(v, dict) else v))
    if len(flach) + einzug <= BREITE and (not tief or (isinstance(v, list) and len(v) == 1)):
        return flach
    innen = " " * (einzug + 2)
    if isinstance(v, dict):
        teile = ["%s: " % _flach(k) for k in v]
        werte = list(v.values())
    else:
        teile = [""] * len(v)
        werte = v
    if all(_skalar(x) for x in werte) and (isinstance(v, list) or all(k.isdigit() for k in v)):
        # pack plain values (lists, table number -> group) into lines
        zeilen, zeile = [], ""
        for kopf, w in zip(teile, werte):
            stueck = kopf + _flach(w)
            if zeile and len(innen) + len(zeile) + 2 + len(stueck) > BREITE:
                zeilen.append(zeile + ",")
                zeile = stueck
            else:
                zeile = stueck if not zeile else zeile + ", " + stueck
        zeilen.append(zeile)
        rumpf = "\n".join(innen + z for z in zeilen)
    else:
        rumpf = ",\n".join(innen + kopf + formatieren(w, einzug + 2)
                           for kopf, w in zip(teile, werte))
    auf, zu = ("{", "}") if isinstance(v, dict) else ("[", "]")
    return "%s\n%s\n%s%s" % (auf, rumpf, " " * einzug, zu)


def main():
    doc = dokument()
    fehler = pruefen(doc) + zonen_pruefen(doc)
    if fehler:
        for x in fehler:
            print("beispiel_erzeugen: " + x, file=sys.stderr)
        return 1
    ausgabe = formatieren(doc) + "\n"
    if json.loads(ausgabe) != doc:
        print("beispiel_erzeugen: formatted output does not read back", file=sys.stderr)
        return 1
    if "--vergleich" in sys.argv[1:]:
        alt = ZIEL.read_text(encoding="utf-8") if ZIEL.exists() else None
        if alt != ausgabe:
            print("beispiel_erzeugen: %s is not up to date" % ZIEL, file=sys.stderr)
            return 1
        return 0
    ZIEL.write_text(ausgabe, encoding="utf-8", newline="\n")
    print("%s: %d providers, %d tables, %d area codes, %d countries"
          % (ZIEL.name, len(doc["anbieter"]), len(doc["tabellen"]),
             len(doc["vorwahlen"]), len(doc["laender"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
