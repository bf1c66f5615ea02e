/* Declares a function template with no body; an instance needs a definition elsewhere. */
template <class T> T lone(T);
