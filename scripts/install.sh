#!/bin/sh
# make install and make uninstall. Install copies the built binaries with
# their help, overview and meta patches, the examples, the README and the
# LICENSE into KOVA_DIR, and lists what it wrote, with each file's SHA-256,
# in KOVA_DIR/.kova-manifest (a list `sha256sum -c` reads). Uninstall removes
# exactly those files, and only while they are as installed: a patch of the
# user's own, or an installed file the user changed, stays, and so does every
# folder still holding a file.
# usage: install.sh install EXTERNALS_DIR KOVA_DIR
#        install.sh uninstall KOVA_DIR
set -e
src=$(cd "$(dirname "$0")/.." && pwd)
MANIFEST=.kova-manifest

# uninstall KOVA_DIR [quiet]
uninstall() {
    dir="$1" quiet="$2"
    if [ ! -f "$dir/$MANIFEST" ]; then
        [ -n "$quiet" ] || echo "nothing to remove: no kova installed in $dir (no $MANIFEST)"
        return 0
    fi
    removed=0
    while read -r sum path; do
        case "/$path/" in
            //*|*/../*|*/./*) echo "skipped '$path' of $dir/$MANIFEST: not a file inside $dir"; continue ;;
        esac
        [ -f "$dir/$path" ] || continue
        if [ "$(sha256sum < "$dir/$path" | cut -d' ' -f1)" = "$sum" ]; then
            rm -f "$dir/$path"
            removed=$((removed + 1))
        elif [ -z "$quiet" ]; then
            echo "kept $dir/$path: changed since it was installed"
        fi
    done < "$dir/$MANIFEST"
    # The folders of the listed files, deepest first, then KOVA_DIR itself.
    folders=$(sed 's/^[^ ]*  *//; s|/[^/]*$||; t; d' "$dir/$MANIFEST" | sort -ru)
    rm -f "$dir/$MANIFEST"
    for sub in $folders; do
        [ ! -d "$dir/$sub" ] || rmdir --ignore-fail-on-non-empty "$dir/$sub"
    done
    rmdir --ignore-fail-on-non-empty "$dir"
    [ -z "$quiet" ] || return 0
    echo "removed kova from $dir ($removed files)"
    if [ -d "$dir" ]; then
        echo "kept $dir, which still holds:"
        (cd "$dir" && find . -type f | sed 's|^\./|  |' | sort)
    fi
}

# install EXTERNALS_DIR KOVA_DIR
install_kova() {
    externals="$1" dir="$2"
    [ -d "$externals" ] || { echo "no $externals: build it first"; exit 1; }
    # What an earlier install wrote and nothing has changed goes first, so
    # that no file of an older version is left behind.
    uninstall "$dir" quiet
    mkdir -p "$dir/examples"
    : > "$dir/$MANIFEST.new"
    for f in "$externals"/*.pd_linux "$externals"/*.pd "$src"/examples/*.pd "$src"/README.md "$src"/LICENSE; do
        [ -e "$f" ] || continue
        case "$f" in
            *.pd_linux) mode=755 ;;
            *) mode=644 ;;
        esac
        case "$f" in
            "$src"/examples/*) to=examples/$(basename "$f") ;;
            *) to=$(basename "$f") ;;
        esac
        install -m "$mode" "$f" "$dir/$to"
        (cd "$dir" && sha256sum "$to") >> "$dir/$MANIFEST.new"
    done
    mv "$dir/$MANIFEST.new" "$dir/$MANIFEST"
    echo "installed kova into $dir"
}

case "$1" in
    install) install_kova "$2" "$3" ;;
    uninstall) uninstall "$2" ;;
    *) echo "usage: install.sh install EXTERNALS_DIR KOVA_DIR | uninstall KOVA_DIR"; exit 2 ;;
esac
