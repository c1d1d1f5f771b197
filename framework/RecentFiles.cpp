// CRecentFileList: the recent files in the profile and in the File menu.
#include "framework/RecentFiles.h"
#include "framework/Framework.h"

// The size is raised to at least 1, so every index loop and the m_nSize - 1 slot used by Add
// always have an entry; all m_nSize names start empty.
CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_strOriginal(L"Recent File"),
      m_nSize(nSize > 0 ? nSize : 1), m_nMaxDisplayLength(nMaxDispLen), m_arrNames(new CString[m_nSize])
{
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

CString& CRecentFileList::operator[](int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_arrNames[nIndex];
}

// Stops at the first empty entry, so only the packed front of the list is counted; Add, Remove and
// ReadList keep the filled entries at the front.
int CRecentFileList::GetCount() const
{
    int n = 0;
    while (n < m_nSize && !m_arrNames[n].IsEmpty())
        ++n;
    return n;
}

void CRecentFileList::Add(LPCWSTR lpszPathName)
{
    if (lpszPathName == nullptr || lpszPathName[0] == 0)
        return;
    const CString strPath(lpszPathName);
    // A path not in the list takes the last slot, so the shift below drops the oldest entry: with
    // four slots A, B, C, D, adding E gives E, A, B, C, while adding b (found at 1) gives B, A, C,
    // D. Empty slots never match a non-empty path.
    int nFound = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i)
    {
        if (m_arrNames[i].CompareNoCase(strPath) == 0)
        {
            nFound = i;
            break;
        }
    }
    for (int i = nFound; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // nTo packs the values read: when File1 is missing and File2 holds a path, that path lands in
    // entry 0. Entry i is emptied before being filled, and nTo never passes i, so no unread entry
    // is overwritten.
    int nTo = 0;
    for (int i = 0; i < m_nSize; ++i)
    {
        CString strEntry;
        // The profile names count from 1: with "File%d", entry 0 is read from "File1".
        strEntry.Format(m_strEntryFormat, i + 1);
        CString strValue = pApp->GetProfileString(m_strSectionName, strEntry, L"");
        m_arrNames[i].Empty();
        if (!strValue.IsEmpty())
            m_arrNames[nTo++] = strValue;
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i)
    {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        // Writing every slot, empty ones included, removes entries left in the profile by a longer
        // list.
        if (m_arrNames[i].IsEmpty())
            pApp->WriteProfileString(m_strSectionName, strEntry, nullptr);
        else
            pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[i]);
    }
}

CString AfxAbbreviatePath(const CString& strPath, int nMaxLength)
{
    // Example: "C:\a\bb\ccc\file.txt" (20 characters) with a limit of 16 tries
    // "C:\...\a\bb\ccc\file.txt" (24), "C:\...\bb\ccc\file.txt" (22), "C:\...\ccc\file.txt" (19),
    // then returns "C:\...\file.txt" (15).
    if (nMaxLength <= 0 || strPath.GetLength() <= nMaxLength)
        return strPath;
    // Root: "C:\" or "\\server\share\".
    int nRoot = 0;
    if (strPath.GetLength() >= 3 && strPath[1] == L':' && strPath[2] == L'\\')
        nRoot = 3;
    else if (strPath.Left(2) == L"\\\\")
    {
        // The UNC root runs through the backslash after the share: "\\srv\sh\f.txt" finds 5, then
        // 8, so the root is "\\srv\sh\"; without that second backslash the root is empty.
        int n = strPath.Find(L'\\', 2);
        n = n < 0 ? -1 : strPath.Find(L'\\', n + 1);
        nRoot = n < 0 ? 0 : n + 1;
    }
    const int nLastSlash = strPath.ReverseFind(L'\\');
    const CString strRoot = strPath.Left(nRoot);
    const CString strName = strPath.Mid(nLastSlash + 1);
    // Drop whole folders after the root until it fits.
    CString strMiddle = nLastSlash > nRoot ? strPath.Mid(nRoot, nLastSlash - nRoot) : CString();
    while (!strMiddle.IsEmpty())
    {
        const CString strTry = strRoot + L"...\\" + strMiddle + L"\\" + strName;
        if (strTry.GetLength() <= nMaxLength)
            return strTry;
        const int n = strMiddle.Find(L'\\');
        if (n < 0)
            strMiddle.Empty();
        else
            strMiddle = strMiddle.Mid(n + 1);
    }
    const CString strShort = strRoot + L"...\\" + strName;
    // When even the root with "..." is too long, the bare file name is used if it fits; a name
    // longer than the limit alone yields the shortened form, which then exceeds nMaxLength.
    return strShort.GetLength() <= nMaxLength || strName.GetLength() > nMaxLength ? strShort : strName;
}

CString CRecentFileList::GetDisplayName(int nIndex) const
{
    CString strText;
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return strText;
    CString strName = AfxAbbreviatePath(m_arrNames[nIndex], m_nMaxDisplayLength);
    // A doubled ampersand shows as one "&" in a menu instead of marking a mnemonic.
    strName.Replace(L"&", L"&&");
    // Only entries 1 to 9 get a mnemonic, since a mnemonic is a single character; entry 10 shows
    // as "10 name".
    if (nIndex < 9)
        strText.Format(L"&%d %s", nIndex + 1, strName.GetString());
    else
        strText.Format(L"%d %s", nIndex + 1, strName.GetString());
    return strText;
}

BOOL CRecentFileList::UpdateMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    // Where the list starts: the first item with one of our commands.
    int nPos = -1;
    const int nItems = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nItems; ++i)
    {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        // Any command from m_nStart to m_nStart + m_nSize - 1 marks the list, including the grayed
        // placeholder, which uses m_nStart.
        if (nID >= m_nStart && nID < m_nStart + static_cast<UINT>(m_nSize))
        {
            nPos = i;
            break;
        }
    }
    if (nPos < 0)
        return FALSE;
    // Deleting by command removes each old entry and the placeholder, so the new items are
    // inserted at nPos without duplicates.
    for (int i = 0; i < m_nSize; ++i)
        ::DeleteMenu(hMenu, m_nStart + i, MF_BYCOMMAND);

    const int nCount = GetCount();
    // An empty list leaves one item with command m_nStart so that a later call still finds where
    // the list belongs.
    if (nCount == 0)
    {
        ::InsertMenuW(hMenu, nPos, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, m_strOriginal);
        return TRUE;
    }
    for (int i = 0; i < nCount; ++i)
        ::InsertMenuW(hMenu, nPos + i, MF_BYPOSITION | MF_STRING, m_nStart + i, GetDisplayName(i));
    return TRUE;
}
