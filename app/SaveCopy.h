// Saving a file without ever leaving it half written, and without changing
// what the file is.
//
// The new content is written completely into a copy beside the file first,
// named after it ("data.csv.tvx-save.tmp"), so that a copy left by a save
// that died is recognised by its name. A file that does not exist yet gets
// the copy by a rename. An existing file is never replaced by another one:
// a rename would turn a symbolic link into an ordinary file, leave the
// file's other hard links with the old content, and give the file a new
// owner and mode (Wine creates every new file with the default mode, so a
// private file would become readable by everyone). Its content is copied
// into it in place instead, and the copy is removed afterwards. At every
// moment the complete old content is in the file or the complete new
// content is in the copy.
#pragma once

#include "framework/Strings.h"

#include <windows.h>

class CSaveCopy
{
public:
    CSaveCopy() = default;
    // Removes the copy unless it holds the only complete new content.
    ~CSaveCopy();
    CSaveCopy(const CSaveCopy&) = delete;
    CSaveCopy& operator=(const CSaveCopy&) = delete;

    // Makes an empty copy for the file lpszPath names: in the folder of the
    // file itself when lpszPath is a link to it. FALSE with the Win32 error
    // in dwError when there is no place for it.
    BOOL Create(LPCTSTR lpszPath, DWORD& dwError);
    // The copy to write the new content into.
    const CString& GetPath() const { return m_strCopy; }

    // Puts the written content of the copy into the file. FALSE with the
    // Win32 error in dwError when that cannot be done: the file is then as
    // it was, unless IsKept tells that it was changed on the way; the copy
    // then holds the new content and stays.
    BOOL Commit(DWORD& dwError);
    BOOL IsKept() const { return m_bKept; }

private:
    BOOL CopyIntoFile(DWORD& dwError);

    CString m_strTarget; // the full path the user gave
    CString m_strCopy;
    BOOL m_bExisting = FALSE;
    BOOL m_bKept = FALSE;
};
