// CRecentFileList: the most recently used files, kept in the application's
// profile ("File1" ... in one section) and shown in a menu.
#pragma once

#include "framework/Strings.h"

class CRecentFileList
{
public:
    // nStart: command of the first entry; entries are named by
    // lpszEntryFormat ("File%d") counting from 1.
    CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize, int nMaxDispLen = 60);
    virtual ~CRecentFileList();

    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return m_nSize; }
    // Entry nIndex (0-based); empty past the filled entries.
    CString& operator[](int nIndex);
    int GetCount() const;

    // Puts the file first (an equal path, case ignored, moves up).
    virtual void Add(LPCWSTR lpszPathName);
    virtual void Remove(int nIndex);

    virtual void ReadList();  // from the application's profile
    virtual void WriteList(); // to it; empty entries are deleted

    // The menu text of entry nIndex: "&n name", the path shortened to
    // nMaxDispLen characters by leaving out middle folders.
    CString GetDisplayName(int nIndex) const;

    // Replaces the entries in hMenu (found by their commands, or the
    // placeholder with nStart) by the current list; an empty list leaves the
    // placeholder, grayed. TRUE when the menu held the list.
    BOOL UpdateMenu(HMENU hMenu);

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strOriginal; // text of the placeholder item

protected:
    int m_nSize;
    int m_nMaxDisplayLength;
    CString* m_arrNames;
};

// The path shortened to at most nMaxLength characters by replacing middle
// folders with "...", keeping the drive or share and the file name.
CString AfxAbbreviatePath(const CString& strPath, int nMaxLength);
