#!/bin/sh
# library_use.sh KORVOYORCF HEADER: compiles the use of the header in
# library-uses.cpp (--no_code_gen) with the options of a "// CXX_LIBRARY"
# corpus program and the cross g++'s include directories (its -v list).
ours="$1"; header="$2"
set --
for dir in $(powerpc-linux-gnu-g++ -std=c++11 -xc++ -E -v /dev/null 2>&1 >/dev/null |
             sed -n '/search starts here:/,/End of search list/p' | sed -n 's|^ \(/.*\)|\1|p'); do
  set -- "$@" --sys_include="$dir"
done
exec "$ours" -Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname --c++11 -Xgnuversion=470 \
  '-D__has_builtin(x)=0' -D__USER_LABEL_PREFIX__= -D__cpp_exceptions=199711 -D__cpp_rtti=199711 \
  --implicit_noexcept --no_code_gen "-DUSE_$header" "$@" "$(dirname "$0")/library-uses.cpp"
