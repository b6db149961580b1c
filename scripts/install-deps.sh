#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Does nothing when all are present. Runs apt-get as root, or through sudo.
set -euo pipefail
pkgs=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
  libasound2-dev
  libjack-jackd2-dev jackd2
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  qemu-system-x86 busybox-static cpio xz-utils zstd
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# jackd2 asks about real-time priority; answer it ahead.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $sudo debconf-set-selections 2>/dev/null || true
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
