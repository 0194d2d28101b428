#pragma once

namespace merk::app {

// The dedication shown on the title's hidden panel: 13 lines, UTF-8.

inline constexpr const char* kDedicationLines[13] = {
    "",
    "Das Programm \"Merkflunder\" ist den Kids gewidmet,",
    "die es als Erste austesteten:",
    "",
    "",
    "Lena * Jonas * Ida * Björn * Hanna * Ben * Emma * Leon",
    "",
    "Marie * Sören * Anna * Finn * Käthe * Elias * Clara",
    "",
    "Noah * Luisa * Jörn * Lina * Tim * Jana * David * Nele",
    "",
    "Nils * Pia * Jakob * Mila * Felix * Lea * Milan * Rosa",
    "",
};

} // namespace merk::app
