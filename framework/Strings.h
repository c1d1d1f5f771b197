// CString: the class library's wide string.
//
// One pointer wide. The characters live in a heap block behind a small
// header (reference count, length, capacity); copies share the block and the
// first change of a shared copy gets its own (copy on write). The empty
// string is a shared static block, so an empty CString allocates nothing.
// The length is kept explicitly: embedded NUL characters are part of the
// string. The program is single-threaded, the counter is a plain int.
//
// Format follows the Windows C run time's wide printf: in a wide format %s
// and %c take wide arguments, %hs/%S narrow ones. Pass a CString to Format
// as (LPCWSTR)str or str.GetString(), never the object itself. (The C++
// run time's swprintf under MinGW reads %s as a narrow string: format wide
// text with CString::Format or _snwprintf instead.)
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <stdarg.h>

#include <string_view>

struct CStringData
{
    int nRefs;        // -1: the shared empty block, never counted or freed
    int nDataLength;  // characters, without the terminating NUL
    int nAllocLength; // characters the block holds, without the terminating NUL
    wchar_t* data() noexcept { return reinterpret_cast<wchar_t*>(this + 1); }
};

struct CStringEmptyBlock
{
    CStringData header;
    wchar_t chNul[2];
};
extern CStringEmptyBlock g_afxEmptyString;

class CString
{
public:
    CString() noexcept : m_pszData(g_afxEmptyString.chNul) {}
    CString(const CString& src) noexcept;
    CString(CString&& src) noexcept : m_pszData(src.m_pszData) { src.m_pszData = g_afxEmptyString.chNul; }
    // A NULL pointer gives the empty string; a resource id made with
    // MAKEINTRESOURCE loads that string from the module's string table.
    CString(LPCWSTR psz);
    CString(LPCWSTR pch, int nLength);
    CString(LPCSTR psz); // ANSI code page
    CString(LPCSTR pch, int nLength);
    explicit CString(wchar_t ch, int nRepeat = 1);
    // The text form of a variant (VariantChangeType to VT_BSTR); a failing
    // conversion raises COleException. A BSTR keeps its full length.
    explicit CString(const VARIANT& var);
    ~CString() { Release(); }

    // A BSTR taken by its own length (embedded NULs kept); NULL gives "".
    static CString FromBSTR(BSTR bstr);

    CString& operator=(const CString& src);
    CString& operator=(CString&& src) noexcept;
    CString& operator=(LPCWSTR psz);
    CString& operator=(LPCSTR psz);
    CString& operator=(wchar_t ch);
    CString& operator=(const VARIANT& var);

    // --- size and characters
    int GetLength() const noexcept { return GetData()->nDataLength; }
    bool IsEmpty() const noexcept { return GetData()->nDataLength == 0; }
    void Empty() noexcept;
    wchar_t GetAt(int nIndex) const;      // 0 <= nIndex < length, else CInvalidArgException
    void SetAt(int nIndex, wchar_t ch);   // 0 <= nIndex < length, else CInvalidArgException
    wchar_t operator[](int nIndex) const; // 0 <= nIndex <= length (length gives NUL)
    operator LPCWSTR() const noexcept { return m_pszData; }
    LPCWSTR GetString() const noexcept { return m_pszData; }

    // --- concatenation (amortised O(1) per appended character)
    CString& operator+=(const CString& str)
    {
        Append(str.m_pszData, str.GetLength());
        return *this;
    }
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch)
    {
        AppendChar(ch);
        return *this;
    }
    CString& operator+=(LPCSTR psz) { return *this += CString(psz); }
    void Append(LPCWSTR pch, int nLength);
    void Append(LPCWSTR psz);
    void Append(const CString& str) { Append(str.m_pszData, str.GetLength()); }
    void AppendChar(wchar_t ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b);
    friend CString operator+(wchar_t a, const CString& b);

    // --- comparison (ordinal by UTF-16 code unit, by length)
    int Compare(LPCWSTR psz) const;
    int Compare(const CString& str) const;
    int CompareNoCase(LPCWSTR psz) const;
    int CompareNoCase(const CString& str) const;
    int Collate(LPCWSTR psz) const; // user locale
    int CollateNoCase(LPCWSTR psz) const;

    // --- extraction (counts and positions are clamped to the string)
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR pszCharSet) const;
    CString SpanExcluding(LPCWSTR pszCharSet) const;
    // The next token after iStart delimited by any of pszTokens; iStart
    // moves past it, and is -1 (with an empty result) when none is left.
    CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

    // --- searching: index or -1
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(LPCWSTR pszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCWSTR pszCharSet) const;

    // --- changing; each returns the count or new length as named
    int Replace(wchar_t chOld, wchar_t chNew);   // replacements made
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew); // replacements made; "" replaces nothing
    int Remove(wchar_t ch);                      // characters removed
    int Insert(int nIndex, wchar_t ch);          // new length
    int Insert(int nIndex, LPCWSTR psz);         // new length
    int Delete(int nIndex, int nCount = 1);      // new length
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(LPCWSTR pszTargets);
    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();
    void Truncate(int nNewLength);
    void SetString(LPCWSTR pch, int nLength);

    // --- formatting
    void Format(LPCWSTR pszFormat, ...);
    void Format(UINT nFormatID, ...);
    void FormatV(LPCWSTR pszFormat, va_list args);
    void AppendFormat(LPCWSTR pszFormat, ...);
    void AppendFormatV(LPCWSTR pszFormat, va_list args);

    // --- resources: the string with that id from the module's string table
    // (the program's own module when hInstance is NULL); FALSE when missing.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // --- OLE Automation
    BSTR AllocSysString() const;          // CMemoryException when out of memory
    BSTR SetSysString(BSTR* pbstr) const; // reallocates *pbstr with this text

    // --- direct buffer access
    // A writable buffer of at least nMinBufLength characters (and of the
    // current length) holding the text; ReleaseBuffer sets the length
    // (-1: up to the first NUL) and must follow before other use.
    // A private block with room enough is handed out at once: splitting
    // text into a reused buffer calls these once for every field.
    wchar_t* GetBuffer(int nMinBufLength)
    {
        const CStringData* p = GetData();
        if (p->nRefs == 1 && static_cast<unsigned>(nMinBufLength) <= static_cast<unsigned>(p->nAllocLength))
            return m_pszData;
        return GrowBuffer(nMinBufLength);
    }
    wchar_t* GetBuffer() { return GetBuffer(0); }
    wchar_t* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1)
    {
        CStringData* p = GetData();
        if (p->nRefs > 0 && static_cast<unsigned>(nNewLength) <= static_cast<unsigned>(p->nAllocLength))
        {
            p->nDataLength = nNewLength;
            m_pszData[nNewLength] = 0;
            return;
        }
        ReleaseBufferChecked(nNewLength);
    }
    void Preallocate(int nLength);
    void FreeExtra();
    int GetAllocLength() const noexcept { return GetData()->nAllocLength; }

private:
    CStringData* GetData() const noexcept { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    void Release() noexcept;
    bool IsShared() const noexcept { return GetData()->nRefs != 1; }
    // A private block with room for nLength characters, the first
    // min(length, nLength) kept; bGrow asks for geometric growth.
    wchar_t* PrepareWrite(int nLength, bool bGrow);
    // The slower paths of GetBuffer and ReleaseBuffer.
    wchar_t* GrowBuffer(int nMinBufLength);
    void ReleaseBufferChecked(int nNewLength);
    void SetLength(int nLength) noexcept;
    void Assign(LPCWSTR pch, int nLength);
    void AssignVariant(const VARIANT& var);
    void AssignAnsi(LPCSTR pch, int nLength);
    bool IsInside(LPCWSTR p) const noexcept;
    CString& TrimLeftIf(bool (*pred)(wchar_t, const void*), const void* ctx);
    CString& TrimRightIf(bool (*pred)(wchar_t, const void*), const void* ctx);

    wchar_t* m_pszData;
};

bool operator==(const CString& a, const CString& b) noexcept;
bool operator==(const CString& a, LPCWSTR b) noexcept;
inline bool operator==(LPCWSTR a, const CString& b) noexcept
{
    return b == a;
}
inline bool operator!=(const CString& a, const CString& b) noexcept
{
    return !(a == b);
}
inline bool operator!=(const CString& a, LPCWSTR b) noexcept
{
    return !(a == b);
}
inline bool operator!=(LPCWSTR a, const CString& b) noexcept
{
    return !(b == a);
}
inline bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}
inline bool operator<(const CString& a, LPCWSTR b)
{
    return a.Compare(b) < 0;
}
inline bool operator<(LPCWSTR a, const CString& b)
{
    return b.Compare(a) > 0;
}
inline bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}
inline bool operator>(const CString& a, LPCWSTR b)
{
    return a.Compare(b) > 0;
}
inline bool operator>(LPCWSTR a, const CString& b)
{
    return b.Compare(a) < 0;
}
inline bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}
inline bool operator<=(const CString& a, LPCWSTR b)
{
    return a.Compare(b) <= 0;
}
inline bool operator<=(LPCWSTR a, const CString& b)
{
    return b.Compare(a) >= 0;
}
inline bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
inline bool operator>=(const CString& a, LPCWSTR b)
{
    return a.Compare(b) >= 0;
}
inline bool operator>=(LPCWSTR a, const CString& b)
{
    return b.Compare(a) <= 0;
}

// The characters of str, embedded NULs included, as a view that lives as
// long as str is not changed.
inline std::wstring_view ViewOf(const CString& str)
{
    return std::wstring_view(str.GetString(), static_cast<size_t>(str.GetLength()));
}

// A string of the characters of text, embedded NULs included.
inline CString ToCString(std::wstring_view text)
{
    return CString(text.data(), static_cast<int>(text.size()));
}
