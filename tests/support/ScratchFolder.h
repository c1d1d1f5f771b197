// A scratch folder for tests that work on real files, and the names of the
// files in a folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The names of the files in a folder, without its subfolders, sorted.
std::vector<std::wstring> ListFiles(const std::wstring& folder);
// The folder that the script of a CTest entry prepared and named in the
// environment variable; empty when the variable is not set (the program
// runs without that script).
std::wstring FolderNamedIn(const wchar_t* pszVariable);
// The bytes free on the disk that holds the folder; 0 when they cannot be
// told.
ULONGLONG FreeBytesOf(const std::wstring& folder);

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
