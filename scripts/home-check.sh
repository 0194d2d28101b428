# Runs a command and fails when it changed the user's home folder. Sourced by test.sh:
#     leaves_home_alone ctest ...
# The home folder is listed before and after the command. The listing holds what a program may
# write to without being told where: the names directly in HOME, and every entry below the XDG
# folders (those in HOME and those the environment names), Qt's test folder ~/.qttest and the
# documents folders, each with its type, size and time of change. The compiler cache is left
# out: builds running beside the tests (another build folder, another worktree) write it, and no
# test compiles. Files that other programs change meanwhile show as well: the message names every
# one.
home_listing() {
    local home=${HOME:?} folder
    local cache=${XDG_CACHE_HOME:-$home/.cache}
    local compiler_cache=(-path "${CCACHE_DIR:-$cache/ccache}" -o -path "$cache/ccache" -o
        -path "$home/.ccache")
    {
        find "$home" -mindepth 1 -maxdepth 1 -printf '%p %y\n'
        for folder in "$home/.config" "$home/.local" "$home/.cache" "$home/.qttest" \
            "$home/Dokumente" "$home/Documents" "${XDG_CONFIG_HOME:-}" "${XDG_DATA_HOME:-}" \
            "${XDG_STATE_HOME:-}" "${XDG_CACHE_HOME:-}"; do
            if [ -n "$folder" ] && [ -d "$folder" ]; then
                find "$folder" \( "${compiler_cache[@]}" \) -prune -o -printf '%p %y %s %T@\n'
            fi
        done
    } | LC_ALL=C sort -u
}

# Runs the command; fails with its status, or when the home folder's listing changed.
leaves_home_alone() {
    local before now status=0
    before=$(home_listing)
    "$@" || status=$?
    now=$(home_listing)
    if [ "$before" != "$now" ]; then
        echo "home-check: $1 changed the user's home folder $HOME (< before, > after):" >&2
        diff <(printf '%s\n' "$before") <(printf '%s\n' "$now") >&2 || true
        return 1
    fi
    echo "home-check: $HOME is as it was before $1"
    return "$status"
}
