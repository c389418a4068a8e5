#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and its tests need:
# exactly the list in README.md between the "packages" markers. Does nothing
# when all of them are already installed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t pkgs < <(sed -n '/<!-- packages:begin -->/,/<!-- packages:end -->/p' "$here/README.md" \
  | grep -v '<!--' | tr -s ' \t`' '\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$' || true)
if [ "${#pkgs[@]}" -eq 0 ]; then
  echo "install-deps: no package list found in README.md" >&2
  exit 1
fi
missing=()
for p in "${pkgs[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${pkgs[@]}"
