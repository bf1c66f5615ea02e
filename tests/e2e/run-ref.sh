#!/usr/bin/env bash
# The reference run of a test program: the 32-bit PowerPC GNU C compiler
# with the same data model and byte order, under qemu-ppc.  Standard output
# and exit status are the program's; a build failure exits 125.
#
#   tests/e2e/run-ref.sh file.c [args...]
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
powerpc-linux-gnu-gcc "${extra[@]}" -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -fshort-wchar \
  -Wl,--no-warn-mismatch -o "$work/prog" "$src" -lm 2>"$work/log" || { cat "$work/log" >&2; die "compiling failed"; }
# The program gets its own time limit: a caller's timeout ends only this
# script, and qemu would otherwise run on with no parent.
timeout -s KILL "${KORVO_RUN_TIMEOUT:-300}" qemu-ppc "$work/prog" "$@"
