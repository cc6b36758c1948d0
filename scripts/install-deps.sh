#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building Kestrin needs
# and that are not installed yet (with Qt's Wayland plugin, so that Kestrin
# runs natively on a Wayland session, and Qt's translation tools and its own
# translations). --tests adds what the tests need
# (GoogleTest; the validators and man the install tests run; cpack's
# dpkg-shlibdeps and lintian for the package test; weston, a Wayland
# compositor that runs without a screen), --bench adds Google Benchmark;
# any other argument names a further package.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-wayland libgl-dev libxcb1-dev fonts-dejavu-core
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libsodium-dev
)
for argument in "$@"; do
  case "$argument" in
    --tests) packages+=(libgtest-dev desktop-file-utils appstream man-db groff-base dpkg-dev lintian weston) ;;
    --bench) packages+=(libbenchmark-dev) ;;
    -*) echo "install-deps.sh: unknown option $argument" >&2; exit 2 ;;
    *) packages+=("$argument") ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
