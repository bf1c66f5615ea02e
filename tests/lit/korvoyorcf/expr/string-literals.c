// String literals at file scope: adjacent literals concatenate (a wide one
// makes the whole literal wide), subscripts of literals fold, and the
// function-name variables are empty outside functions in GNU C.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --allow-empty --implicit-check-not=error --implicit-check-not=warning
char a1[sizeof("ab" "cd") == 5 ? 1 : -1];
char a2[sizeof(L"ab") == 3 * sizeof(L'a') ? 1 : -1];
char a3[sizeof("a" L"b") == 3 * sizeof(L'a') ? 1 : -1];
char a5["abc"[1] == 'b' ? 1 : -1];
char a6[sizeof(__func__) == 1 ? 1 : -1];
char a7[sizeof(__FUNCTION__) == 1 ? 1 : -1];
