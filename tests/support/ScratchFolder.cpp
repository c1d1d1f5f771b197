/*
 * Creates a uniquely named folder under the temporary folder and, when the object goes, deletes
 * the plain files in it and then the folder itself. The same file also lists a folder's files,
 * reads a folder path from an environment variable and reports free disk space. The destructor
 * finds its files through Files(), which skips subfolders, so a folder that still holds one is not
 * removed.
 */
#include "support/ScratchFolder.h"

#include <algorithm>

CScratchFolder::CScratchFolder()
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    // The process id and a per-process counter keep the folders of separate objects and separate
    // runs apart, e.g. tarvix_test_4120_1 and then tarvix_test_4120_2 in one process.
    static int s_nCount = 0;
    m_folder = std::wstring(dir) + L"tarvix_test_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
               std::to_wstring(++s_nCount);
    ::CreateDirectoryW(m_folder.c_str(), nullptr);
}

CScratchFolder::~CScratchFolder()
{
    for (const std::wstring& name : Files())
    {
        // Read-only is cleared first because DeleteFileW will not delete a read-only file.
        const std::wstring path = Path(name.c_str());
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
    }
    ::RemoveDirectoryW(m_folder.c_str());
}

std::vector<std::wstring> ListFiles(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (::FindNextFileW(h, &data));
    ::FindClose(h);
    // FindFirstFileW gives no defined order, so the names are sorted to make comparisons in tests
    // stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::wstring FolderNamedIn(const wchar_t* pszVariable)
{
    wchar_t szFolder[MAX_PATH] = {};
    const DWORD nLength = ::GetEnvironmentVariableW(pszVariable, szFolder, MAX_PATH);
    // 0 means the variable is unset; a value at or above MAX_PATH is the buffer size needed, and
    // nothing usable was copied.
    if (nLength == 0 || nLength >= MAX_PATH)
        return std::wstring();
    return szFolder;
}

ULONGLONG FreeBytesOf(const std::wstring& folder)
{
    ULARGE_INTEGER free = {};
    if (!::GetDiskFreeSpaceExW((folder + L"\\").c_str(), &free, nullptr, nullptr))
        return 0;
    return free.QuadPart;
}
