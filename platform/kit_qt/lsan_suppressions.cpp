// Compiled into every program that links platform_kit_qt or
// platform_kit_qt_on_demand. Under the leak checker of the sanitizer builds,
// fontconfig's caches, which Qt's font database keeps to the end of the
// process, and D-Bus buffers of the X11 platform are not leaks of ours.
//
// The sanitizer runtime of GCC 12 takes a thread-local block of a library
// loaded later (Qt's plugins and what they load) for one with a header of an
// old C library when the block happens to start 16 bytes into a page; the
// leak checker then scans a range made of garbage and dies ("Tracer caught
// signal 11") at the end of a run that passed. Without that interception such
// blocks are still found: they are heap blocks that the thread's table points
// to.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:intercept_tls_get_addr=0"; }
