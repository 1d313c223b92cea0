# Shared by scripts/play, scripts/test and scripts/windows: install what is missing on Debian
# 12, then configure and build into build/ (or $LAMPO_BUILD_DIR).
set -euo pipefail

LAMPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LAMPO_BUILD_DIR=${LAMPO_BUILD_DIR:-$LAMPO_ROOT/build}

# What builds and runs the program: the compiler and CMake, Qt, the font the
# pictures are drawn with at build time, Qt's translations, and lupdate and
# lrelease with their CMake package for the program's catalogue.
# scripts/play installs these alone.
LAMPO_PACKAGES_PLAY=(
  g++ cmake ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools
  fonts-comic-neue
)

# What the tests add (scripts/test installs both lists).
LAMPO_PACKAGES_TEST=(
  pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick
  dpkg-dev file
  # bench/avvio: instructions to the first paint, and a session bus of its own.
  valgrind dbus-daemon
  lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db groff-base
  # The fuzzing stage of scripts/test: clang and its libFuzzer and sanitizer
  # runtimes, which clang only recommends.
  clang libclang-rt-dev
  # The Windows stage: the cross compiler, GoogleTest's sources and Wine.
  g++-mingw-w64-x86-64-posix googletest wine wine64
)

# What scripts/windows adds to build the program for Windows: the cross
# compiler, Debian's source of qt6-base unpacked (dpkg-dev) and built
# against the host Qt's tools, Wine to run the drawing tools at build time,
# NSIS for the installer. fonts-wine gives Wine its own fonts (the frames'
# buttons, Tahoma).
LAMPO_PACKAGES_WINDOWS=(
  g++-mingw-w64-x86-64-posix dpkg-dev python3 wine wine64 fonts-wine nsis
)

# lampo_install_packages package...
lampo_install_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  # Another apt-get may hold the lock for a while: wait rather than fail.
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
  if [ "$(id -u)" -eq 0 ]; then
    "${apt[@]}" update -q && "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "${apt[@]}" update -q && sudo "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing and there is no sudo to install them:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
  fi
}

# lampo_configure [extra cmake arguments...]
lampo_configure() {
  cmake -S "$LAMPO_ROOT" -B "$LAMPO_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# lampo_build [extra cmake arguments...]: configures, then builds every target.
lampo_build() {
  lampo_configure "$@"
  cmake --build "$LAMPO_BUILD_DIR" --parallel "$(nproc)"
}
