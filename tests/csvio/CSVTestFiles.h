// Scratch files and grid contents for the CSV load and save tests.
#pragma once

#include "framework/Strings.h"

#include <windows.h>

#include <string>
#include <vector>

class CVDRGridCtrl;

// A fresh scratch folder in the temporary folder, deleted with its files
// when the object goes.
class CScratchFolder
{
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::wstring Path(const wchar_t* pszName) const { return m_folder + L"\\" + pszName; }
    // The names of the files in the folder.
    std::vector<std::wstring> Files() const;

private:
    std::wstring m_folder;
};

void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);

// A byte string from a literal that may hold NUL bytes.
template <size_t N>
std::string Bytes(const char (&s)[N])
{
    return std::string(s, N - 1);
}

// The text of every cell, rows in display order, cells by column index.
using GridTexts = std::vector<std::vector<std::wstring>>;
GridTexts GetGridTexts(CVDRGridCtrl& grid);
// The names of the grid's columns by column index.
std::vector<std::wstring> GetColumnNames(CVDRGridCtrl& grid);
// Readable text of a byte or cell string in failure messages.
std::string Escaped(const std::wstring& text);
std::string EscapedBytes(const std::string& bytes);
