#include "CSVTestFiles.h"

#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <gtest/gtest.h>

#include <stdio.h>

CScratchFolder::CScratchFolder()
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    static int s_nCount = 0;
    m_folder = std::wstring(dir) + L"tarvix_csvio_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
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

std::vector<std::wstring> CScratchFolder::Files() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileW((m_folder + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (::FindNextFileW(h, &data));
    ::FindClose(h);
    return names;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD written = 0;
    if (!bytes.empty())
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    ASSERT_EQ(bytes.size(), written);
}

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    ::CloseHandle(h);
    return bytes;
}

GridTexts GetGridTexts(CVDRGridCtrl& grid)
{
    GridTexts rows;
    for (int r = 0; r < grid.GetRowCount(); ++r)
    {
        CVDRGridRow* pRow = grid.GetRow(r);
        if (pRow == nullptr)
            continue;
        std::vector<std::wstring> cells;
        for (int c = 0; c < pRow->GetItemCount(); ++c)
        {
            const VARIANT& value = pRow->GetItem(c)->GetValue();
            EXPECT_EQ(VT_BSTR, value.vt) << "row " << r << " column " << c;
            cells.push_back(value.vt == VT_BSTR && value.bstrVal != nullptr
                                ? std::wstring(value.bstrVal, ::SysStringLen(value.bstrVal))
                                : std::wstring());
        }
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::wstring> GetColumnNames(CVDRGridCtrl& grid)
{
    std::vector<std::wstring> names;
    for (int c = 0; c < grid.m_Columns.GetColumnCount(); ++c)
        names.push_back(grid.m_Columns.GetColumnName(c).GetString());
    return names;
}

std::string Escaped(const std::wstring& text)
{
    std::string out;
    char esc[12];
    for (wchar_t c : text)
    {
        if (c == L'\r')
            out += "\\r";
        else if (c == L'\n')
            out += "\\n";
        else if (c < 0x20 || c >= 0x7F)
        {
            snprintf(esc, sizeof esc, "\\u%04X", static_cast<unsigned>(c));
            out += esc;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string EscapedBytes(const std::string& bytes)
{
    std::string out;
    char esc[8];
    for (unsigned char c : bytes)
    {
        if (c >= 0x20 && c < 0x7F)
            out += static_cast<char>(c);
        else
        {
            snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        }
    }
    return out;
}
