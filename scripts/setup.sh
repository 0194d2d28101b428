#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, run and test,
# but only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev libjpeg62-turbo-dev libcanberra-dev libcanberra0 libcanberra-pulse
    libsndfile1-dev libsndfile1
    libgtest-dev fonts-liberation fonts-dejavu-core qt6-translations-l10n
    libhunspell-dev hunspell-de-de
)
if [ "${1:-}" = "--test" ]; then
    # Sound service for the playback test, a virtual screen, and the packaging checks.
    packages+=(pulseaudio pulseaudio-utils sox xvfb xauth dpkg-dev desktop-file-utils appstream)
    # clang with its sanitizer and libFuzzer runtimes for the fuzzers.
    packages+=(clang libclang-rt-14-dev)
    # The end-to-end suite: a window manager, X input, the clipboard and screenshots.
    packages+=(openbox xdotool xclip imagemagick x11-utils x11-xkb-utils procps)
    # What a screen reader hears: the accessibility bus and a client of it in a session bus of
    # its own; and the GNOME platform theme, whose dark scheme the captions are checked under.
    packages+=(dbus at-spi2-core python3-pyatspi qt6-gtk-platformtheme)
    # The keyboard table made anew from the German layout and the compose table (the test that
    # it is current reads them through libxkbcommon).
    packages+=(python3 xkb-data libx11-data libxkbcommon0)
    # The source format check.
    packages+=(clang-format git)
    # Failing and killing saves at a chosen step, and saving on USB-stick file systems
    # through FUSE.
    packages+=(strace exfat-fuse exfatprogs fusefat dosfstools)
    # Reading the text back from the workshop's printed PDF.
    packages+=(poppler-utils)
    # The licence check, and building the Debian package and checking it (ccache makes a
    # rebuild of an unchanged tree quick).
    packages+=(reuse build-essential debhelper lintian devscripts ccache)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
