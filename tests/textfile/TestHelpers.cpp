// Scratch file paths and string lists of the text-file tests.
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <stdio.h>

std::wstring TempFilePath(const wchar_t* pszName)
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    std::wstring path = dir;
    // The process id keeps test processes that run side by side apart, so each run gets its own
    // names.
    path += L"tarvix_textfile_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + pszName;
    ::DeleteFileW(path.c_str());
    return path;
}

// Each pointer becomes one CString, so L"" stands for an empty record or line.
std::vector<CString> CStrings(std::initializer_list<const wchar_t*> texts)
{
    std::vector<CString> v;
    for (const wchar_t* p : texts)
        v.push_back(CString(p));
    return v;
}
