// The index table of a std::gslice, which <valarray> leaves to the library:
// the offsets o + sum(i[k] * stride[k]) for every i[k] < size[k], the last
// dimension varying fastest.
// CXX_LIBRARY
#include <valarray>

namespace std {
gslice::_Indexer::_Indexer(size_t o, const valarray<size_t> &l, const valarray<size_t> &s)
    : _M_count(1), _M_start(o), _M_size(l), _M_stride(s) {
  const size_t dims = l.size();
  size_t total = dims ? 1 : 0;
  for (size_t k = 0; k < dims; ++k) total *= l[k];
  _M_index.resize(total);
  valarray<size_t> at(size_t(0), dims);
  for (size_t n = 0; n < total; ++n) {
    size_t off = o;
    for (size_t k = 0; k < dims; ++k) off += at[k] * s[k];
    _M_index[n] = off;
    for (size_t k = dims; k-- > 0;) {
      if (++at[k] < l[k]) break;
      at[k] = 0;
    }
  }
}
}  // namespace std
