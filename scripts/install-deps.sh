#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building Kestrin needs
# and that are not installed yet. --tests adds what the tests need
# (GoogleTest, and the validators and man the install test runs), --bench
# adds Google Benchmark; any other argument names a further package.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev fonts-dejavu-core
  libsodium-dev
)
for argument in "$@"; do
  case "$argument" in
    --tests) packages+=(libgtest-dev desktop-file-utils appstream man-db groff-base) ;;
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
