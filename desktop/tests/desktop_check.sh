#!/usr/bin/env bash
# The desktop files pass desktop-file-validate, and with the suite's MIME
# types installed into a private XDG_DATA_HOME a plant file is recognised by
# its name and a plant text by its first bytes.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
fail=0
for f in "$here"/*.desktop; do
  desktop-file-validate "$f" || fail=1
done
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/mime/packages"
cp "$here/zorvane-mime.xml" "$home/mime/packages/"
export XDG_DATA_HOME="$home" XDG_DATA_DIRS="/usr/local/share:/usr/share"
update-mime-database "$home/mime"
expect() {
  local got
  got="$(xdg-mime query filetype "$1")"
  if [ "$got" != "$2" ]; then echo "$1: $got, expected $2"; fail=1; fi
}
printf '\166\0\0\0' > "$home/Anlage.ZQ1"
printf '\166\0\0\0' > "$home/mehrfach.zq3"
printf '<ABGASANLAGE FORMAT=1 ERZEUGER="Tarvelin 13384">' > "$home/Anlage.KWQ"
printf '<ABGASANLAGE FORMAT=1>' > "$home/ohne_endung"
printf '\124\0\0\0' > "$home/Angebot.qeb"
expect "$home/Anlage.ZQ1" application/x-zorvane-einfachbelegung
expect "$home/mehrfach.zq3" application/x-zorvane-mehrfachbelegung
expect "$home/Anlage.KWQ" application/x-zorvane-anlagentext
expect "$home/ohne_endung" application/x-zorvane-anlagentext
expect "$home/Angebot.qeb" application/x-zorvane-angebot
exit "$fail"
