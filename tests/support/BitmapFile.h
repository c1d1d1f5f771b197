// Pictures that tests leave in the build folder for people to look at.
#pragma once

#include <windows.h>

#include "framework/Strings.h"

// The path of a file of that name in the folder of the test program.
CString PathNextToProgram(LPCWSTR lpszName);

// Writes top-down 32-bit pixels (0x00RRGGBB) as a BMP file.
bool WriteBitmapFile(LPCWSTR lpszPath, const DWORD* pBits, int cx, int cy);
