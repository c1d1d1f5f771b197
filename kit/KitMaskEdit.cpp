// CKitMaskEdit: typing, erasing and pasting through the mask.
#include "kit/KitMaskEdit.h"

#include "framework/Clipboard.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

IMPLEMENT_DYNAMIC(CKitMaskEdit, CEdit)

void CKitMaskEdit::EnableMask(LPCWSTR lpszMask, LPCWSTR lpszTemplate, WCHAR chInput, LPCWSTR lpszValid)
{
    // A null mask or template counts as empty, and an empty mask turns masking off.
    m_strMask = lpszMask != nullptr ? lpszMask : L"";
    m_strTemplate = lpszTemplate != nullptr ? lpszTemplate : L"";
    // A mask without a template of its length has no positions to keep.
    if (m_strMask.GetLength() != m_strTemplate.GetLength())
    {
        m_strMask.Empty();
        m_strTemplate.Empty();
    }
    m_chInput = chInput;
    SetValidChars(lpszValid);
    // With a window present, the template replaces the current text. The text is sent straight to
    // CEdit so that this class's own WM_SETTEXT mapping is skipped.
    if (GetSafeHwnd() != nullptr && HasMask())
        CEdit::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_strTemplate.GetString()));
}

// The window text is left as it is, fixed characters included.
void CKitMaskEdit::DisableMask()
{
    m_strMask.Empty();
    m_strTemplate.Empty();
}

void CKitMaskEdit::SetValidChars(LPCWSTR lpszValid)
{
    m_strValid = lpszValid != nullptr ? lpszValid : L"";
}

// Input positions are the template positions that hold the input character; any position out of
// range is not one.
bool CKitMaskEdit::IsInputPos(int nPos) const
{
    return nPos >= 0 && nPos < m_strTemplate.GetLength() && m_strTemplate[nPos] == m_chInput;
}

// The valid-characters list applies with or without a mask. The mask letters are D for a digit, C
// for a letter, A for a letter or digit and * for any printable character; a lower-case letter
// also allows a space, and any other mask character rejects input.
BOOL CKitMaskEdit::IsValidChar(WCHAR ch, int nPos) const
{
    if (!m_strValid.IsEmpty() && m_strValid.Find(ch) < 0)
        return FALSE;
    if (!HasMask())
        return TRUE;
    if (!IsInputPos(nPos))
        return FALSE;
    const bool bBlank = ch == L' ';
    switch (m_strMask[nPos])
    {
    case L'D':
        return std::iswdigit(ch) != 0;
    case L'd':
        return std::iswdigit(ch) != 0 || bBlank;
    case L'C':
        return std::iswalpha(ch) != 0;
    case L'c':
        return std::iswalpha(ch) != 0 || bBlank;
    case L'A':
        return std::iswalnum(ch) != 0;
    case L'a':
        return std::iswalnum(ch) != 0 || bBlank;
    case L'*':
        return std::iswprint(ch) != 0;
    default:
        return FALSE;
    }
}

// With bInputOnly, each character of the text fills the next input position and fixed positions
// are skipped. Otherwise the text is aligned with the template, and a fixed position uses up one
// character. With template "__/__" and mask "DD/DD", the text "1234" gives "12/34" in the first
// mode and "12/4_" in the second.
CString CKitMaskEdit::ApplyTemplate(LPCWSTR lpszText, bool bInputOnly) const
{
    CString strResult = m_strTemplate;
    const CString strText = lpszText != nullptr ? lpszText : L"";
    int nPos = 0;
    for (int i = 0; i < strText.GetLength() && nPos < strResult.GetLength(); i++)
    {
        const WCHAR ch = strText[i];
        if (!bInputOnly && !IsInputPos(nPos))
        {
            // The whole text: a fixed character stands for itself.
            nPos++;
            continue;
        }
        while (nPos < strResult.GetLength() && !IsInputPos(nPos))
            nPos++;
        // The input character itself is accepted, so a placeholder in the text leaves that
        // position empty. A rejected character keeps the template character but still uses up its
        // position.
        if (nPos < strResult.GetLength() && (ch == m_chInput || IsValidChar(ch, nPos)))
            strResult.SetAt(nPos, ch);
        nPos++;
    }
    return strResult;
}

CString CKitMaskEdit::InputCharsOf(const CString& strText) const
{
    CString strResult;
    for (int i = 0; i < strText.GetLength(); i++)
        if (IsInputPos(i))
            strResult += strText[i];
    return strResult;
}

// Without a mask, the character only has to pass the valid-characters list before CEdit handles
// it. With a mask, the character overwrites the first input position at or after the caret, and
// the selection end is ignored. It beeps when no input position is left, when the character is
// rejected, or when the text length differs from the template's.
void CKitMaskEdit::TypeChar(WCHAR ch)
{
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    if (!HasMask())
    {
        if (IsValidChar(ch, nStart))
            CEdit::WindowProc(WM_CHAR, ch, 0);
        else
            ::MessageBeep(0xFFFFFFFF);
        return;
    }
    CString strText;
    GetWindowText(strText);
    // The next input position at or after the caret.
    int nPos = nStart;
    while (nPos < m_strTemplate.GetLength() && !IsInputPos(nPos))
        nPos++;
    if (nPos >= m_strTemplate.GetLength() || !IsValidChar(ch, nPos) || strText.GetLength() != m_strTemplate.GetLength())
    {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    strText.SetAt(nPos, ch);
    CEdit::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strText.GetString()));
    int nNext = nPos + 1;
    while (nNext < m_strTemplate.GetLength() && !IsInputPos(nNext))
        nNext++;
    SetSel(nNext, nNext);
}

// Erasing never shortens the text: each input position in the range gets the input character back.
// With "12/34" and the caret at 3, backspace skips the '/' at 2, blanks position 1 and leaves the
// caret at 1.
void CKitMaskEdit::EraseChar(bool bBackward)
{
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    CString strText;
    GetWindowText(strText);
    if (strText.GetLength() != m_strTemplate.GetLength())
        return;
    if (nStart == nEnd)
    {
        // Back over fixed characters to the input position before the
        // caret; forward from it.
        int nPos = bBackward ? nStart - 1 : nStart;
        while (nPos >= 0 && nPos < m_strTemplate.GetLength() && !IsInputPos(nPos))
            nPos += bBackward ? -1 : 1;
        if (nPos < 0 || nPos >= m_strTemplate.GetLength())
            return;
        nStart = nPos;
        nEnd = nPos + 1;
    }
    for (int i = nStart; i < nEnd && i < strText.GetLength(); i++)
        if (IsInputPos(i))
            strText.SetAt(i, m_chInput);
    CEdit::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strText.GetString()));
    SetSel(nStart, nStart);
}

// Control characters, line breaks among them, are dropped. Each remaining character goes through
// TypeChar, so it fills the next input position or beeps.
void CKitMaskEdit::PasteText()
{
    CString strPaste;
    {
        const CClipboardScope clipboard(m_hWnd);
        if (!clipboard.IsOpen())
            return;
        strPaste = ToCString(CClipboardTextLock().GetText());
    }
    for (int i = 0; i < strPaste.GetLength(); i++)
        if (strPaste[i] >= L' ')
            TypeChar(strPaste[i]);
}

LRESULT CKitMaskEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CHAR:
        // Control characters go to CEdit unchanged, except backspace when a mask is set.
        if (wParam < L' ' && (wParam != VK_BACK || !HasMask()))
            break;
        if (wParam == VK_BACK)
            EraseChar(true);
        else
            TypeChar(static_cast<WCHAR>(wParam));
        return 0;
    case WM_KEYDOWN:
        // Delete arrives only as WM_KEYDOWN, with no WM_CHAR, so it is caught here.
        if (HasMask() && wParam == VK_DELETE)
        {
            EraseChar(false);
            return 0;
        }
        break;
    // Pasting always goes through TypeChar, even without a mask, so the valid-characters list
    // filters pasted text too.
    case WM_PASTE:
        PasteText();
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        if (!HasMask())
            break;
        // A cut first copies the selection as shown, fixed characters included, and then blanks
        // its input positions.
        if (message == WM_CUT)
            CEdit::WindowProc(WM_COPY, 0, 0);
        EraseChar(false);
        return 0;
    case WM_SETTEXT:
        if (!HasMask())
            break;
        {
            const CString strText = ApplyTemplate(reinterpret_cast<LPCWSTR>(lParam), m_bSetMaskedOnly);
            return CEdit::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strText.GetString()));
        }
    // With m_bGetMaskedOnly set, readers get only the input characters, and the length matches
    // them. wParam is the buffer size including the terminator: a size of 3 with input "1234"
    // copies "12" and returns 2, and a size of 0 writes nothing.
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (!HasMask() || !m_bGetMaskedOnly)
            break;
        {
            const int nLength = static_cast<int>(CEdit::WindowProc(WM_GETTEXTLENGTH, 0, 0));
            CString strWhole;
            CEdit::WindowProc(WM_GETTEXT, nLength + 1, reinterpret_cast<LPARAM>(strWhole.GetBuffer(nLength + 1)));
            strWhole.ReleaseBuffer(nLength);
            const CString strInput = InputCharsOf(strWhole);
            if (message == WM_GETTEXTLENGTH)
                return strInput.GetLength();
            const int nCopy = std::min<int>(strInput.GetLength(), static_cast<int>(wParam) - 1);
            if (nCopy < 0)
                return 0;
            std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), strInput.GetString(), nCopy);
            reinterpret_cast<LPWSTR>(lParam)[nCopy] = L'\0';
            return nCopy;
        }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
