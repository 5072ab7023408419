#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; with all of them present
# it calls neither apt-get nor sudo.
#   scripts/install-deps.sh           install what is missing
#   scripts/install-deps.sh --check   list what is missing, one name a line (nothing: all present)
# Each name is the package's own name, the one dpkg reports once it is installed: a virtual
# or transitional name would never count as present and would make every run install again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkgconf lld
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-image-formats-plugins qt6-translations-l10n libgl-dev
  libpugixml-dev libusb-1.0-0-dev libqrencode-dev libjpeg62-turbo-dev zlib1g-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  gcc-arm-none-eabi libnewlib-arm-none-eabi
  fonts-wqy-microhei libjpeg-turbo-progs libxml2-utils zbar-tools python3 socat
  clang libclang-rt-14-dev
)
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ $check -eq 1 ]; then
  [ ${#missing[@]} -eq 0 ] || { printf '%s\n' "${missing[@]}"; exit 1; }
  exit 0
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
