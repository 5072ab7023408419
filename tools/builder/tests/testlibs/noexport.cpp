// A library without the compiler extension's export.
extern "C" int NotAnExtension() { return 0; }
