# shellcheck shell=bash
# debian_mirror: the Debian mirror apt is configured with (the first non-security source), else
# Debian's own; for debootstrap (sourced, not run).
debian_mirror() {
    local uri
    uri=$(grep -hs -E '^(deb |URIs:)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources | grep -v security |
        grep -o -E 'https?://[^ ]+' | head -n 1 || true)
    echo "${uri:-http://deb.debian.org/debian}"
}
