#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
#   scripts/install-deps.sh            the native build and its tests
#   scripts/install-deps.sh windows    also the Windows cross build and Wine
#   scripts/install-deps.sh fuzz       also clang with libFuzzer
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libxml2-utils librsvg2-bin clang-format clang-tidy)
case "${1:-}" in
  windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine64) ;;
  fuzz) packages+=(clang libclang-rt-dev) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
