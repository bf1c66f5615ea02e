// std::string of the cross g++'s C++ library headers: they declare
// basic_string<char> an extern template, so that programs call the members
// the library defines; this unit defines them all, as the library does, by
// an explicit instantiation compiled by korvoyorcf. Only a program that
// names std::string takes this unit from the archive.
// CXX_LIBRARY
#include <string>

template class std::basic_string<char>;
