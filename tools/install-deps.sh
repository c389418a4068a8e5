#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and its tests need:
# exactly the list in README.md between the "packages" markers, of which
# only those that are not installed yet. Does nothing when all of them are.
#   install-deps.sh [--stamp FILE]
# With --stamp, FILE records the list once every package on it is
# installed, and a later run with the same list checks nothing: make keeps
# one in each build folder, so a build asks dpkg only when the list has
# changed (or the folder is new).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
stamp=
if [ "${1:-}" = --stamp ]; then
  stamp=${2:?"install-deps: --stamp needs a file"}
fi
mapfile -t pkgs < <(sed -n '/<!-- packages:begin -->/,/<!-- packages:end -->/p' "$here/README.md" \
  | grep -v '<!--' | tr -s ' \t`' '\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$' || true)
if [ "${#pkgs[@]}" -eq 0 ]; then
  echo "install-deps: no package list found in README.md" >&2
  exit 1
fi
list=$(printf '%s\n' "${pkgs[@]}")
if [ -n "$stamp" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$list" ]; then
  exit 0
fi
# One query for the whole list; a package dpkg has never heard of is
# missing too (dpkg-query names it on standard error and fails).
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${pkgs[@]}" 2>/dev/null \
  | awk '$2 == "installed" {print $1}' || true)
missing=()
for p in "${pkgs[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [ -n "$stamp" ]; then
  mkdir -p "$(dirname "$stamp")"
  printf '%s\n' "$list" >"$stamp"
fi
