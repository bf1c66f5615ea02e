// The bucket policy the C++ library's <unordered_map> and <unordered_set>
// call in its compiled library: bucket counts come from a fixed list of
// primes, each about 8 percent above the one before (small requests from a
// short list), so a table's bucket counts take the same steps as under the
// library itself; a table that allocates its first buckets for an
// insertion makes room for 11 elements, and one that must grow at least
// doubles its buckets. And std::hash<long double>, which the library's
// header only declares.
// CXX_LIBRARY
#include <algorithm>
#include <unordered_map>

namespace std {
namespace __detail {
namespace {

// The counts above 16; the last one is where growth stops.
const unsigned long primes[] = {
    17ul, 19ul, 23ul, 29ul, 31ul, 37ul, 41ul, 43ul,
    47ul, 53ul, 59ul, 61ul, 67ul, 71ul, 73ul, 79ul,
    83ul, 89ul, 97ul, 103ul, 109ul, 113ul, 127ul, 137ul,
    139ul, 149ul, 157ul, 167ul, 179ul, 193ul, 199ul, 211ul,
    227ul, 241ul, 257ul, 277ul, 293ul, 313ul, 337ul, 359ul,
    383ul, 409ul, 439ul, 467ul, 503ul, 541ul, 577ul, 619ul,
    661ul, 709ul, 761ul, 823ul, 887ul, 953ul, 1031ul, 1109ul,
    1193ul, 1289ul, 1381ul, 1493ul, 1613ul, 1741ul, 1879ul, 2029ul,
    2179ul, 2357ul, 2549ul, 2753ul, 2971ul, 3209ul, 3469ul, 3739ul,
    4027ul, 4349ul, 4703ul, 5087ul, 5503ul, 5953ul, 6427ul, 6949ul,
    7517ul, 8123ul, 8783ul, 9497ul, 10273ul, 11113ul, 12011ul, 12983ul,
    14033ul, 15173ul, 16411ul, 17749ul, 19183ul, 20753ul, 22447ul, 24281ul,
    26267ul, 28411ul, 30727ul, 33223ul, 35933ul, 38873ul, 42043ul, 45481ul,
    49201ul, 53201ul, 57557ul, 62233ul, 67307ul, 72817ul, 78779ul, 85229ul,
    92203ul, 99733ul, 107897ul, 116731ul, 126271ul, 136607ul, 147793ul, 159871ul,
    172933ul, 187091ul, 202409ul, 218971ul, 236897ul, 256279ul, 277261ul, 299951ul,
    324503ul, 351061ul, 379787ul, 410857ul, 444487ul, 480881ul, 520241ul, 562841ul,
    608903ul, 658753ul, 712697ul, 771049ul, 834181ul, 902483ul, 976369ul, 1056323ul,
    1142821ul, 1236397ul, 1337629ul, 1447153ul, 1565659ul, 1693859ul, 1832561ul, 1982627ul,
    2144977ul, 2320627ul, 2510653ul, 2716249ul, 2938679ul, 3179303ul, 3439651ul, 3721303ul,
    4026031ul, 4355707ul, 4712381ul, 5098259ul, 5515729ul, 5967347ul, 6456007ul, 6984629ul,
    7556579ul, 8175383ul, 8844859ul, 9569143ul, 10352717ul, 11200489ul, 12117689ul, 13109983ul,
    14183539ul, 15345007ul, 16601593ul, 17961079ul, 19431899ul, 21023161ul, 22744717ul, 24607243ul,
    26622317ul, 28802401ul, 31160981ul, 33712729ul, 36473443ul, 39460231ul, 42691603ul, 46187573ul,
    49969847ul, 54061849ul, 58488943ul, 63278561ul, 68460391ul, 74066549ul, 80131819ul, 86693767ul,
    93793069ul, 101473717ul, 109783337ul, 118773397ul, 128499677ul, 139022417ul, 150406843ul, 162723577ul,
    176048909ul, 190465427ul, 206062531ul, 222936881ul, 241193053ul, 260944219ul, 282312799ul, 305431229ul,
    330442829ul, 357502601ul, 386778277ul, 418451333ul, 452718089ul, 489790921ul, 529899637ul, 573292817ul,
    620239453ul, 671030513ul, 725980837ul, 785430967ul, 849749479ul, 919334987ul, 994618837ul, 1076067617ul,
    1164186217ul, 1259520799ul, 1362662261ul, 1474249943ul, 1594975441ul, 1725587117ul, 1866894511ul, 2019773507ul,
    2185171673ul, 2364114217ul, 2557710269ul, 2767159799ul, 2993761039ul, 3238918481ul, 3504151727ul, 3791104843ul,
    4101556399ul, 4294967291ul,
};
const std::size_t prime_count = sizeof primes / sizeof primes[0];

}  // namespace

std::size_t _Prime_rehash_policy::_M_next_bkt(std::size_t n) const {
  static const unsigned char small[] = {2, 2, 2, 3, 5, 5, 7, 7, 11, 11, 11, 11, 13, 13};
  if (n < sizeof small) {
    // No elements yet: one bucket, and the next insertion allocates.
    if (n == 0) return 1;
    _M_next_resize = static_cast<std::size_t>(__builtin_floor(small[n] * (double)_M_max_load_factor));
    return small[n];
  }
  const unsigned long *last = primes + prime_count - 1;
  const unsigned long *p = std::lower_bound(primes, last, static_cast<unsigned long>(n));
  if (p == last)
    _M_next_resize = static_cast<std::size_t>(-1);
  else
    _M_next_resize = static_cast<std::size_t>(__builtin_floor(*p * (double)_M_max_load_factor));
  return *p;
}

std::pair<bool, std::size_t> _Prime_rehash_policy::_M_need_rehash(std::size_t n_bkt, std::size_t n_elt,
                                                                  std::size_t n_ins) const {
  if (n_elt + n_ins <= _M_next_resize) return std::pair<bool, std::size_t>(false, 0);
  // Nothing allocated yet (no resize point): room for 11 elements at once.
  std::size_t elements = n_elt + n_ins;
  if (!_M_next_resize && elements < 11) elements = 11;
  double min_bkts = elements / (double)_M_max_load_factor;
  if (min_bkts >= n_bkt) {
    std::size_t wanted = static_cast<std::size_t>(__builtin_floor(min_bkts)) + 1;
    if (wanted < n_bkt * _S_growth_factor) wanted = n_bkt * _S_growth_factor;
    return std::pair<bool, std::size_t>(true, _M_next_bkt(wanted));
  }
  _M_next_resize = static_cast<std::size_t>(__builtin_floor(n_bkt * (double)_M_max_load_factor));
  return std::pair<bool, std::size_t>(false, 0);
}

}  // namespace __detail

// std::hash<long double>, the one hash of a scalar the compiled library
// defines: the mantissa's bits in two words, and the exponent spread over
// the word, so that values a power of two apart differ (0 and -0 hash to
// 0). It gives the library's values.
std::size_t hash<long double>::operator()(long double value) const noexcept {
  if (value == 0.0L) return 0;
  int exponent;
  value = __builtin_frexpl(value, &exponent);
  value = value < 0.0L ? -(value + 0.5L) : value;
  const long double word = __SIZE_MAX__ + 1.0L;
  value *= word;
  const std::size_t high = static_cast<std::size_t>(value);
  value = (value - static_cast<long double>(high)) * word;
  const std::size_t spread = __SIZE_MAX__ / __LDBL_MAX_EXP__;
  return high + static_cast<std::size_t>(value) + spread * static_cast<std::size_t>(exponent);
}
}  // namespace std
