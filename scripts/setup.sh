# Shared by scripts/run and scripts/test: installs what is missing and builds.
# Sourced, not run.

KORV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KORV_BUILD="$KORV_ROOT/build/release"

# What the program needs to be built and to run (curl: the web API check).
KORV_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtkmm-3.0-dev libsqlite3-dev nlohmann-json3-dev libsimdjson-dev libzip-dev zlib1g-dev libpng-dev
  libglib2.0-dev-bin fonts-dejavu-core curl
)
KORV_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev
  xvfb xauth xdotool xclip imagemagick locales python3 python3-openpyxl python3-pil poppler-utils sqlite3 unzip
  clang
)
# The fuzz targets (tests/fuzz): clang with its libFuzzer and sanitizer
# runtimes.
KORV_FUZZ_PACKAGES=(clang libclang-rt-dev)

korv_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs only what is missing, so a machine that has everything needs
# neither apt-get nor a network.
korv_install() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    korv_as_root apt-get update -q
    korv_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# korv_build [all|program]: "all" (the default) builds everything, tests
# and benchmarks included; "program" only the program and what it needs.
# KORV_JOBS limits the compile jobs (all cores by default).
korv_build() {
  local what="${1:-all}"
  if [ "$what" = program ]; then
    cmake --preset release -S "$KORV_ROOT" -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF >/dev/null
    cmake --build "$KORV_BUILD" -j "${KORV_JOBS:-$(nproc)}" --target korv120lxv6 korv_make_catalog
  else
    cmake --preset release -S "$KORV_ROOT" -DKORV_BUILD_TESTS=ON -DKORV_BUILD_BENCH=ON >/dev/null
    cmake --build "$KORV_BUILD" -j "${KORV_JOBS:-$(nproc)}"
  fi
  # A first start needs a catalog; an existing one is left as it is.
  "$KORV_BUILD/korv_make_catalog" || echo "warning: the default catalog could not be created"
}

# The same libraries and tests compiled with clang into build/clang; nothing
# of it is run. Few jobs, so that it can go on beside the test run.
korv_build_clang() {
  cmake --preset clang -S "$KORV_ROOT" >/dev/null
  cmake --build "$KORV_ROOT/build/clang" -j "${KORV_CLANG_JOBS:-4}"
}
