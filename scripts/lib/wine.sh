# shellcheck shell=bash
# A Wine of the project's own: its prefix lies under build/, and its processes end with the script.

# start_wine NAME [--on-desktop]: makes `wine` use the prefix build/wine/NAME, on a hidden screen
# unless told otherwise.
start_wine() {
    export WINEPREFIX=$PWD/build/wine/$1 WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
    export ALSA_CONFIG_PATH=scripts/lib/silent-alsa.conf # relative: ALSA splits it at spaces
    # Without its debugger, Wine ends a crashed program instead of waiting in a dialog.
    export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe='

    # One user at a time, or the first to finish would end the other's processes.
    mkdir -p build/wine
    exec {prefix_lock}>"$WINEPREFIX.lock"
    flock --nonblock "$prefix_lock" || die "Another script is using $WINEPREFIX."

    trap stop_wine EXIT

    # On a screen with no window manager, Wine would wait seconds for one at every window.
    local managed=Y
    if [[ ${2:-} != --on-desktop ]]; then
        managed=N
        start_hidden_screen
    fi
    [[ -e $WINEPREFIX/complete ]] || create_prefix
    set_value 'HKCU\Software\Wine\X11 Driver' Managed "$managed"
}

# Debian's Wine has no preloader, so once in some thousand starts Linux puts the heap at an address
# that Wine needs, and the program never runs. Some containers do not allow the remedy.
fixed_addresses=(setarch --addr-no-randomize)
"${fixed_addresses[@]}" true 2>/dev/null || fixed_addresses=()

# within SECONDS COMMAND...: runs one of Wine's commands, and makes a failure of a hang.
within() {
    "${fixed_addresses[@]}" timeout --foreground --verbose --kill-after=10 "$@"
}

# set_value KEY NAME DATA [TYPE]
set_value() {
    within 60 wine reg add "$1" /v "$2" /d "$3" /t "${4:-REG_SZ}" /f >/dev/null
}

# Wine's Tahoma is wider than Windows' dialog font and would cut the description short; FreeSans has
# the right measures. Wine resets this whenever the language changes, so it is set at every start.
use_windows_like_fonts() {
    local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
    local font=FreeSans
    # Wine shapes Arabic and Thai only if the dialog font itself has their letters.
    [[ ${LC_ALL:-${LANG:-}} != @(ar|th)_* ]] || font=FreeSerif
    set_value "$key\\FontSubstitutes" 'MS Shell Dlg' "$font"
    set_value "$key\\FontLink\\SystemLink" "$font" wqy-microhei.ttc REG_MULTI_SZ
}

start_hidden_screen() {
    local number
    coproc screen { exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null; }
    screen_process=$!
    read -r -t 60 -u "${screen[0]}" number || die "Xvfb did not start."
    export DISPLAY=:$number
}

create_prefix() {
    echo "Preparing Wine in ${WINEPREFIX#"$PWD/"}"
    rm -rf "$WINEPREFIX"
    # Wine picks the system's code page and fonts by the language of its first start.
    LC_ALL=C.UTF-8 within 300 wineboot --init &>"$WINEPREFIX.log" ||
        die "Wine could not create its prefix; see $WINEPREFIX.log."

    local font
    for font in /usr/share/wine/fonts/*.ttf; do
        [[ ! -e $font ]] || cp "$font" "$WINEPREFIX/drive_c/windows/Fonts"
    done
    within 60 wine winecfg -v win10
    set_value 'HKCU\Software\Wine\Drivers' Audio alsa # never the user's sound server
    end_wine_processes
    touch "$WINEPREFIX/complete"
}

end_wine_processes() {
    wineserver --kill 2>/dev/null || true
    within 60 wineserver --wait
}

stop_wine() {
    end_wine_processes || true
    if [[ ${screen_process:-} ]]; then
        kill "$screen_process" 2>/dev/null || true
        wait "$screen_process" 2>/dev/null || true
    fi
}
