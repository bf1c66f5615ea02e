// CXX_LIBRARY
// A music playlist over std::list and std::deque: tracks moved between
// lists with splice (a whole list, one element, a range), sorted lists
// merged with a comparator, list::sort stable on equal keys, remove_if,
// unique with a predicate and reverse; a deque used as a play queue at
// both ends with random access; and tracks moved out of a vector with
// std::move_iterator into a back_inserter (the moved-from strings left
// empty), copies with front_inserter and inserter.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <iterator>
#include <list>
#include <string>
#include <vector>

struct Track {
  std::string title;
  int seconds;
  int rating;
  Track(const std::string& t, int s, int r) : title(t), seconds(s), rating(r) {}
};

static void show(const char* what, const std::list<Track>& l) {
  std::printf("%-10s(%u):", what, (unsigned)l.size());
  for (std::list<Track>::const_iterator it = l.begin(); it != l.end(); ++it)
    std::printf(" %s/%d", it->title.c_str(), it->rating);
  std::printf("\n");
}

static int total_seconds(const std::list<Track>& l) {
  int s = 0;
  for (std::list<Track>::const_iterator it = l.begin(); it != l.end(); ++it) s += it->seconds;
  return s;
}

static bool by_rating(const Track& a, const Track& b) { return a.rating > b.rating; }

int main() {
  std::list<Track> rock, jazz, mix;
  rock.push_back(Track("Anthem", 241, 4));
  rock.push_back(Track("Breaker", 198, 5));
  rock.push_back(Track("Crash", 305, 3));
  rock.push_back(Track("Drive", 187, 5));
  jazz.push_back(Track("Eclipse", 412, 4));
  jazz.push_back(Track("Fable", 356, 2));
  jazz.push_back(Track("Gloom", 290, 4));
  show("rock", rock);
  show("jazz", jazz);

  // One track, then a range, then everything that is left.
  std::list<Track>::iterator drive = rock.begin();
  std::advance(drive, 3);
  mix.splice(mix.end(), rock, drive);
  std::list<Track>::iterator from = jazz.begin(), to = jazz.begin();
  std::advance(to, 2);
  mix.splice(mix.begin(), jazz, from, to);
  show("mix", mix);
  show("rock", rock);
  show("jazz", jazz);
  mix.splice(mix.end(), rock);
  std::printf("rock empty %d, mix %u tracks, %d s\n", (int)rock.empty(), (unsigned)mix.size(),
              total_seconds(mix));

  // Stable sort by rating: equal ratings keep their order.
  mix.sort(by_rating);
  show("by rating", mix);
  // Two sorted lists merged; the argument is left empty.
  std::list<Track> extra;
  extra.push_back(Track("Hymn", 200, 5));
  extra.push_back(Track("Interlude", 95, 3));
  extra.push_back(Track("Jam", 330, 1));
  mix.merge(extra, by_rating);
  show("merged", mix);
  std::printf("extra empty %d\n", (int)extra.empty());

  // Only one track per rating; then drop the short ones and reverse.
  std::list<Track> best = mix;
  best.unique([](const Track& a, const Track& b) { return a.rating == b.rating; });
  show("unique", best);
  mix.remove_if([](const Track& t) { return t.seconds < 200; });
  mix.reverse();
  show("long rev", mix);

  // A play queue: urgent tracks at the front, others at the back.
  std::deque<std::string> queue;
  for (std::list<Track>::const_iterator it = mix.begin(); it != mix.end(); ++it) {
    if (it->rating >= 4) queue.push_front(it->title);
    else queue.push_back(it->title);
  }
  std::printf("queue:");
  for (std::size_t i = 0; i < queue.size(); ++i) std::printf(" %s", queue[i].c_str());
  std::printf("\nfront %s back %s middle %s\n", queue.front().c_str(), queue.back().c_str(),
              queue[queue.size() / 2].c_str());
  queue.pop_front();
  queue.pop_back();
  queue.insert(queue.begin() + 1, "Kazoo");
  queue.erase(std::find(queue.begin(), queue.end(), "Gloom") == queue.end()
                  ? queue.begin()
                  : std::find(queue.begin(), queue.end(), "Gloom"));
  std::sort(queue.begin(), queue.end());
  std::printf("sorted queue:");
  for (std::deque<std::string>::const_iterator it = queue.begin(); it != queue.end(); ++it)
    std::printf(" %s", it->c_str());
  std::printf("\n");

  // Many pushes at both ends across the deque's blocks, then sums.
  std::deque<int> d;
  for (int i = 0; i < 1000; ++i) {
    if (i % 3) d.push_back(i);
    else d.push_front(-i);
  }
  long sum = 0;
  for (std::size_t i = 0; i < d.size(); i += 7) sum += d[i];
  std::printf("deque %u front %d back %d sampled sum %ld\n", (unsigned)d.size(), d.front(), d.back(), sum);

  // Titles moved out of a vector: the source strings are left valid but
  // empty (the library moves std::string by stealing its buffer).
  std::vector<std::string> titles;
  for (std::list<Track>::const_iterator it = best.begin(); it != best.end(); ++it)
    titles.push_back(it->title + " (remastered edition)");
  std::vector<std::string> moved;
  std::copy(std::make_move_iterator(titles.begin()), std::make_move_iterator(titles.end()),
            std::back_inserter(moved));
  std::printf("moved %u:", (unsigned)moved.size());
  for (std::size_t i = 0; i < moved.size(); ++i) std::printf(" [%s]", moved[i].c_str());
  std::size_t empties = std::count_if(titles.begin(), titles.end(),
                                      [](const std::string& s) { return s.empty(); });
  std::printf("\nsources empty %u of %u\n", (unsigned)empties, (unsigned)titles.size());

  std::list<int> ratings;
  std::vector<int> rv;
  for (std::list<Track>::const_iterator it = best.begin(); it != best.end(); ++it) rv.push_back(it->rating);
  std::copy(rv.begin(), rv.end(), std::front_inserter(ratings));
  std::list<int>::iterator pos = ratings.begin();
  ++pos;
  std::copy(rv.begin(), rv.begin() + 2, std::inserter(ratings, pos));
  std::printf("ratings:");
  for (std::list<int>::const_iterator it = ratings.begin(); it != ratings.end(); ++it)
    std::printf(" %d", *it);
  std::printf("\n");
  return 0;
}
