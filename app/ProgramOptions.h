#pragma once

namespace merk::app {

// What "merkflunder --help" prints (base/CommandLine.h answers the options).
inline constexpr const char* kMerkflunderUsage =
    "Aufruf:  merkflunder [DATEI]\n\n"
    "Die Merkflunder-Übung: zeigt den Übungstext „Merkflunder.txt“ im aktuellen Ordner\n"
    "(oder DATEI, wenn angegeben),\n"
    "schneidet ihn in Schnipsel und lässt sie aus dem Gedächtnis schreiben. Töne und Bild\n"
    "liegen im Unterordner „sub“, dort auch die Rekorde „Merkflunder.rek“.\n"
    "Aus dem Menü startet „merkflunder-start“ das Programm im Ordner „Merkflunder“ im\n"
    "Dokumente-Ordner.\n";

} // namespace merk::app
