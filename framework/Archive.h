// CArchive: the class library's binary serialisation over a CFile.
//
// Layout: integers little-endian in their own size; counts (WriteCount) as
// a WORD, or 0xFFFF and a DWORD when larger; strings as their length in the
// class library's variable-size form, preceded by the UTF-16 marker, then
// the UTF-16LE characters. Loading raises CArchiveException at the end of
// the data and refuses counts the remaining bytes cannot hold, so corrupt
// input never makes a huge allocation.
#pragma once

#include "framework/Exceptions.h"
#include "framework/Files.h"
#include "framework/Strings.h"

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // A storing archive not closed yet writes out its buffer (unless made
    // with bNoFlushOnDelete); errors on the way are dropped.
    ~CArchive();

    BOOL IsLoading() const noexcept { return (m_nMode & load) != 0; }
    BOOL IsStoring() const noexcept { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const noexcept { return m_nBufPos == m_nBufLen; }
    CFile* GetFile() const noexcept { return m_pFile; }

    // Raw bytes. Read returns how many it got (fewer at the end of the data).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort() noexcept;

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();
    // Refuses (CArchiveException::endOfFile) a loaded count of elements of
    // at least nMinElementBytes each that the remaining data cannot hold.
    void CheckCount(ULONGLONG nCount, UINT nMinElementBytes);
    // Bytes left to load: in the buffer and in the file after it.
    ULONGLONG GetRemainingBytes() const;

    CArchive& operator<<(BYTE by) { return Put(by); }
    CArchive& operator<<(char ch) { return Put(ch); }
    CArchive& operator<<(WORD w) { return Put(w); }
    CArchive& operator<<(short n) { return Put(n); }
    CArchive& operator<<(wchar_t ch) { return Put(ch); }
    CArchive& operator<<(int n) { return Put(n); }
    CArchive& operator<<(UINT n) { return Put(n); }
    CArchive& operator<<(LONG l) { return Put(l); }
    CArchive& operator<<(DWORD dw) { return Put(dw); }
    CArchive& operator<<(LONGLONG n) { return Put(n); }
    CArchive& operator<<(ULONGLONG n) { return Put(n); }
    CArchive& operator<<(float f) { return Put(f); }
    CArchive& operator<<(double d) { return Put(d); }
    CArchive& operator<<(bool b) { return Put(static_cast<BYTE>(b ? 1 : 0)); }
    CArchive& operator<<(const CString& str)
    {
        StoreString(str);
        return *this;
    }
    CArchive& operator<<(LPCWSTR psz)
    {
        StoreString(CString(psz));
        return *this;
    }
    // Any other pointer would be stored as a bool.
    template <class T>
    CArchive& operator<<(const T*) = delete;

    CArchive& operator>>(BYTE& by) { return Get(by); }
    CArchive& operator>>(char& ch) { return Get(ch); }
    CArchive& operator>>(WORD& w) { return Get(w); }
    CArchive& operator>>(short& n) { return Get(n); }
    CArchive& operator>>(wchar_t& ch) { return Get(ch); }
    CArchive& operator>>(int& n) { return Get(n); }
    CArchive& operator>>(UINT& n) { return Get(n); }
    CArchive& operator>>(LONG& l) { return Get(l); }
    CArchive& operator>>(DWORD& dw) { return Get(dw); }
    CArchive& operator>>(LONGLONG& n) { return Get(n); }
    CArchive& operator>>(ULONGLONG& n) { return Get(n); }
    CArchive& operator>>(float& f) { return Get(f); }
    CArchive& operator>>(double& d) { return Get(d); }
    CArchive& operator>>(bool& b)
    {
        BYTE by = 0;
        Get(by);
        b = by != 0;
        return *this;
    }
    // Loads a string in either of the class library's forms (UTF-16, or
    // text in the ANSI code page).
    CArchive& operator>>(CString& str)
    {
        LoadStringData(str);
        return *this;
    }

    CString m_strFileName;

private:
    template <class T>
    CArchive& Put(T value)
    {
        Write(&value, sizeof value);
        return *this;
    }
    template <class T>
    CArchive& Get(T& value)
    {
        T tmp;
        if (Read(&tmp, sizeof tmp) != sizeof tmp)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        value = tmp;
        return *this;
    }
    void StoreString(const CString& str);
    void LoadStringData(CString& str);
    void FillBuffer();
    void CheckMode(bool bStoring) const;
    ULONGLONG ReadStringLength(bool& bUnicode);

    CFile* m_pFile;
    UINT m_nMode;
    BYTE* m_lpBuf;
    UINT m_nBufSize;
    UINT m_nBufPos = 0; // next byte to hand out (loading) or to fill (storing)
    UINT m_nBufLen = 0; // bytes held (loading)
    bool m_bUserBuf;
};
