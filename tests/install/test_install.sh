#!/bin/sh
# Installs the build into a temporary prefix, then checks what a desktop
# session needs: the program and its preview and network modules, the launcher entry, the
# AppStream metainfo and the hicolor icons, each valid and consistent with the
# others. Usage: test_install.sh <build dir> [cmake]
set -eu
build=${1:?usage: test_install.sh <build dir> [cmake]}
cmake=${2:-cmake}

mkdir -p "${TMPDIR:-/tmp}"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT INT TERM

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/org.veltrano.Veltrano.desktop
metainfo=$prefix/share/metainfo/org.veltrano.Veltrano.metainfo.xml
for f in bin/veltrano lib/veltrano/veltrano-webpreview.so lib/veltrano/veltrano-net.so \
         share/applications/org.veltrano.Veltrano.desktop \
         share/metainfo/org.veltrano.Veltrano.metainfo.xml \
         share/icons/hicolor/32x32/apps/veltrano.png \
         share/icons/hicolor/64x64/apps/veltrano.png \
         share/icons/hicolor/128x128/apps/veltrano.png \
         share/icons/hicolor/scalable/apps/veltrano.svg; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/veltrano" ] || fail "bin/veltrano is not executable"

# Each PNG is as large as the folder it sits in says (width and height are the
# big-endian words at bytes 16 and 20 of the header).
for size in 32 64 128; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/veltrano.png
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "0 0 0 $size 0 0 0 $size" ] || fail "$png is not ${size}x${size} ($dims)"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/veltrano.svg" || fail "veltrano.svg is not SVG"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
# Offline (--no-net): the example addresses resolve nowhere. Every address
# is https all the same, which the validator's network check asks for.
validation=$(appstreamcli validate --no-net --pedantic "$metainfo") \
  || { echo "$validation" >&2; fail "appstreamcli rejects the metainfo"; }
case $validation in
  *url-not-secure*) echo "$validation" >&2; fail "the metainfo names an address that is not https" ;;
esac

# The entry launches the installed program under the installed icon name, and
# the metainfo points at that entry.
grep -qx 'Exec=veltrano %f' "$desktop" || fail "Exec line"
grep -qx 'Icon=veltrano' "$desktop" || fail "Icon line"
grep -q '<launchable type="desktop-id">org.veltrano.Veltrano.desktop</launchable>' "$metainfo" \
  || fail "launchable does not name the installed desktop entry"
grep -q '<binary>veltrano</binary>' "$metainfo" || fail "metainfo does not provide the binary"

# Nothing the installed program or module links against is missing.
for f in bin/veltrano lib/veltrano/veltrano-webpreview.so lib/veltrano/veltrano-net.so; do
  if ldd "$prefix/$f" | grep -q 'not found'; then
    ldd "$prefix/$f" | grep 'not found' >&2
    fail "$f has unresolved libraries"
  fi
done

# The installed program answers --version with the version of the newest
# release; its runtime folder is kept inside the prefix as well.
mkdir -m 700 "$prefix/runtime"
export XDG_RUNTIME_DIR="$prefix/runtime"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
out=$("$prefix/bin/veltrano" --version 2>"$prefix/version.err") \
  || fail "veltrano --version failed: $out $(cat "$prefix/version.err")"
[ "$out" = "veltrano $release" ] || fail "veltrano --version printed '$out', expected 'veltrano $release'"

echo "PASS: installed into a prefix, version $release"
