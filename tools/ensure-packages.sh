# Sourced by ./test and ./play: installs the Debian packages the build needs when any is missing.
ensure_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [ -n "$pkg" ] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
    done <"$(dirname "${BASH_SOURCE[0]}")/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "installing: ${missing[*]}"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "missing packages; run:"
        echo "sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}
