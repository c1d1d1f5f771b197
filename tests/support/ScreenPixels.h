// What the screen shows, for tests that look at another process's windows.
#pragma once

#include <windows.h>

#include <vector>

// The pixels of a rectangle of the screen, top-down, 0x00RRGGBB.
std::vector<DWORD> GrabScreen(const RECT& rect);
