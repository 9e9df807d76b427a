#!/bin/sh
# Installs what building and testing kova for another processor needs, from
# Debian's packages only, and only what is missing.
# usage: install-cross.sh ARCH [SYSROOT]
#   ARCH: a Debian architecture, arm64 or armhf.
# Without SYSROOT: the cross compiler alone (enough to build the externals).
# With SYSROOT: also qemu-user, and that architecture's Pd (Debian's
# puredata-core) with every shared library it and the externals load,
# unpacked into SYSROOT, where qemu finds them with -L SYSROOT.
set -e
arch="$1" sysroot="$2"
case "$arch" in
    arm64) triplet=aarch64-linux-gnu qemu=qemu-aarch64 ;;
    armhf) triplet=arm-linux-gnueabihf qemu=qemu-arm ;;
    *) echo "usage: $0 arm64|armhf [SYSROOT]" >&2; exit 2 ;;
esac

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Other builds on the machine may hold dpkg's lock for a while.
apt="$sudo apt-get -o DPkg::Lock::Timeout=600 -qq"

missing=""
command -v "$triplet-g++" >/dev/null 2>&1 || missing="$missing g++-$triplet"
if [ -n "$sysroot" ]; then
    command -v "$qemu" >/dev/null 2>&1 || missing="$missing qemu-user"
    command -v readelf >/dev/null 2>&1 || missing="$missing binutils"
fi
updated=no
if [ -n "$missing" ]; then
    echo "installing:$missing"
    $apt update
    updated=yes
    # shellcheck disable=SC2086
    $apt install -y --no-install-recommends $missing
fi

[ -n "$sysroot" ] || exit 0
# The stamp names what was unpacked: a sysroot whose stamp is there is whole.
stamp="$sysroot/.kova-sysroot"
[ -f "$stamp" ] && exit 0
if [ -e "$sysroot" ]; then
    echo "$sysroot is there but was not made by $0: remove it or name another" >&2
    exit 1
fi

if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "adding the dpkg architecture $arch"
    $sudo dpkg --add-architecture "$arch"
    updated=no
fi

# Pd and the C++ runtime of the externals, with everything they depend on,
# as Debian resolves it: of a choice (libjack-jackd2-0 | libjack0) the
# first, of a virtual package its first provider. Packages of every
# architecture (such as libasound2-data, listed without ":$arch") hold no
# library and are left out. One apt-cache run: each reads every package list.
resolve() {
    real=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
            --no-replaces --no-enhances "puredata-core:$arch" "libstdc++6:$arch" |
        awk -v arch=":$arch" '
            function need(p) { if (!(p in deps)) deps[p] = ""; if (substr(p, length(p) - length(arch) + 1) == arch) real[p] = 1 }
            /^[^ <]/ { pkg = $1; need(pkg); next }
            /^</ { pkg = ""; next }
            pkg != "" && /^ [ |](Pre)?Depends: / {
                if (!or_next) { virtual = ($2 ~ /^</); if (!virtual) deps[pkg] = deps[pkg] " " $2 }
                or_next = ($0 ~ /^ \|/); next }
            pkg != "" && /^    / && virtual { deps[pkg] = deps[pkg] " " $1; virtual = 0 }
            END {
                n = split("puredata-core" arch " libstdc++6" arch, queue, " ")
                for (i = 1; i <= n; i++) {
                    p = queue[i]
                    if (p in done) continue
                    done[p] = 1
                    if (p in real) printf " %s", p
                    m = split(deps[p], next_, " ")
                    for (j = 1; j <= m; j++) queue[++n] = next_[j]
                }
            }')
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# apt downloads as its own user where it has one.
if [ -z "$sudo" ] && id _apt >/dev/null 2>&1; then chown _apt "$tmp"; fi
# shellcheck disable=SC2086
download() { (cd "$tmp" && apt-get -qq download $real); }
# The package lists as they are, if they know the architecture's Pd; once
# more after an update if a package of theirs is no longer to be had.
apt-cache show "puredata-core:$arch" >/dev/null 2>&1 || { $apt update; updated=yes; }
resolve
if ! download 2>/dev/null; then
    [ $updated = no ] || { echo "could not download:$real" >&2; exit 1; }
    $apt update
    resolve
    download
fi
echo "unpacking into $sysroot:$real"
# Into a folder beside it first: the sysroot appears whole or not at all.
partial="$sysroot.partial"
rm -rf "$partial"
mkdir -p "$partial"
for deb in "$tmp"/*.deb; do
    dpkg-deb -x "$deb" "$partial"
done
[ -x "$partial/usr/lib/puredata/bin/pd" ] || { echo "no usr/lib/puredata/bin/pd in $partial" >&2; exit 1; }
echo "$real" | tr ' ' '\n' | sed '/^$/d' > "$partial/.kova-sysroot"
mv "$partial" "$sysroot"
