// Helpers of the text-file tests: scratch file paths in the temporary folder
// and lists of strings (file bytes: support/FileBytes.h).
#pragma once

#include "framework/Strings.h"
#include "support/FileBytes.h"

#include <windows.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// A path in the temporary folder, unique to this process and name; any file
// left there by an earlier run is deleted.
std::wstring TempFilePath(const wchar_t* pszName);

std::vector<CString> CStrings(std::initializer_list<const wchar_t*> texts);
