// CString: the shared string blocks, copying on write, and the string operations.
#include "framework/Strings.h"
#include "framework/Exceptions.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

// The shared empty block: every empty string points at its chNul, and its count of -1 keeps
// Release and copying from counting or freeing it.
constinit CStringEmptyBlock g_afxEmptyString = {{-1, 0, 0}, {0, 0}};

namespace
{

// The cap keeps the block's byte size, a header plus capacity + 1 wide characters, below INT_MAX
// with a margin, so no size computed from a length can overflow.
constexpr int kMaxLength = (INT_MAX - 64) / 2 - static_cast<int>(sizeof(CStringData));

CStringData* AllocData(int nCapacity)
{
    if (nCapacity < 0 || nCapacity > kMaxLength)
        AfxThrowMemoryException();
    // One allocation holds the header and capacity + 1 characters; the extra one is the
    // terminating NUL.
    auto* p =
        static_cast<CStringData*>(malloc(sizeof(CStringData) + (static_cast<size_t>(nCapacity) + 1) * sizeof(wchar_t)));
    if (!p)
        AfxThrowMemoryException();
    p->nRefs = 1;
    p->nDataLength = 0;
    p->nAllocLength = nCapacity;
    p->data()[0] = 0;
    return p;
}

// Out of line: the compiler cannot see that the shared empty block (whose
// count is -1) never gets here.
[[gnu::noinline]] void FreeData(CStringData* p) noexcept
{
    free(p);
}

int SafeLength(LPCWSTR psz) noexcept
{
    return psz ? static_cast<int>(wcslen(psz)) : 0;
}

bool InSet(wchar_t ch, const void* ctx)
{
    auto set = static_cast<LPCWSTR>(ctx);
    // A null set matches nothing, and NUL is excluded because wcschr would find the set's own
    // terminator.
    return set && wcschr(set, ch) != nullptr && ch != 0;
}

bool IsChar(wchar_t ch, const void* ctx)
{
    return ch == *static_cast<const wchar_t*>(ctx);
}

bool IsSpace(wchar_t ch, const void*)
{
    return iswspace(ch) != 0;
}

wchar_t FoldCase(wchar_t ch) noexcept
{
    // ASCII is folded directly; other characters go to CharLowerW, which treats a pointer whose
    // high word is zero as a single character and returns it lowered in the low word.
    if (ch < 0x80)
        return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + (L'a' - L'A')) : ch;
    return static_cast<wchar_t>(
        reinterpret_cast<UINT_PTR>(::CharLowerW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
}

int CompareOrdinal(LPCWSTR a, int na, LPCWSTR b, int nb) noexcept
{
    // Code units are compared up to the shorter length, then the shorter string sorts first: "ab"
    // against "abc" gives -1.
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

int CompareFolded(LPCWSTR a, int na, LPCWSTR b, int nb) noexcept
{
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i)
    {
        const wchar_t ca = FoldCase(a[i]), cb = FoldCase(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Position of the first occurrence of sub (nSub > 0) in s at or after nStart.
int FindSub(LPCWSTR s, int n, LPCWSTR sub, int nSub, int nStart) noexcept
{
    const wchar_t first = sub[0];
    // The bound i + nSub <= n keeps wmemcmp inside the text; the first character is tested before
    // the full compare.
    for (int i = nStart; i + nSub <= n; ++i)
    {
        if (s[i] == first && wmemcmp(s + i, sub, nSub) == 0)
            return i;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- storage

void CString::Release() noexcept
{
    CStringData* p = GetData();
    // Only positive counts are lowered, so the empty block is never freed; the pointer goes back
    // to the empty block so the object stays usable.
    if (p->nRefs > 0 && --p->nRefs == 0)
        FreeData(p);
    m_pszData = g_afxEmptyString.chNul;
}

void CString::SetLength(int nLength) noexcept
{
    CStringData* p = GetData();
    p->nDataLength = nLength;
    p->data()[nLength] = 0;
}

// Returns a buffer owned by this string alone with room for nLength characters; the caller then
// sets the length. In place when already sole owner with room, a realloc when sole owner without
// room, a new block copying at most nLength characters when shared.
wchar_t* CString::PrepareWrite(int nLength, bool bGrow)
{
    CStringData* old = GetData();
    if (old->nRefs == 1 && nLength <= old->nAllocLength)
        return m_pszData;
    if (nLength == 0 && old->nRefs < 0)
        return m_pszData; // the empty block holds its terminating NUL
    if (nLength < 0 || nLength > kMaxLength)
        AfxThrowMemoryException();
    int nCapacity = nLength;
    if (bGrow)
    {
        // Growth doubles the old capacity, clamped to kMaxLength, with a floor of 16: appending
        // one character to a full 20 gives 40.
        const long long grown = static_cast<long long>(old->nAllocLength) * 2;
        if (grown > nCapacity)
            nCapacity = grown > kMaxLength ? kMaxLength : static_cast<int>(grown);
        if (nCapacity < 16)
            nCapacity = 16;
    }
    const int nKeep = old->nDataLength < nLength ? old->nDataLength : nLength;
    if (old->nRefs == 1)
    {
        auto* p = static_cast<CStringData*>(
            realloc(old, sizeof(CStringData) + (static_cast<size_t>(nCapacity) + 1) * sizeof(wchar_t)));
        if (!p)
            AfxThrowMemoryException();
        p->nAllocLength = nCapacity;
        m_pszData = p->data();
        return m_pszData;
    }
    CStringData* p = AllocData(nCapacity);
    wmemcpy(p->data(), old->data(), nKeep);
    p->nDataLength = nKeep;
    p->data()[nKeep] = 0;
    Release();
    m_pszData = p->data();
    return m_pszData;
}

bool CString::IsInside(LPCWSTR p) const noexcept
{
    // The range includes the terminator position, one past the last character.
    return p >= m_pszData && p <= m_pszData + GetData()->nAllocLength;
}

void CString::Assign(LPCWSTR pch, int nLength)
{
    if (nLength <= 0 || !pch)
    {
        Empty();
        return;
    }
    CStringData* old = GetData();
    // wmemmove because pch may point into this very buffer; in the other branch the text is copied
    // before Release so a source inside the old block is still alive.
    if (old->nRefs == 1 && nLength <= old->nAllocLength)
    {
        wmemmove(m_pszData, pch, nLength);
        SetLength(nLength);
        return;
    }
    CStringData* p = AllocData(nLength);
    wmemcpy(p->data(), pch, nLength);
    Release();
    m_pszData = p->data();
    SetLength(nLength);
}

void CString::AssignAnsi(LPCSTR pch, int nLength)
{
    if (!pch || nLength <= 0)
    {
        Empty();
        return;
    }
    // First pass asks for the number of wide characters, second converts; with an explicit input
    // length no terminator is produced, so SetLength adds it. The result is moved in only after
    // conversion.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, pch, nLength, nullptr, 0);
    if (n <= 0)
    {
        Empty();
        return;
    }
    CString tmp;
    wchar_t* buf = tmp.PrepareWrite(n, false);
    ::MultiByteToWideChar(CP_ACP, 0, pch, nLength, buf, n);
    tmp.SetLength(n);
    *this = static_cast<CString&&>(tmp);
}

void CString::AssignVariant(const VARIANT& var)
{
    if (V_VT(&var) == VT_BSTR)
    {
        *this = FromBSTR(V_BSTR(&var));
        return;
    }
    VARIANT tmp;
    ::VariantInit(&tmp);
    // Any other variant is converted to text in a temporary, which is cleared after its text is
    // copied; a failed conversion throws the HRESULT.
    const HRESULT hr = ::VariantChangeType(&tmp, const_cast<VARIANT*>(&var), 0, VT_BSTR);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    CString str = FromBSTR(V_BSTR(&tmp));
    ::VariantClear(&tmp);
    *this = static_cast<CString&&>(str);
}

// ---------------------------------------------------------------- construction

CString::CString(const CString& src) noexcept : m_pszData(src.m_pszData)
{
    CStringData* p = GetData();
    // Copies share the block; only the count grows, and the empty block is not counted.
    if (p->nRefs > 0)
        ++p->nRefs;
}

CString::CString(LPCWSTR psz) : m_pszData(g_afxEmptyString.chNul)
{
    // A pointer whose high word is zero is a resource ID, per IS_INTRESOURCE, and loads that
    // string resource.
    if (psz && IS_INTRESOURCE(psz))
        LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(psz)));
    else
        Assign(psz, SafeLength(psz));
}

CString::CString(LPCWSTR pch, int nLength) : m_pszData(g_afxEmptyString.chNul)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    Assign(pch, nLength);
}

CString::CString(LPCSTR psz) : m_pszData(g_afxEmptyString.chNul)
{
    AssignAnsi(psz, psz ? static_cast<int>(strlen(psz)) : 0);
}

CString::CString(LPCSTR pch, int nLength) : m_pszData(g_afxEmptyString.chNul)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    AssignAnsi(pch, nLength);
}

CString::CString(wchar_t ch, int nRepeat) : m_pszData(g_afxEmptyString.chNul)
{
    if (nRepeat > 0)
    {
        wchar_t* p = PrepareWrite(nRepeat, false);
        wmemset(p, ch, nRepeat);
        SetLength(nRepeat);
    }
}

CString::CString(const VARIANT& var) : m_pszData(g_afxEmptyString.chNul)
{
    AssignVariant(var);
}

CString CString::FromBSTR(BSTR bstr)
{
    // The length comes from SysStringLen, so embedded NULs are kept; a null BSTR gives an empty
    // string.
    return CString(bstr, bstr ? static_cast<int>(::SysStringLen(bstr)) : 0);
}

CString& CString::operator=(const CString& src)
{
    // The source's count is raised before this string's block is released, so assigning a copy of
    // the same text keeps the block alive.
    if (src.m_pszData != m_pszData)
    {
        CStringData* p = src.GetData();
        if (p->nRefs > 0)
            ++p->nRefs;
        Release();
        m_pszData = src.m_pszData;
    }
    return *this;
}

CString& CString::operator=(CString&& src) noexcept
{
    if (&src != this)
    {
        // The source is left on the empty block, so its destructor releases nothing.
        Release();
        m_pszData = src.m_pszData;
        src.m_pszData = g_afxEmptyString.chNul;
    }
    return *this;
}

CString& CString::operator=(LPCWSTR psz)
{
    Assign(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator=(LPCSTR psz)
{
    AssignAnsi(psz, psz ? static_cast<int>(strlen(psz)) : 0);
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    Assign(&ch, 1);
    return *this;
}

CString& CString::operator=(const VARIANT& var)
{
    AssignVariant(var);
    return *this;
}

void CString::Empty() noexcept
{
    Release(); // back to the shared empty block; nothing stays allocated
}

void CString::SetString(LPCWSTR pch, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    Assign(pch, nLength);
}

// ---------------------------------------------------------------- characters

wchar_t CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[nIndex];
}

wchar_t CString::operator[](int nIndex) const
{
    // Unlike GetAt, index == length is allowed and returns the terminating NUL.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, wchar_t ch)
{
    const int n = GetLength();
    if (nIndex < 0 || nIndex >= n)
        AfxThrowInvalidArgException();
    // PrepareWrite unshares first, so copies sharing the block keep the old character.
    PrepareWrite(n, false)[nIndex] = ch;
}

// ---------------------------------------------------------------- concatenation

void CString::Append(LPCWSTR pch, int nLength)
{
    if (!pch || nLength <= 0)
        return;
    const int nOld = GetLength();
    // Checked before adding, so nOld + nLength cannot pass kMaxLength or overflow.
    if (nLength > kMaxLength - nOld)
        AfxThrowMemoryException();
    // The source may lie inside this string's own block, which can move.
    const bool bSelf = IsInside(pch);
    // The offset survives a move: after PrepareWrite (realloc or copy to a new block) the source
    // is found again at p + offset; s.Append(s, s.GetLength()) doubles s this way.
    const ptrdiff_t offset = pch - m_pszData;
    wchar_t* p = PrepareWrite(nOld + nLength, true);
    if (bSelf)
        pch = p + offset;
    wmemmove(p + nOld, pch, nLength);
    SetLength(nOld + nLength);
}

void CString::Append(LPCWSTR psz)
{
    Append(psz, SafeLength(psz));
}

CString& CString::operator+=(LPCWSTR psz)
{
    Append(psz, SafeLength(psz));
    return *this;
}

void CString::AppendChar(wchar_t ch)
{
    const int nOld = GetLength();
    // Grows with doubling, so repeated appends reallocate only occasionally.
    wchar_t* p = PrepareWrite(nOld + 1, true);
    p[nOld] = ch;
    SetLength(nOld + 1);
}

namespace
{
CString Concat(LPCWSTR a, int na, LPCWSTR b, int nb)
{
    CString s;
    // The result is sized to na + nb at once, so each operator+ allocates at most once.
    wchar_t* p = s.GetBuffer(na + nb);
    wmemcpy(p, a, na);
    wmemcpy(p + na, b, nb);
    s.ReleaseBuffer(na + nb);
    return s;
}
} // namespace

CString operator+(const CString& a, const CString& b)
{
    return Concat(a, a.GetLength(), b, b.GetLength());
}
CString operator+(const CString& a, LPCWSTR b)
{
    return Concat(a, a.GetLength(), b ? b : L"", SafeLength(b));
}
CString operator+(LPCWSTR a, const CString& b)
{
    return Concat(a ? a : L"", SafeLength(a), b, b.GetLength());
}
CString operator+(const CString& a, wchar_t b)
{
    return Concat(a, a.GetLength(), &b, 1);
}
CString operator+(wchar_t a, const CString& b)
{
    return Concat(&a, 1, b, b.GetLength());
}

// ---------------------------------------------------------------- comparison

int CString::Compare(LPCWSTR psz) const
{
    return CompareOrdinal(m_pszData, GetLength(), psz ? psz : L"", SafeLength(psz));
}
int CString::Compare(const CString& str) const
{
    return CompareOrdinal(m_pszData, GetLength(), str.m_pszData, str.GetLength());
}
int CString::CompareNoCase(LPCWSTR psz) const
{
    return CompareFolded(m_pszData, GetLength(), psz ? psz : L"", SafeLength(psz));
}
int CString::CompareNoCase(const CString& str) const
{
    return CompareFolded(m_pszData, GetLength(), str.m_pszData, str.GetLength());
}

int CString::Collate(LPCWSTR psz) const
{
    // CompareStringW returns 1, 2 or 3 for less, equal or greater; subtracting CSTR_EQUAL maps
    // these to -1, 0 and 1.
    return ::CompareStringW(LOCALE_USER_DEFAULT, 0, m_pszData, GetLength(), psz ? psz : L"", SafeLength(psz)) -
           CSTR_EQUAL;
}

int CString::CollateNoCase(LPCWSTR psz) const
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_pszData, GetLength(), psz ? psz : L"",
                            SafeLength(psz)) -
           CSTR_EQUAL;
}

bool operator==(const CString& a, const CString& b) noexcept
{
    // Lengths are compared first; the comparison is ordinal, so case matters.
    const int n = a.GetLength();
    return n == b.GetLength() && wmemcmp(a.GetString(), b.GetString(), n) == 0;
}

bool operator==(const CString& a, LPCWSTR b) noexcept
{
    const int n = a.GetLength();
    // The n == 0 test skips wmemcmp when b is null.
    return n == SafeLength(b) && (n == 0 || wmemcmp(a.GetString(), b, n) == 0);
}

// ---------------------------------------------------------------- extraction

CString CString::Mid(int nFirst) const
{
    // A negative start counts as 0 when taking the rest of the string.
    return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst));
}

// Start and count are clamped into the string: "hello".Mid(3, 10) gives "lo". A request for the
// whole string returns a copy sharing this block.
CString CString::Mid(int nFirst, int nCount) const
{
    const int n = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > n)
        nFirst = n;
    if (nCount > n - nFirst)
        nCount = n - nFirst;
    if (nFirst == 0 && nCount == n)
        return *this;
    return CString(m_pszData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    const int n = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > n)
        nCount = n;
    return Mid(n - nCount, nCount);
}

CString CString::SpanIncluding(LPCWSTR pszCharSet) const
{
    int i = 0;
    const int n = GetLength();
    while (i < n && InSet(m_pszData[i], pszCharSet))
        ++i;
    return Left(i);
}

CString CString::SpanExcluding(LPCWSTR pszCharSet) const
{
    int i = 0;
    const int n = GetLength();
    while (i < n && !InSet(m_pszData[i], pszCharSet))
        ++i;
    return Left(i);
}

CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const
{
    // Leading delimiters are skipped, then the token runs to the next delimiter, and iStart moves
    // just past it. For "a,,b" with ",": "a" with iStart 2, then "b" with iStart 5, then empty
    // with iStart -1.
    const int n = GetLength();
    if (iStart < 0 || iStart >= n)
    {
        iStart = -1;
        return CString();
    }
    int i = iStart;
    while (i < n && InSet(m_pszData[i], pszTokens))
        ++i;
    if (i >= n)
    {
        iStart = -1;
        return CString();
    }
    int j = i;
    while (j < n && !InSet(m_pszData[j], pszTokens))
        ++j;
    iStart = j + 1;
    return Mid(i, j - i);
}

// ---------------------------------------------------------------- searching

int CString::Find(wchar_t ch, int nStart) const
{
    const int n = GetLength();
    for (int i = nStart < 0 ? 0 : nStart; i < n; ++i)
        if (m_pszData[i] == ch)
            return i;
    return -1;
}

int CString::Find(LPCWSTR pszSub, int nStart) const
{
    const int n = GetLength();
    if (nStart < 0)
        nStart = 0;
    if (nStart > n)
        return -1;
    const int nSub = SafeLength(pszSub);
    // An empty substring matches at nStart itself; a start past the end gives -1 before this.
    if (nSub == 0)
        return nStart;
    return FindSub(m_pszData, n, pszSub, nSub, nStart);
}

int CString::ReverseFind(wchar_t ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pszData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(LPCWSTR pszCharSet) const
{
    const int n = GetLength();
    for (int i = 0; i < n; ++i)
        if (InSet(m_pszData[i], pszCharSet))
            return i;
    return -1;
}

// ---------------------------------------------------------------- changing

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    if (chOld == chNew)
        return 0;
    const int n = GetLength();
    // The string is unshared only when a match exists, so a Replace that changes nothing leaves a
    // shared block alone.
    int first = Find(chOld);
    if (first < 0)
        return 0;
    wchar_t* p = PrepareWrite(n, false);
    int count = 0;
    for (int i = first; i < n; ++i)
        if (p[i] == chOld)
        {
            p[i] = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    const int nOld = SafeLength(pszOld);
    if (nOld == 0)
        return 0;
    const int n = GetLength();
    int pos = FindSub(m_pszData, n, pszOld, nOld, 0);
    if (pos < 0)
        return 0;
    const int nNew = SafeLength(pszNew);
    // Built into a new string: the arguments may point into this one.
    CString result;
    int count = 0, from = 0;
    // A result no longer than the source is reserved up front, so the appends below do not
    // reallocate.
    if (nNew <= nOld)
        result.Preallocate(n);
    while (pos >= 0)
    {
        result.Append(m_pszData + from, pos - from);
        result.Append(pszNew, nNew);
        ++count;
        // Matches do not overlap: the search resumes after the replaced text, so "aaa" with "aa"
        // replaced gives one change.
        from = pos + nOld;
        pos = FindSub(m_pszData, n, pszOld, nOld, from);
    }
    result.Append(m_pszData + from, n - from);
    *this = static_cast<CString&&>(result);
    return count;
}

int CString::Remove(wchar_t ch)
{
    const int n = GetLength();
    const int first = Find(ch);
    if (first < 0)
        return 0;
    wchar_t* p = PrepareWrite(n, false);
    // Kept characters are compacted in place from the first match on: "banana" without 'a' becomes
    // "bnn" and 3 is returned.
    int out = first;
    for (int i = first; i < n; ++i)
        if (p[i] != ch)
            p[out++] = p[i];
    SetLength(out);
    return n - out;
}

int CString::Insert(int nIndex, wchar_t ch)
{
    return Insert(nIndex, CString(ch).GetString());
}

int CString::Insert(int nIndex, LPCWSTR psz)
{
    const int n = GetLength();
    // The index is clamped into 0 to length; the new length is returned, or the old one when psz
    // is empty.
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > n)
        nIndex = n;
    const int nIns = SafeLength(psz);
    if (nIns == 0)
        return n;
    const CString ins(psz, nIns); // psz may point into this string
    wchar_t* p = PrepareWrite(n + nIns, true);
    // The tail is moved right before the inserted text is copied into the gap.
    wmemmove(p + nIndex + nIns, p + nIndex, n - nIndex);
    wmemcpy(p + nIndex, ins.GetString(), nIns);
    SetLength(n + nIns);
    return n + nIns;
}

int CString::Delete(int nIndex, int nCount)
{
    const int n = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // Nothing is deleted for a non-positive count or an index past the end; the count is clamped
    // to what remains, and the new length is returned.
    if (nCount <= 0 || nIndex >= n)
        return n;
    if (nCount > n - nIndex)
        nCount = n - nIndex;
    wchar_t* p = PrepareWrite(n, false);
    wmemmove(p + nIndex, p + nIndex + nCount, n - nIndex - nCount);
    SetLength(n - nCount);
    return n - nCount;
}

CString& CString::TrimLeftIf(bool (*pred)(wchar_t, const void*), const void* ctx)
{
    const int n = GetLength();
    int i = 0;
    // Each trim overload passes a predicate and its context pointer here: a character, a set, or
    // none for white space.
    while (i < n && pred(m_pszData[i], ctx))
        ++i;
    if (i > 0)
        Delete(0, i);
    return *this;
}

CString& CString::TrimRightIf(bool (*pred)(wchar_t, const void*), const void* ctx)
{
    const int n = GetLength();
    int i = n;
    while (i > 0 && pred(m_pszData[i - 1], ctx))
        --i;
    if (i < n)
        Truncate(i);
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right first leaves fewer characters to move when Delete removes the front.
    TrimRight();
    return TrimLeft();
}
CString& CString::Trim(wchar_t chTarget)
{
    TrimRight(chTarget);
    return TrimLeft(chTarget);
}
CString& CString::Trim(LPCWSTR pszTargets)
{
    TrimRight(pszTargets);
    return TrimLeft(pszTargets);
}
CString& CString::TrimLeft()
{
    return TrimLeftIf(IsSpace, nullptr);
}
CString& CString::TrimLeft(wchar_t chTarget)
{
    return TrimLeftIf(IsChar, &chTarget);
}
CString& CString::TrimLeft(LPCWSTR pszTargets)
{
    return TrimLeftIf(InSet, pszTargets);
}
CString& CString::TrimRight()
{
    return TrimRightIf(IsSpace, nullptr);
}
CString& CString::TrimRight(wchar_t chTarget)
{
    return TrimRightIf(IsChar, &chTarget);
}
CString& CString::TrimRight(LPCWSTR pszTargets)
{
    return TrimRightIf(InSet, pszTargets);
}

CString& CString::MakeLower()
{
    const int n = GetLength();
    // Lowered in place by the Windows rules, after PrepareWrite unshares the block.
    if (n > 0)
        ::CharLowerBuffW(PrepareWrite(n, false), static_cast<DWORD>(n));
    return *this;
}

CString& CString::MakeUpper()
{
    const int n = GetLength();
    if (n > 0)
        ::CharUpperBuffW(PrepareWrite(n, false), static_cast<DWORD>(n));
    return *this;
}

CString& CString::MakeReverse()
{
    const int n = GetLength();
    if (n > 1)
    {
        wchar_t* p = PrepareWrite(n, false);
        for (int i = 0, j = n - 1; i < j; ++i, --j)
        {
            const wchar_t t = p[i];
            p[i] = p[j];
            p[j] = t;
        }
    }
    return *this;
}

void CString::Truncate(int nNewLength)
{
    const int n = GetLength();
    // Lengthening throws; truncating to 0 returns to the empty block instead of keeping an
    // allocation.
    if (nNewLength < 0 || nNewLength > n)
        AfxThrowInvalidArgException();
    if (nNewLength == n)
        return;
    if (nNewLength == 0)
    {
        Empty();
        return;
    }
    PrepareWrite(n, false);
    SetLength(nNewLength);
}

// ---------------------------------------------------------------- formatting

void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    va_list copy;
    // The count pass works on a copy, since a va_list can be walked only once and args is needed
    // again to format.
    va_copy(copy, args);
    const int n = _vscwprintf(pszFormat, copy);
    va_end(copy);
    if (n < 0)
        AfxThrowInvalidArgException();
    // Formatted into a new block: an argument may be this string's text.
    CString result;
    if (n > 0)
    {
        wchar_t* p = result.PrepareWrite(n, false);
        // The buffer holds n + 1 characters, the count from _vscwprintf plus the terminator.
        _vsnwprintf(p, static_cast<size_t>(n) + 1, pszFormat, args);
        result.SetLength(n);
    }
    *this = static_cast<CString&&>(result);
}

void CString::AppendFormatV(LPCWSTR pszFormat, va_list args)
{
    CString tail;
    tail.FormatV(pszFormat, args);
    Append(tail);
}

void CString::Format(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString format;
    // A missing resource leaves the format empty, so the result is an empty string.
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

// ---------------------------------------------------------------- resources

BOOL CString::LoadString(UINT nID)
{
    return LoadString(nullptr, nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    if (!hInstance)
        hInstance = ::GetModuleHandleW(nullptr);
    // Strings are kept in blocks of 16, each a counted UTF-16 text.
    HRSRC hRes = ::FindResourceW(hInstance, MAKEINTRESOURCEW((nID >> 4) + 1), MAKEINTRESOURCEW(6) /* RT_STRING */);
    if (!hRes)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInstance, hRes);
    const DWORD size = ::SizeofResource(hInstance, hRes);
    auto p = static_cast<const WORD*>(hGlobal ? ::LockResource(hGlobal) : nullptr);
    if (!p)
        return FALSE;
    const WORD* end = p + size / sizeof(WORD);
    for (UINT i = 0; i < (nID & 15); ++i)
    {
        if (p >= end)
            return FALSE;
        // Each entry is a WORD count followed by that many characters without a terminator, so it
        // is skipped by 1 + count words; the check above keeps the walk inside the resource.
        p += 1 + *p;
    }
    // A zero-length or truncated entry counts as absent: FALSE, and the string is left unchanged.
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return FALSE;
    Assign(reinterpret_cast<LPCWSTR>(p + 1), *p);
    return TRUE;
}

// ---------------------------------------------------------------- OLE Automation

BSTR CString::AllocSysString() const
{
    // The caller owns the returned BSTR; embedded NULs are kept since the length is passed.
    BSTR bstr = ::SysAllocStringLen(m_pszData, static_cast<UINT>(GetLength()));
    if (!bstr)
        AfxThrowMemoryException();
    return bstr;
}

BSTR CString::SetSysString(BSTR* pbstr) const
{
    // The caller's BSTR is reallocated in place and also returned.
    if (!::SysReAllocStringLen(pbstr, m_pszData, static_cast<UINT>(GetLength())))
        AfxThrowMemoryException();
    return *pbstr;
}

// ---------------------------------------------------------------- buffers

wchar_t* CString::GrowBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    const int n = GetLength();
    // The buffer never shrinks below the current length and is unshared before it is returned.
    return PrepareWrite(nMinBufLength > n ? nMinBufLength : n, false);
}

wchar_t* CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    // The length is set before the caller writes, so the buffer's text counts as the string at
    // once.
    wchar_t* p = PrepareWrite(nNewLength, false);
    SetLength(nNewLength);
    return p;
}

void CString::ReleaseBufferChecked(int nNewLength)
{
    CStringData* p = GetData();
    if (p->nRefs < 0)
        return; // the empty block: nothing was written
    // A negative length means measure up to the first NUL, bounded by the capacity.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(wcsnlen(m_pszData, static_cast<size_t>(p->nAllocLength)));
    if (nNewLength > p->nAllocLength)
        AfxThrowInvalidArgException();
    SetLength(nNewLength);
}

void CString::Preallocate(int nLength)
{
    // Reserves room without changing the text; a shared block is also copied so the next writes
    // need no copy.
    if (nLength > GetData()->nAllocLength || IsShared())
    {
        const int n = GetLength();
        PrepareWrite(nLength > n ? nLength : n, false);
    }
}

void CString::FreeExtra()
{
    CStringData* p = GetData();
    // The extra room goes by copying into an exact-size block; with no text the string returns to
    // the empty block.
    if (p->nRefs == 1 && p->nAllocLength > p->nDataLength)
    {
        if (p->nDataLength == 0)
        {
            Release();
            return;
        }
        CString copy(m_pszData, p->nDataLength);
        *this = static_cast<CString&&>(copy);
    }
}
