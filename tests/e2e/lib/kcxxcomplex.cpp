// The inserters and extractors of std::complex<float>, <double> and
// <long double> for char streams, which <complex> declares extern: "(re,im)"
// written through an ostringstream with the stream's flags, and read as
// "re", "(re)" or "(re,im)".
// CXX_LIBRARY
#include <complex>
#include <istream>
#include <ostream>
#include <sstream>

namespace std {
template istream &operator>>(istream &, complex<float> &);
template ostream &operator<<(ostream &, const complex<float> &);
template istream &operator>>(istream &, complex<double> &);
template ostream &operator<<(ostream &, const complex<double> &);
template istream &operator>>(istream &, complex<long double> &);
template ostream &operator<<(ostream &, const complex<long double> &);
}  // namespace std
