// Library use: istream_iterator and ostream_iterator with algorithms,
// istreambuf_iterator, stream exceptions, cout formatting.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <sstream>
#include <iterator>
#include <vector>
#include <algorithm>
#include <numeric>
#include <string>
#include <iostream>
#include <map>
// Feeds stream contents to standard algorithms through iterators and writes results back the same
// way. A default-constructed stream iterator marks the end of input. The sorted vector v is reused
// later to draw rows of stars, so the sort must come first. Output mixes printf and cout, whose
// default synchronisation keeps the order.
int main() {
  std::istringstream in("5 3 9 1 7 2 8");
  // The extra parentheses stop this from being parsed as a function declaration.
  std::vector<int> v((std::istream_iterator<int>(in)), std::istream_iterator<int>());
  std::sort(v.begin(), v.end());
  std::ostringstream out; std::copy(v.begin(), v.end(), std::ostream_iterator<int>(out, ","));
  printf("%s %u\n", out.str().c_str(), (unsigned)v.size());
  std::istringstream words("the cat the dog a cat the end");
  std::map<std::string, int> freq; std::for_each(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>(), [&freq](const std::string& w) { ++freq[w]; });
  for (auto& kv : freq) std::cout << kv.first << ':' << kv.second << ' '; std::cout << std::endl;
  // Without noskipws the char iterator would skip the space and yield "abcdef".
  std::istringstream cs("abc def"); cs >> std::noskipws; std::string chars((std::istream_iterator<char>(cs)), std::istream_iterator<char>()); std::cout << '[' << chars << ']' << '\n';
  // The buffer iterator bypasses formatted extraction, so tab and newline count too: 9 characters.
  std::istringstream buf("raw\ttext\n"); std::string raw((std::istreambuf_iterator<char>(buf)), std::istreambuf_iterator<char>()); std::cout << raw.size() << '\n';
  std::ostringstream o2; std::transform(v.begin(), v.end(), std::ostream_iterator<std::string>(o2, " "), [](int x) { return std::string(x, '*'); }); std::cout << o2.str() << '\n';
  // Reading from the empty stream sets failbit, which the exception mask turns into a throw.
  std::stringstream ss; ss.exceptions(std::ios::failbit); try { int x; ss >> x; } catch (std::ios_base::failure& e) { std::cout << "failure thrown\n"; }
  std::cout << std::accumulate(std::istream_iterator<int>(*new std::istringstream("1 2 3")), std::istream_iterator<int>(), 0) << '\n';
  // internal puts the fill between sign and digits, giving -_____42; the width then resets, so '|'
  // is not padded.
  std::ostringstream o3; o3.width(8); o3.fill('_'); o3 << std::internal << -42; o3 << '|' << std::hex << std::showbase << 48879; std::cout << o3.str() << '\n';
  std::cout.setf(std::ios::fixed); std::cout.precision(2); std::cout << 3.14159 << ' ' << 2.0 << '\n';
  std::cerr.flush(); std::cout << std::flush;
  return 0;
}
