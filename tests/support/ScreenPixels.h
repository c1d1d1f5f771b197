// What the screen shows, for tests that look at another process's windows.
#pragma once

#include <windows.h>

#include <vector>

// The pixels of a rectangle of the screen, top-down, 0x00RRGGBB.
std::vector<DWORD> GrabScreen(const RECT& rect);
// The bounding box, in client coordinates of hWnd, of the pixels of one
// colour on the screen over its client area; empty when there are none.
RECT ColourBounds(HWND hWnd, COLORREF clr);
