// Declarations both units of qualified-specializations-run.cpp see; the
// other unit defines the templates and instantiates them explicitly.
template <class T> int twice(T);
namespace N {
template <class T> int thrice(T);
}
struct Conv {
  int v;
  template <class T> operator T() const;
  template <class T> int get(T) const;
};
template <class U> struct Box {
  U v;
  template <class T> operator T() const;
};
struct Ops {
  int v;
  template <class T> int operator()(T) const;
  template <class T> bool operator==(T) const;
};
namespace N {
struct Q { int q; };
struct P { int p; };
template <class T> bool operator==(T, T);
}
