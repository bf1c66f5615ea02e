// std::wstring of the cross g++'s C++ library headers, defined as
// kcxxstring.cpp defines std::string: by an explicit instantiation of the
// extern template basic_string<wchar_t>. Its character traits call the
// test library's wide functions (wcslen, wmemcpy, wmemcmp, wmemchr ...) on
// this target's 16-bit wchar_t. Only a program that names std::wstring
// takes this unit from the archive.
// CXX_LIBRARY
#include <string>

template class std::basic_string<wchar_t>;
