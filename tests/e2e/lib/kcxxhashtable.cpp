// The bucket policy the C++ library's <unordered_map> and <unordered_set>
// call in its compiled library: bucket counts are primes (one bucket for
// none), and a table grows (at least doubling) once its elements would
// exceed the buckets times the maximum load factor.
// CXX_LIBRARY
#include <unordered_map>

namespace std {
namespace __detail {
namespace {

bool is_prime(std::size_t n) {
  if (n < 2) return false;
  for (std::size_t d = 2; d <= n / d; ++d)
    if (n % d == 0) return false;
  return true;
}

}  // namespace

std::size_t _Prime_rehash_policy::_M_next_bkt(std::size_t n) const {
  std::size_t buckets = n == 0 ? 1 : n;
  while (buckets > 1 && !is_prime(buckets)) ++buckets;
  if (buckets == 1 && n != 0) buckets = 2;
  _M_next_resize = static_cast<std::size_t>(__builtin_floor(buckets * (double)_M_max_load_factor));
  return buckets;
}

std::pair<bool, std::size_t> _Prime_rehash_policy::_M_need_rehash(std::size_t n_bkt, std::size_t n_elt,
                                                                  std::size_t n_ins) const {
  if (n_elt + n_ins <= _M_next_resize) return std::pair<bool, std::size_t>(false, 0);
  double min_bkts = (n_elt + n_ins) / (double)_M_max_load_factor;
  if (min_bkts >= n_bkt) {
    std::size_t wanted = static_cast<std::size_t>(__builtin_floor(min_bkts)) + 1;
    if (wanted < n_bkt * _S_growth_factor) wanted = n_bkt * _S_growth_factor;
    return std::pair<bool, std::size_t>(true, _M_next_bkt(wanted));
  }
  _M_next_resize = static_cast<std::size_t>(__builtin_floor(n_bkt * (double)_M_max_load_factor));
  return std::pair<bool, std::size_t>(false, 0);
}

}  // namespace __detail
}  // namespace std
