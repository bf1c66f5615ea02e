/* Declares a function template with no body, so instances need a definition elsewhere. */
template <class T> int broken(T);
