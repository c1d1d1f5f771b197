// A scratch folder and grid contents for the CSV load and save tests.
#pragma once

#include "framework/Strings.h"
#include "support/FileBytes.h"

#include <windows.h>

#include <string>
#include <vector>

class CVDRGridCtrl;

// The names of the files in a folder, without its subfolders.
std::vector<std::wstring> ListFiles(const std::wstring& folder);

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
    std::vector<std::wstring> Files() const { return ListFiles(m_folder); }

private:
    std::wstring m_folder;
};

// The text of every cell, rows in display order, cells by column index.
using GridTexts = std::vector<std::vector<CString>>;
GridTexts GetGridTexts(CVDRGridCtrl& grid);
// The names of the grid's columns by column index.
std::vector<CString> GetColumnNames(CVDRGridCtrl& grid);
