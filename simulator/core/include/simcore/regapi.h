// The register API by address: lookup and access for callers that hold only an
// address (the serial dispatcher, the page runtime, the screen). Every function
// works on the registers of the loaded image and answers -2 (or 0 for the flag
// queries) while no image is loaded; an address outside 0..0xFFFF is no register.
#pragma once

#include "platform/wintypes.h"

class CRegMgr;

// The registers of the image that has just been loaded, or null once it is
// unloaded. The image loader calls it; nothing else does.
void RegApiSetImage(CRegMgr* registers);

int RegExists(int address);
int RegIsReadable(int address);
int RegIsChanged(int address);
void RegClearChanged(int address);
int RegGetType(int address, int* type);
int RegGetRange(int address, int* min, int* max);
int RegGetInt(int address, int* value);
int RegGetUInt(int address, unsigned* value);
int RegGetFloat(int address, float* value);
int RegGetString(int address, const char** text);
int RegSetInt(int address, int value, BOOL notify);
int RegSetUInt(int address, unsigned value, BOOL notify);
int RegSetFloat(int address, float value, BOOL notify);
int RegSetString(int address, const char* text, BOOL notify);
// -2 also when destination and source are the same address.
int RegCopy(int destination, int source, BOOL notify);
// Register 0xFF0B reads as a non-zero int.
int IsTouchEnabled();
// Register 0xFF01 as an int; 0 when it cannot be read.
int GetScreenBrightness();
// Writes the page id to 0xFF02, which shows that page.
int SetCurrentPage(int page, BOOL notify);
