// The private messages of find and replace: the modeless Replace dialog
// drives the view with the first four (SendMessage, wParam and lParam 0);
// a search tells the main window its status text with the last (lParam: a
// NUL-terminated wide text, valid during the call).
#pragma once

#include <windows.h>

#define WM_REPLACE_FINDNEXT (WM_USER + 0x320)
#define WM_REPLACE_ONE (WM_USER + 0x321)
#define WM_REPLACE_ALL (WM_USER + 0x322)
#define WM_REPLACE_CLOSED (WM_USER + 0x323)
#define WM_FIND_STATUS (WM_USER + 0x391)
