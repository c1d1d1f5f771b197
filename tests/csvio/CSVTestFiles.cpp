#include "CSVTestFiles.h"

#include "grid/VDRGridCtrl.h"
#include "grid/VDRGridRow.h"

#include <gtest/gtest.h>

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

GridTexts GetGridTexts(CVDRGridCtrl& grid)
{
    GridTexts rows;
    for (int r = 0; r < grid.GetRowCount(); ++r)
    {
        CVDRGridRow* pRow = grid.GetRow(r);
        if (pRow == nullptr)
            continue;
        std::vector<CString> cells;
        for (int c = 0; c < pRow->GetItemCount(); ++c)
        {
            const CVDRGridItem* pItem = pRow->GetItem(c);
            EXPECT_EQ(VT_BSTR, pItem->GetType()) << "row " << r << " column " << c;
            const std::wstring_view text = pItem->GetTextValue();
            cells.push_back(CString(text.data(), static_cast<int>(text.size())));
        }
        rows.push_back(cells);
    }
    return rows;
}

std::vector<CString> GetColumnNames(CVDRGridCtrl& grid)
{
    std::vector<CString> names;
    for (int c = 0; c < grid.m_Columns.GetColumnCount(); ++c)
        names.push_back(grid.m_Columns.GetColumnName(c));
    return names;
}
