// Compiled into every program that links platform_kit_qt. Under the leak
// checker of the sanitizer builds, fontconfig's caches, which Qt's font
// database keeps to the end of the process, and D-Bus buffers of the X11
// platform are not leaks of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
