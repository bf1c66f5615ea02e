#!/usr/bin/env bash
# The reference run of a test program: the 32-bit PowerPC GNU C compiler
# with the same data model and byte order, under qemu-ppc.  Standard output
# and exit status are the program's; a build failure exits 125.  A .cpp
# program is built by the C++ compiler of the same tool set (C++11, or C++14
# with a line "// C++14").  The
# units its lines "// UNIT: FILE [OPTIONS]" name (FILE beside it) are built
# with it (OPTIONS are korvoyorcf's, not used here).
#
#   tests/e2e/run-ref.sh file.c|file.cpp [args...]
set -u
die() { echo "run-ref.sh: $*" >&2; exit 125; }
[ $# -ge 1 ] || die "usage: run-ref.sh file.c [args...]"
src="$1"; shift
command -v powerpc-linux-gnu-gcc >/dev/null || die "powerpc-linux-gnu-gcc is not installed"
command -v qemu-ppc >/dev/null || die "qemu-ppc is not installed"
work="$(mktemp -d "${TMPDIR:-/tmp}/run-ref.XXXXXX")" || die "cannot make a work directory"
trap 'rm -rf "$work"' EXIT
extra=()
[ -n "${KORVO_E2E_EXTRA_INCLUDE:-}" ] && extra=(-I"$KORVO_E2E_EXTRA_INCLUDE")
# KORVO_REF_CFLAGS: more options for the reference build, e.g. -frounding-math
# for a program that changes the rounding mode under FENV_ACCESS.
[ -n "${KORVO_REF_CFLAGS:-}" ] && { read -r -a ref_flags <<<"$KORVO_REF_CFLAGS"; extra+=("${ref_flags[@]}"); }
case "$src" in
  *.cpp) cc=(powerpc-linux-gnu-g++ -std=c++11)
     grep -q '^// C++14' "$src" && cc[1]=-std=c++14 ;;
  *) cc=(powerpc-linux-gnu-gcc -std=gnu99 -fshort-wchar)
     # A program with a line "// C11" is C11 (u"", U"", u8"" literals).
     grep -q '^// C11' "$src" && cc[1]=-std=gnu11 ;;
esac
command -v "${cc[0]}" >/dev/null || die "${cc[0]} is not installed"
dir=.
case "$src" in */*) dir="${src%/*}" ;; esac
units=()
while read -r unit _; do units+=("$dir/$unit"); done < <(sed -n 's|^// UNIT: *||p' "$src")
# The GNU C library reads the floating-point control register with an
# instruction qemu-ppc refuses: every program gets the handler that does it.
# It is compiled (as C) once per cache directory when there is one
# (KORVO_E2E_CACHE, else $KORVO_BIN/e2e): compiling it again for every
# program was a quarter of a reference build.
mffsl="${BASH_SOURCE[0]%/*}/selftest/ref_mffsl.c"
cache="${KORVO_E2E_CACHE:-${KORVO_BIN:+$KORVO_BIN/e2e}}"
if [ -n "$cache" ]; then
  mkdir -p "$cache" || die "cannot make $cache"
  exec 9>"$cache/.ref-lock"
  flock 9
  obj="$cache/ref_mffsl.o"
  if [ ! -s "$obj" ] || [ "$mffsl" -nt "$obj" ] || [ "${BASH_SOURCE[0]}" -nt "$obj" ]; then
    powerpc-linux-gnu-gcc -O0 -w -mlong-double-64 -fsigned-char -funsigned-bitfields -c -o "$obj.tmp" "$mffsl" ||
      die "compiling $mffsl failed"
    mv "$obj.tmp" "$obj"
  fi
  flock -u 9
  exec 9>&-
  units+=("$obj")
else
  units+=("$mffsl")
fi
"${cc[@]}" "${extra[@]}" -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields \
  -Wl,--no-warn-mismatch -o "$work/prog" "$src" ${units[@]+"${units[@]}"} -lm 2>"$work/log" || { cat "$work/log" >&2; die "compiling failed"; }
# The program gets its own time limit: a caller's timeout ends only this
# script, and qemu would otherwise run on with no parent.
timeout -s KILL "${KORVO_RUN_TIMEOUT:-300}" qemu-ppc "$work/prog" "$@"
