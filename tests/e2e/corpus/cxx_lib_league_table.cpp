// CXX_LIBRARY
// A sports league table: match results as std::tuple unpacked with
// std::tie, team records in a std::array, standings ordered by comparing
// std::tuple keys (points, goal difference, goals) and then the name,
// pairs compared lexicographically, and the
// <algorithm>/<numeric> pieces a report needs: stable_sort, partition,
// unique, lower_bound, accumulate, inner_product, next_permutation,
// nth_element, minmax_element and count_if.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct Team {
  std::string name;
  int played, won, drawn, lost, goals_for, goals_against;
  int points() const { return 3 * won + drawn; }
  int diff() const { return goals_for - goals_against; }
  // Higher points, then difference, then goals scored rank first; the
  // table's comparison breaks the remaining ties by name.
  std::tuple<int, int, int> key() const { return std::make_tuple(points(), diff(), goals_for); }
};

typedef std::tuple<int, int, int, int> Result;  // home, away, home goals, away goals

int main() {
  std::array<Team, 6> teams = {{{"Rovers", 0, 0, 0, 0, 0, 0},
                                {"United", 0, 0, 0, 0, 0, 0},
                                {"City", 0, 0, 0, 0, 0, 0},
                                {"Athletic", 0, 0, 0, 0, 0, 0},
                                {"Wanderers", 0, 0, 0, 0, 0, 0},
                                {"Albion", 0, 0, 0, 0, 0, 0}}};
  std::vector<Result> results;
  // Every pair plays once; the score comes from a small deterministic rule.
  for (int h = 0; h < 6; ++h)
    for (int a = h + 1; a < 6; ++a)
      results.push_back(std::make_tuple(h, a, (h * 7 + a * 3) % 4, (a * 5 + h) % 3));

  for (std::size_t i = 0; i < results.size(); ++i) {
    int h, a, hg, ag;
    std::tie(h, a, hg, ag) = results[i];
    Team& H = teams[h];
    Team& A = teams[a];
    ++H.played;
    ++A.played;
    H.goals_for += hg; H.goals_against += ag;
    A.goals_for += ag; A.goals_against += hg;
    if (hg > ag) { ++H.won; ++A.lost; }
    else if (hg < ag) { ++A.won; ++H.lost; }
    else { ++H.drawn; ++A.drawn; }
  }

  std::vector<Team> table(teams.begin(), teams.end());
  std::stable_sort(table.begin(), table.end(), [](const Team& x, const Team& y) {
    if (x.key() != y.key()) return x.key() > y.key();
    return x.name < y.name;
  });
  std::printf("%-10s %2s %2s %2s %2s %3s %3s %3s\n", "team", "P", "W", "D", "L", "GF", "GA", "Pts");
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Team& t = table[i];
    std::printf("%-10s %2d %2d %2d %2d %3d %3d %3d\n", t.name.c_str(), t.played, t.won, t.drawn,
                t.lost, t.goals_for, t.goals_against, t.points());
  }

  int goals = std::accumulate(results.begin(), results.end(), 0, [](int s, const Result& r) {
    return s + std::get<2>(r) + std::get<3>(r);
  });
  long draws = std::count_if(results.begin(), results.end(),
                             [](const Result& r) { return std::get<2>(r) == std::get<3>(r); });
  std::printf("matches %u goals %d draws %ld\n", (unsigned)results.size(), goals, draws);

  // Partition: teams with a positive goal difference first (order inside
  // each side unspecified, so both are sorted by name before printing).
  std::vector<Team>::iterator mid = std::partition(table.begin(), table.end(),
                                                   [](const Team& t) { return t.diff() > 0; });
  std::vector<std::string> pos, rest;
  for (std::vector<Team>::iterator it = table.begin(); it != mid; ++it) pos.push_back(it->name);
  for (std::vector<Team>::iterator it = mid; it != table.end(); ++it) rest.push_back(it->name);
  std::sort(pos.begin(), pos.end());
  std::sort(rest.begin(), rest.end());
  std::printf("positive:");
  for (std::size_t i = 0; i < pos.size(); ++i) std::printf(" %s", pos[i].c_str());
  std::printf("; others:");
  for (std::size_t i = 0; i < rest.size(); ++i) std::printf(" %s", rest[i].c_str());
  std::printf("\n");

  // Distinct points totals: sort, unique, then lower_bound for a rank.
  std::vector<int> pts;
  for (std::size_t i = 0; i < teams.size(); ++i) pts.push_back(teams[i].points());
  std::sort(pts.begin(), pts.end());
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  std::printf("distinct points:");
  for (std::size_t i = 0; i < pts.size(); ++i) std::printf(" %d", pts[i]);
  std::printf("\n");
  for (int want = 0; want <= 12; want += 4) {
    std::vector<int>::iterator lb = std::lower_bound(pts.begin(), pts.end(), want);
    std::printf("lower_bound(%d) -> %s%d\n", want, lb == pts.end() ? "end " : "",
                lb == pts.end() ? -1 : *lb);
  }

  // Weighted score: inner_product of wins/draws with weights.
  std::array<int, 3> weights = {{3, 1, 0}};
  for (std::size_t i = 0; i < 2; ++i) {
    std::array<int, 3> wdl = {{teams[i].won, teams[i].drawn, teams[i].lost}};
    std::printf("%s weighted %d\n", teams[i].name.c_str(),
                std::inner_product(wdl.begin(), wdl.end(), weights.begin(), 0));
  }

  // Median goals for with nth_element; min and max with minmax_element.
  std::vector<int> gf;
  for (std::size_t i = 0; i < teams.size(); ++i) gf.push_back(teams[i].goals_for);
  std::nth_element(gf.begin(), gf.begin() + gf.size() / 2, gf.end());
  std::pair<std::vector<int>::iterator, std::vector<int>::iterator> mm =
      std::minmax_element(gf.begin(), gf.end());
  std::printf("median-ish goals %d, min %d, max %d\n", gf[gf.size() / 2], *mm.first, *mm.second);

  // Pairs compare first by first, then by second.
  std::vector<std::pair<int, std::string> > byp;
  for (std::size_t i = 0; i < teams.size(); ++i)
    byp.push_back(std::make_pair(-teams[i].points(), teams[i].name));
  std::sort(byp.begin(), byp.end());
  std::printf("pairs:");
  for (std::size_t i = 0; i < byp.size(); ++i) std::printf(" (%d,%s)", byp[i].first, byp[i].second.c_str());
  std::printf("\n%d %d %d\n", std::make_pair(1, 2) < std::make_pair(1, 3),
              std::make_pair(2, 0) > std::make_pair(1, 9), std::make_pair(1, 2) == std::make_pair(1, 2));

  // Every order of the top three as a podium, counted by next_permutation.
  std::array<int, 3> podium = {{0, 1, 2}};
  int orders = 0;
  do {
    if (orders < 3 || orders == 5)
      std::printf("podium %d: %s, %s, %s\n", orders, table[podium[0]].name.c_str(),
                  table[podium[1]].name.c_str(), table[podium[2]].name.c_str());
    ++orders;
  } while (std::next_permutation(podium.begin(), podium.end()));
  std::printf("orders %d, back to start %d\n", orders, podium[0] == 0 && podium[2] == 2);

  // Tuples compare element by element; tie with ignore.
  std::tuple<int, std::string, double> t1(1, "b", 2.5), t2(1, "b", 3.0), t3(0, "z", 9.0);
  std::printf("t1<t2 %d t3<t1 %d t1==t1 %d\n", t1 < t2, t3 < t1, t1 == t1);
  std::string nm;
  std::tie(std::ignore, nm, std::ignore) = t3;
  std::printf("tied name %s, size %u\n", nm.c_str(), (unsigned)std::tuple_size<Result>::value);
  return 0;
}
