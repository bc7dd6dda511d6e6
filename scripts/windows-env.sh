# Sourced by the windows-* scripts: the cross-build with MinGW-w64 and the Qt for Windows
# of scripts/windows-qt, and Wine to run what it builds.
#   vlm_windows_ensure_packages P...  installs the Debian packages that are missing
#   vlm_windows_init            finds (or builds) Qt, sets WINEPATH and Wine's quiet settings
#   vlm_wine_prefix             a fresh Wine prefix in a temporary folder (WINEPREFIX)
#   vlm_wine_cleanup            stops that prefix's wineserver and removes the prefix
#   vlm_windows_build DIR ARGS  configures and builds the program for Windows in DIR

# Debian 12 puts no wine64 on the PATH.
VLM_WINE=/usr/lib/wine/wine64

vlm_windows_ensure_packages() {
  local missing=() p sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
      $sudo apt-get install -y -qq "${missing[@]}" && return 0
    echo "apt-get failed (the dpkg lock may be held); retrying in 15 s" >&2
    sleep 15
  done
  return 1
}

vlm_windows_init() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  VLM_QT=$("$here/windows-qt")
  local dirs=("$VLM_QT/bin") dll
  for dll in libstdc++-6.dll libwinpthread-1.dll; do
    dirs+=("$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")")")
  done
  VLM_MINGW_DLL_DIRS=("${dirs[@]:1}")
  WINEPATH=$(printf 'Z:%s;' "${dirs[@]}")
  export WINEPATH=${WINEPATH%;}
  # No debug chatter, and no offer to install Mono or Gecko in a new prefix.
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

vlm_wine_prefix() {
  VLM_WINE_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vlm-wine.XXXXXX")
  export WINEPREFIX=$VLM_WINE_PREFIX
  "$VLM_WINE" wineboot -i >/dev/null 2>&1 || true
  "$VLM_WINE" cmd /c ver >/dev/null 2>&1 ||
    { echo "Wine does not start in a fresh prefix" >&2; return 1; }
}

vlm_wine_cleanup() {
  if [ -n "${VLM_WINE_PREFIX:-}" ] && [ -d "$VLM_WINE_PREFIX" ]; then
    WINEPREFIX=$VLM_WINE_PREFIX wineserver -k 2>/dev/null || true
    WINEPREFIX=$VLM_WINE_PREFIX wineserver -w 2>/dev/null || true
    rm -rf "$VLM_WINE_PREFIX"
  fi
}

# -O2: at -O3 this GCC (12) warns falsely of overlapping copies inside std::string
# (-Wrestrict, GCC bug 105651), which CI's -Werror turns into a failed build.
vlm_windows_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$VLM_QT/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$VLM_WINE" \
    "$@" >/dev/null
  cmake --build "$dir" -j "${VLM_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}"
}
