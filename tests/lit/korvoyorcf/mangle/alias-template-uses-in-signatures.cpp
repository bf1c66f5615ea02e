// Names of function template instances whose signatures use alias
// templates: an alias kept over a parameter its type drops is spelled as
// the type it stands for (it was spelled as the alias: another unit's name
// differed), and a value an alias computes from the function template's
// parameters is spelled with them put in (it stopped with "mangled names
// of template arguments of this form is not available yet"; std::bind,
// std::get). The names are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_Z4.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_Z4.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z4bindIiEN6helperIXsr3or_IJ6is_intIN5decayIT_E4typeEES2_IPS6_EEE5valueES4_E4typeES4_
// CHECK: _Z4pickILj1E4pairEN9enable_ifIXltT_sr4sizeIT0_E5valueEiE4typeES3_
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct decay { typedef T type; };
template <class... B> struct or_ { static const bool value = false; };
template <class T> struct is_int { static const bool value = false; };
template <class T, class T2 = typename decay<T>::type> using sock = or_<is_int<T2>, is_int<T2*>>;
template <bool B, class F> struct helper { typedef int type; };
template <class F> typename helper<sock<F>::value, F>::type bind(F) { return 1; }

template <class T> struct size { static const unsigned value = 2; };
template <unsigned I, class T> using checked = typename enable_if<(I < size<T>::value), int>::type;
template <unsigned I, class T> checked<I, T> pick(T) { return I; }
struct pair {};
int use() { return bind(2) + pick<1>(pair()); }
