// A plug-in stand-in: tests pass the address of this function to find its folder.
extern "C" int ModulePathTestMarker() { return 1; }
