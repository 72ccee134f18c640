#!/usr/bin/env bash
# Makes the Debian package from a configured and built tree (default build/) and checks it as a user's
# system would meet it: every file in place, a program that starts from the unpacked files, a valid desktop
# entry and software-centre entry, and no error from lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/corvane_${version}_$(dpkg --print-architecture).deb"
fail() { echo "package check: $*" >&2; exit 1; }

rm -f "$build"/corvane_*.deb
made=$(cd "$build" && cpack -G DEB 2>&1) || fail "cpack failed: $made"
[ -f "$deb" ] || fail "cpack made no $deb"

listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
required=(usr/bin/corvane
          usr/share/applications/corvane.desktop
          usr/share/kio/servicemenus/corvane.desktop
          usr/share/nemo/actions/corvane.nemo_action
          usr/share/metainfo/org.example.corvane.metainfo.xml
          usr/share/icons/hicolor/scalable/apps/corvane.svg
          usr/share/man/man1/corvane.1.gz
          usr/share/doc/corvane/Corvane.txt
          usr/share/doc/corvane/copyright
          usr/share/doc/corvane/changelog.gz)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do required+=("usr/share/icons/hicolor/${size}x${size}/apps/corvane.png"); done
for file in "${required[@]}"; do
    grep -qxF "./$file" <<<"$listing" || fail "$deb lacks /$file"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "dependencies not read from the binary: $depends"
[[ $depends == *libicu* ]] || fail "the letter-case library is missing from the dependencies: $depends"
[[ $depends == *libexiv2-* && $depends == *libtag1v5* ]] || fail "the details readers' libraries are not among the dependencies: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == *xdg-utils* ]] || fail "the package does not recommend xdg-utils, which F1 opens the guide with"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
program="$root/usr/bin/corvane"
[[ $(file -b "$program") == *ELF*", stripped"* ]] || fail "the program is not stripped: $(file -b "$program")"
for size in "${sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/corvane.png"
    [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "$icon: $(file -b "$icon")"
done

# The unpacked program starts: once its main window is up it has made the root of drive C:, the home
# folder, its working folder. It has no way to be told to close but its window, so it is ended as a desktop
# session ends it, and must have been running until then. Started as a file manager starts it, with a folder's
# address, it opens that folder instead.
home=$(readlink -f "$(getent passwd "$(id -u)" | cut -d: -f6)")
mkdir -m 700 "$root/run" "$root/Chosen Folder"
startsAt() { # the folder the program must open at, then its arguments
    local expected=$1
    shift
    (cd "$root" && XDG_RUNTIME_DIR="$root/run" QT_QPA_PLATFORM=offscreen exec "$program" "$@" </dev/null \
        >"$root/output" 2>&1) &
    local pid=$! started status=0
    for _ in $(seq 100); do
        [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$expected" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    started=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || status=$?
    [ "$started" = "$expected" ] || fail "the unpacked program ($*) did not open at $expected: $(cat "$root/output")"
    cat "$root/output" >&2
    [ "$status" -eq 143 ] || fail "the unpacked program ended with status $status, not on the signal: $(cat "$root/output")"
}
startsAt "$home"
startsAt "$(readlink -f "$root/Chosen Folder")" "file://${root// /%20}/Chosen%20Folder"
[ "$("$program" --version)" = "Corvane $version" ] || fail "corvane --version says $("$program" --version)"

desktop-file-validate "$root/usr/share/applications/corvane.desktop"
entry=$root/usr/share/applications/corvane.desktop
for line in 'Exec=corvane %U' 'MimeType=inode/directory;' 'StartupWMClass=corvane'; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done
# The service menu is of KDE's own type, Service, of which the validator knows no more than that its MimeType
# and Actions keys belong to applications; every other finding fails.
menu="$root/usr/share/kio/servicemenus/corvane.desktop"
findings=$(desktop-file-validate "$menu" 2>&1 |
    grep -vE '^[^:]*: error: key "(MimeType|Actions)" is present in group "Desktop Entry", but the type is "Service" while this key is only valid for type "Application"$' || true)
[ -z "$findings" ] || fail "the service menu does not validate: $findings"
grep -qx 'Type=Service' "$menu" && grep -qx 'Exec=corvane %U' "$menu" && grep -qx 'Name=Rename with Corvane' "$menu" ||
    fail "the service menu is not a Dolphin menu entry that starts corvane on what is chosen"
action="$root/usr/share/nemo/actions/corvane.nemo_action"
[ "$(head -1 "$action")" = "[Nemo Action]" ] || fail "the Nemo action has no [Nemo Action] group first"
for line in 'Name=Rename with Corvane' 'Exec=corvane %U' 'Selection=notnone' 'Extensions=any;' 'Dependencies=corvane;'; do
    grep -qxF "$line" "$action" || fail "the Nemo action lacks $line"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.corvane.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.example.corvane.metainfo.xml" ||
    fail "the AppStream metadata does not validate"
# lintian warns on stderr when run as root, as CI does; that is no finding about the package.
lintian --fail-on error "$deb" 2> >(grep -v '^running with root privileges is not recommended!$' >&2)
# The README shows its pictures from the repository: each one must be in it, not left out by .gitignore.
for picture in $(grep -o '](docs/[^)]*)' README.md | sed 's/^](//; s/)$//'); do
    [ -f "$picture" ] || fail "the README shows $picture, which is missing"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --error-unmatch -- "$picture" >/dev/null 2>&1 ||
            fail "the README shows $picture, which git does not track (is it ignored?)"
    fi
done
echo "package check: $deb ($(stat -c %s "$deb") bytes) holds every file, starts, and passes the checks"
