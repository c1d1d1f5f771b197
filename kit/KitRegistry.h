// Registry access of the kit: one key of the current user's hive (or of
// the machine's, bAdmin), opened read-only or writable, with typed values.
// Objects and collections are stored as one binary value holding their
// archive (Serialize into a memory file). Made through CKitRegistrySP,
// which deletes it when it goes:
//
//   CKitRegistrySP regSP;
//   CKitRegistry& reg = regSP.Create(FALSE, TRUE);   // current user, read-only
//   if (reg.Open(strPath)) { CRect rc; reg.Read(L"Pos", rc); }
//
// Paths are below HKEY_CURRENT_USER (HKEY_LOCAL_MACHINE with bAdmin), e.g.
// "Software\\Company\\Application\\Settings".
#pragma once

#include "framework/Framework.h"

class CKitRegistry : public CObject
{
    DECLARE_DYNCREATE(CKitRegistry)
public:
    CKitRegistry();
    CKitRegistry(BOOL bAdmin, BOOL bReadOnly);
    ~CKitRegistry() override;

    // Creates (or opens) the key for writing; FALSE when read-only.
    virtual BOOL CreateKey(LPCWSTR lpszPath);
    // Opens an existing key, read-only or writable as made.
    virtual BOOL Open(LPCWSTR lpszPath);
    virtual void Close();
    BOOL IsOpen() const { return m_hKey != nullptr; }
    BOOL IsReadOnly() const { return m_bReadOnly; }

    virtual BOOL DeleteValue(LPCWSTR lpszValue);
    // Deletes the key lpszPath (below the root) with everything below it.
    virtual BOOL DeleteKey(LPCWSTR lpszPath);

    // --- writing into the open key (FALSE when read-only or failed)
    virtual BOOL Write(LPCWSTR lpszValueName, int nValue);
    virtual BOOL Write(LPCWSTR lpszValueName, DWORD dwValue);
    virtual BOOL Write(LPCWSTR lpszValueName, LPCWSTR lpszValue);
    // 16 bytes: left, top, right, bottom.
    virtual BOOL Write(LPCWSTR lpszValueName, const CRect& rect);
    virtual BOOL Write(LPCWSTR lpszValueName, const BYTE* pData, UINT nBytes);
    // The object's archive (its Serialize), as one binary value.
    virtual BOOL Write(LPCWSTR lpszValueName, CObject& obj);

    // --- reading from the open key (FALSE, value untouched, when missing,
    // of another type or unreadable)
    virtual BOOL Read(LPCWSTR lpszValueName, int& nValue);
    virtual BOOL Read(LPCWSTR lpszValueName, DWORD& dwValue);
    virtual BOOL Read(LPCWSTR lpszValueName, CString& strValue);
    virtual BOOL Read(LPCWSTR lpszValueName, CRect& rect);
    // *ppData allocated with new[]; the caller deletes it.
    virtual BOOL Read(LPCWSTR lpszValueName, BYTE** ppData, UINT* pBytes);
    // Loads the object from its archive; an archive that cannot be read
    // (memory or archive error) gives FALSE.
    virtual BOOL Read(LPCWSTR lpszValueName, CObject& obj);

protected:
    HKEY m_hKey = nullptr;
    HKEY m_hRoot = HKEY_CURRENT_USER;
    BOOL m_bReadOnly = FALSE;
};

// Owns the registry object that Create makes.
class CKitRegistrySP
{
public:
    CKitRegistrySP() = default;
    ~CKitRegistrySP();
    CKitRegistrySP(const CKitRegistrySP&) = delete;
    CKitRegistrySP& operator=(const CKitRegistrySP&) = delete;

    CKitRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

private:
    CKitRegistry* m_pRegistry = nullptr;
};
