#include "support/ScratchFolder.h"

#include <algorithm>

CScratchFolder::CScratchFolder()
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    static int s_nCount = 0;
    m_folder = std::wstring(dir) + L"tarvix_test_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
               std::to_wstring(++s_nCount);
    ::CreateDirectoryW(m_folder.c_str(), nullptr);
}

CScratchFolder::~CScratchFolder()
{
    for (const std::wstring& name : Files())
    {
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
    std::sort(names.begin(), names.end());
    return names;
}
