# shellcheck shell=bash
# Sourced by every script: stops at the first failure, works from the root of the project.

set -euo pipefail
shopt -s extglob
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# A trap runs only when the current command has ended, so that command is never left behind.
trap 'exit 1' HUP INT TERM

die() {
    printf '%s\n' "$*" >&2
    exit 1
}

is_debian_12() {
    grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release
}

# missing_packages PURPOSE...
missing_packages() {
    local purpose package command
    while read -r purpose package command; do
        [[ " $* " == *" $purpose "* ]] || continue
        if is_debian_12; then
            [[ $(dpkg-query -Wf '${db:Status-Status}' "$package" 2>&1) == installed ]] || echo "$package"
        elif [[ $command ]]; then
            command -v "$command" >/dev/null || echo "$package"
        fi
    done <scripts/packages.txt
}

# require_packages PURPOSE...: makes sure of what packages.txt lists for build, run or test.
require_packages() {
    local missing apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq)
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]})) || return 0

    is_debian_12 || die "Please install your system's equivalent of: ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || die "Please install, as root: ${missing[*]}"
        apt=(sudo "${apt[@]}")
    fi
    echo "Installing ${missing[*]}"
    "${apt[@]}" update
    "${apt[@]}" install --yes --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" --target "$@"
}
