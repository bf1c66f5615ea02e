#!/usr/bin/env bash
# Compiles one C program with korvoyorcf (GNU C, -O0), links it with the
# start file and the test library (compiled by korvoyorcf too: its C++ units,
# lib/*.cpp, with exception handling; an archive, of which the program takes
# the units it needs) and runs it under qemu-ppc64.  Its standard output and exit status are the program's.
# A compile or link failure exits 125 with the reason on standard error.
# A .cpp program is compiled as C++ (C++11 with bool and wchar_t keywords and run-time type
# information and array operator new and delete, as g++ does by default; a destructor
# declared without an exception specification is noexcept unless a base's or member's
# destructor may throw, as in g++ from 4.8 on, which the default GNU version predates); it links with the
# same C library, so it may use only what tests/e2e/include declares.
# A .cpp program with a line "// EXCEPTIONS" has exception handling on (the
# test library's kcxxeh.c is its run-time; the link adds .eh_frame_hdr).
# A .c program with a line "// C11" is compiled as C11 (GNU C11 in the
# reference build), a .cpp program with a line "// C++14" as C++14.
# A line "// UNIT: FILE [OPTIONS]" names another unit of the program (FILE
# beside it), compiled as the program is, with OPTIONS after its options.
#
#   tests/e2e/run-c.sh file.c|file.cpp [args...]
#
# KORVO_BIN names the directory of korvoyorcf and daroduvuza (default: the
# build directory beside this tree); KORVO_E2E_CACHE where the start file
# and the library objects are kept (default: $KORVO_BIN/e2e, or a directory
# of its own for KORVO_E2E_LIB_CFLAGS).
set -u
# Every corpus program runs this script, and a process start is dear on a
# loaded machine: paths and names are worked out in the shell, not by
# dirname/basename/find.
abs_dir() {  # abs_dir DIR: sets REPLY to DIR's absolute path
  local back="$PWD"
  cd "$1" 2>/dev/null || return 1
  REPLY="$PWD"; cd "$back"
}
case "$0" in */*) abs_dir "${0%/*}" ;; *) abs_dir . ;; esac
here="$REPLY"
abs_dir "${KORVO_BIN:-$here/../../build}" || { echo "run-c.sh: no directory ${KORVO_BIN:-$here/../../build}" >&2; exit 125; }
bin="$REPLY"
cache="${KORVO_E2E_CACHE:-$bin/e2e}"
CFLAGS=(-Xc=mixed+gnu_ext+c99 -O0 -I"$here/include")
# KORVO_E2E_EXTRA_INCLUDE: one more include directory (csmith's runtime).
[ -n "${KORVO_E2E_EXTRA_INCLUDE:-}" ] && CFLAGS+=(-I"$KORVO_E2E_EXTRA_INCLUDE")
# KORVO_E2E_CFLAGS: more options for the program (not the library), e.g. -Xmopt=1.
read -r -a PROG_FLAGS <<<"${KORVO_E2E_CFLAGS:-}"
# KORVO_E2E_LIB_CFLAGS: more options for the library's units (a benchmark
# that compares with a library built optimised gives -O2). Such a library
# is kept apart from the plain one: in its own cache directory, named after
# the options, unless KORVO_E2E_CACHE names one.
read -r -a LIB_FLAGS <<<"${KORVO_E2E_LIB_CFLAGS:-}"
if [ -n "${KORVO_E2E_LIB_CFLAGS:-}" ] && [ -z "${KORVO_E2E_CACHE:-}" ]; then
  cache="$bin/e2e-lib${KORVO_E2E_LIB_CFLAGS//[^A-Za-z0-9=]/_}"
fi
# KORVO_COMPILE_TIMEOUT: seconds one compile may take; a compile that runs
# longer is stopped and counts as a failure (a compiler that hangs). A
# korvoyorcf built with the sanitizers compiles several times slower: its
# default is four times the plain one (as sanitized_build.py gives the
# Python scripts).
if [ -n "${KORVO_COMPILE_TIMEOUT:-}" ]; then
  COMPILE_TIMEOUT="$KORVO_COMPILE_TIMEOUT"
elif readelf -d "$bin/korvoyorcf" 2>/dev/null | grep -q 'libasan\.so'; then
  COMPILE_TIMEOUT=1200
else
  COMPILE_TIMEOUT=300
fi
# KORVO_E2E_KEEP_PROGRAM: a directory that receives the program's object as
# the compiler wrote it (program.o, before the relocations are rewritten)
# and its compile options (program.flags, one a line), for a later check
# that compiles it again with -g (run_corpus.py --debug-check).
KEEP_PROGRAM="${KORVO_E2E_KEEP_PROGRAM:-}"

die() { echo "run-c.sh: $*" >&2; exit 125; }
# cxx_library_flags ARRAY: sets ARRAY to the options of a unit with a line
# "// CXX_LIBRARY", one that uses the cross g++'s C++ library headers (GNU
# C++ as they need it, their include directories as g++ lists them, system
# headers as they are to g++ (their warnings are not the program's); g++
# 12's configuration asks __has_builtin, answered here, and the C library's
# headers make assembler names with g++'s empty __USER_LABEL_PREFIX__; the
# headers choose how std::make_exception_ptr makes its exception by g++ 12's
# feature macros of exceptions and type information: without them it gives
# the null pointer; the g++ driver defines _GNU_SOURCE for C++, and the C
# library's headers declare what <mutex> and <condition_variable> use,
# pthread_cond_clockwait among them, only with it; the reference builds
# with -std=c++11, under which g++ defines __STRICT_ANSI__, and the headers
# follow it: <regex> refuses an escaped ordinary character of the POSIX
# grammars only then).
cxx_library_flags() {
  local -n flags="$1"
  flags=(-Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname --c++11 -Xgnuversion=470
         '-D__has_builtin(x)=0' -D__USER_LABEL_PREFIX__= -D__cpp_exceptions=199711
         -D__cpp_rtti=199711 -D_GNU_SOURCE -D__STRICT_ANSI__ -O0)
  local dir
  while read -r dir; do
    case "$dir" in /*) flags+=(--sys_include="$dir") ;; esac
  done < <(powerpc-linux-gnu-g++ -std=c++11 -xc++ -E -v /dev/null 2>&1 >/dev/null |
           sed -n '/search starts here:/,/End of search list/p')
}
[ $# -ge 1 ] || die "usage: run-c.sh file.c [args...]"
src="$1"; shift
[ -f "$src" ] || die "no such file: $src"
case "$src" in */*) abs_dir "${src%/*}" ;; *) abs_dir . ;; esac
src="$REPLY/${src##*/}"
LANG_FLAGS=("${CFLAGS[@]}")
case "$src" in
  # A C program with a line "// C11" is compiled as C11.
  *.c) grep -q '^// C11' "$src" && LANG_FLAGS+=(--c11) ;;
  *.cpp) LANG_FLAGS=(-Xc=cp+bool+wchar_t+rtti+array_nd --c++11 -O0 -I"$here/include")
    # A program with a line "// EXCEPTIONS" is compiled with exception handling.
    grep -q '^// EXCEPTIONS' "$src" && LANG_FLAGS[0]="${LANG_FLAGS[0]}+exceptions"
    # "// TYPE_TRAITS": the GNU type-trait keywords (__is_class ...).
    grep -q '^// TYPE_TRAITS' "$src" && LANG_FLAGS+=(--type_traits_helpers)
    grep -q '^// CXX_LIBRARY' "$src" && cxx_library_flags LANG_FLAGS
    # A program with a line "// C++14" is compiled as C++14.
    if grep -q '^// C++14' "$src"; then
      for i in "${!LANG_FLAGS[@]}"; do [ "${LANG_FLAGS[$i]}" = --c++11 ] && LANG_FLAGS[$i]=--c++14; done
    fi
    LANG_FLAGS+=(--implicit_noexcept) ;;
esac
for tool in powerpc64-linux-gnu-ld powerpc64-linux-gnu-ar qemu-ppc64; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done
[ -x "$bin/korvoyorcf" ] && [ -x "$bin/daroduvuza" ] && [ -x "$bin/fixrelocs" ] || die "korvoyorcf/daroduvuza/fixrelocs not found in $bin"

work="$(mktemp -d "${TMPDIR:-/tmp}/run-c.XXXXXX")" || die "cannot make a work directory"
trap 'rm -rf "$work"' EXIT

# compile SOURCE OBJECT [--keep | OPTIONS...]: korvoyorcf writes the object
# through its integrated assembler; the log goes to standard error on
# failure. --keep: the program's own unit, kept for KORVO_E2E_KEEP_PROGRAM.
compile() {
  local keep="" rc=0
  [ "${3:-}" = --keep ] && { keep=1; set -- "$1" "$2"; }
  # In the work directory: the compiler's side files (data stream) stay there.
  (cd "$work" && timeout -s KILL "$COMPILE_TIMEOUT" "$bin/korvoyorcf" "${LANG_FLAGS[@]}" ${PROG_FLAGS[@]+"${PROG_FLAGS[@]}"} "${@:3}" -s "$2" "$1") >"$work/compile.log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ] || [ ! -s "$2" ]; then
    cat "$work/compile.log" >&2
    [ "$rc" -eq 137 ] && die "compiling $1 did not finish in $COMPILE_TIMEOUT s"
    die "compiling $1 failed"
  fi
  if [ -n "$keep" ] && [ -n "$KEEP_PROGRAM" ]; then
    cp "$2" "$KEEP_PROGRAM/program.o" || die "keeping $2 failed"
    printf '%s\n' "${LANG_FLAGS[@]}" ${PROG_FLAGS[@]+"${PROG_FLAGS[@]}"} >"$KEEP_PROGRAM/program.flags"
  fi
  "$bin/fixrelocs" "$2" || die "rewriting the relocations of $2 failed"
}

# The start file and the library are built once per cache directory and
# rebuilt when their sources or the compiler change.
[ -d "$cache" ] || mkdir -p "$cache" || die "cannot make $cache"
lock="$cache/.lock"
exec 9>"$lock"
flock 9
if [ ! -s "$cache/crt0.o" ] || [ "$here/crt0.s" -nt "$cache/crt0.o" ] || [ "$bin/daroduvuza" -nt "$cache/crt0.o" ]; then
  "$bin/daroduvuza" -o "$cache/crt0.o.tmp" "$here/crt0.s" >&2 || die "assembling the start file failed"
  "$bin/fixrelocs" "$cache/crt0.o.tmp" || die "rewriting the start file failed"
  mv "$cache/crt0.o.tmp" "$cache/crt0.o"
fi
# Assembly units of the library (the out-of-line register saves).
lib_objs=()
for unit in "$here"/lib/*.s; do
  name="${unit##*/}"; name="${name%.s}"
  if [ ! -s "$cache/$name.o" ] || [ "$unit" -nt "$cache/$name.o" ] || [ "$bin/daroduvuza" -nt "$cache/$name.o" ]; then
    "$bin/daroduvuza" -o "$cache/$name.o.tmp" "$unit" >&2 || die "assembling $unit failed"
    "$bin/fixrelocs" "$cache/$name.o.tmp" || die "rewriting $unit failed"
    mv "$cache/$name.o.tmp" "$cache/$name.o"
  fi
  lib_objs+=("$cache/$name.o")
done
# The library is one object per unit of lib/.  A unit that did not compile
# is not tried again until the compiler or the unit changes; programs that
# do not need it still link and run, and a program that does is stopped
# with the unit's recorded reason.
failed_units=()
# The newest header of the library: a unit is rebuilt when it is newer.
newest_header=""
for h in "$here"/lib/*.h; do
  [ -z "$newest_header" ] || [ "$h" -nt "$newest_header" ] && newest_header="$h"
done
for unit in "$here"/lib/*.c "$here"/lib/*.cpp; do
  name="${unit##*/}"; name="${name%.*}"
  if [ -s "$cache/$name.fail" ] && [ "$cache/$name.fail" -nt "$unit" ] && [ "$cache/$name.fail" -nt "$bin/korvoyorcf" ] &&
     [ "$cache/$name.fail" -nt "$here/run-c.sh" ]; then
    failed_units+=("$name"); continue
  fi
  # This script is a source too: it gives the units their options.
  if [ ! -s "$cache/$name.o" ] || [ "$unit" -nt "$cache/$name.o" ] || [ "$bin/korvoyorcf" -nt "$cache/$name.o" ] ||
     [ "$here/run-c.sh" -nt "$cache/$name.o" ] ||
     { [ -n "$newest_header" ] && [ "$newest_header" -nt "$cache/$name.o" ]; }; then
    rm -f "$cache/$name.fail" "$cache/$name.o"
    # A C++ unit of the library is compiled with exception handling, one
    # with a line "// CXX_LIBRARY" with the C++ library headers.
    UNIT_FLAGS=("${CFLAGS[@]}")
    case "$unit" in
      *.cpp) UNIT_FLAGS=(-Xc=cp+bool+wchar_t+rtti+array_nd+exceptions --c++11 -O0 -I"$here/include")
        grep -q '^// CXX_LIBRARY' "$unit" && cxx_library_flags UNIT_FLAGS
        UNIT_FLAGS+=(--implicit_noexcept) ;;
    esac
    UNIT_FLAGS+=(${LIB_FLAGS[@]+"${LIB_FLAGS[@]}"})
    if ! (cd "$work" && timeout -s KILL "$COMPILE_TIMEOUT" "$bin/korvoyorcf" "${UNIT_FLAGS[@]}" -s "$work/$name.o" "$unit") >"$work/compile.log" 2>&1 ||
       [ ! -s "$work/$name.o" ]; then
      { cat "$work/compile.log"; echo "compiling $unit failed"; } >"$cache/$name.fail"
      failed_units+=("$name"); continue
    fi
    "$bin/fixrelocs" "$work/$name.o" || die "rewriting the relocations of $unit failed"
    mv "$work/$name.o" "$cache/$name.o"
  fi
  lib_objs+=("$cache/$name.o")
done
# The objects go into one archive, so that a program takes only the units
# whose symbols it needs (a C++ unit of the library may itself need what
# no C program has). It is made again when its list of objects changes or
# one of them is newer.
archive="$cache/libk.a"
stale=""
listed=""
[ -s "$archive" ] && [ -f "$cache/libk.list" ] && read -r listed <"$cache/libk.list"
[ "$listed" = "${lib_objs[*]}" ] || stale=1
for obj in "${lib_objs[@]}"; do [ "$obj" -nt "$archive" ] && stale=1; done
if [ -n "$stale" ]; then
  rm -f "$archive.tmp"
  powerpc64-linux-gnu-ar rcs "$archive.tmp" "${lib_objs[@]}" || die "making the library archive failed"
  mv "$archive.tmp" "$archive"
  printf '%s\n' "${lib_objs[*]}" >"$cache/libk.list"
fi
flock -u 9

compile "$src" "$work/prog.o" --keep
prog_objs=("$work/prog.o")
while read -r unit unit_flags; do
  read -r -a unit_flags <<<"$unit_flags"
  compile "${src%/*}/$unit" "$work/unit${#prog_objs[@]}.o" ${unit_flags[@]+"${unit_flags[@]}"}
  prog_objs+=("$work/unit${#prog_objs[@]}.o")
done < <(sed -n 's|^// UNIT: *||p' "$src")
if ! powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize --eh-frame-hdr -o "$work/prog" \
     "$cache/crt0.o" "${prog_objs[@]}" "$archive" 2>"$work/link.log"; then
  # A symbol left undefined that a unit which did not compile defines: the
  # program needs that unit, and its reason is the program's.
  for name in "${failed_units[@]}"; do
    for sym in $(sed -n "s/.*undefined reference to \`\.\{0,1\}\([A-Za-z_0-9]*\)'.*/\1/p" "$work/link.log" | sort -u); do
      if grep -qE "^[A-Za-z_].*[ *]$sym\(" "$here"/lib/"$name".c* 2>/dev/null; then
        cat "$cache/$name.fail" >&2
        die "the program needs $sym from lib/$name.c, which did not compile"
      fi
    done
  done
  cat "$work/link.log" >&2
  die "linking failed"
fi
# KORVO_E2E_EXE: keep the linked program there too (the benchmark times it).
[ -n "${KORVO_E2E_EXE:-}" ] && cp "$work/prog" "$KORVO_E2E_EXE"
# The program gets its own time limit: a caller's timeout ends only this
# script, and qemu would otherwise run on with no parent.
timeout -s KILL "${KORVO_RUN_TIMEOUT:-300}" qemu-ppc64 "$work/prog" "$@"
