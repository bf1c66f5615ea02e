// The wide standard streams (kcxxwiostream.cpp), made and flushed by the
// std::ios_base::Init of kcxxiostream.cpp. It refers to the hook weakly,
// so a program takes the wide streams only when it names one. Not a
// public header.
#ifndef _KTEST_KCXXSTDSTREAMS_H
#define _KTEST_KCXXSTDSTREAMS_H

// make: builds std::wcin, wcout, wcerr and wclog; otherwise flushes them.
extern "C" void __k_wide_streams(bool make) __attribute__((weak));
#endif
