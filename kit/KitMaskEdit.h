// CKitMaskEdit: an edit control that takes only what a mask allows. With a
// mask and a template, each position of the template that holds the input
// character is typed over, and only by a character its mask character
// allows; every other position is a fixed character of the template. Valid
// characters, with or without a mask, further limit what may be typed.
//
// Mask characters: D a digit, d a digit or blank, C a letter, c a letter or
// blank, A a letter or digit, a a letter, digit or blank, * any printable
// character.
#pragma once

#include "framework/Controls.h"

class CKitMaskEdit : public CEdit
{
    DECLARE_DYNAMIC(CKitMaskEdit)

public:
    CKitMaskEdit() = default;
    ~CKitMaskEdit() override = default;

    // lpszMask and lpszTemplate are of one length; chInput marks the input
    // positions of the template; lpszValid, when given, limits the input
    // characters as SetValidChars does.
    void EnableMask(LPCWSTR lpszMask, LPCWSTR lpszTemplate, WCHAR chInput, LPCWSTR lpszValid = nullptr);
    void DisableMask();
    // Only these characters may be typed; NULL or empty allows every one.
    void SetValidChars(LPCWSTR lpszValid);
    // With the options on, the window text read or set holds only the input
    // positions; off (the default), the whole text, fixed characters
    // included.
    void EnableGetMaskedCharsOnly(BOOL bEnable) { m_bGetMaskedOnly = bEnable != FALSE; }
    void EnableSetMaskedCharsOnly(BOOL bEnable) { m_bSetMaskedOnly = bEnable != FALSE; }

    // Whether ch may stand at input position nPos of the mask (any position
    // without a mask).
    BOOL IsValidChar(WCHAR ch, int nPos) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool HasMask() const { return !m_strMask.IsEmpty(); }
    bool IsInputPos(int nPos) const;
    // The text laid over the template: input characters in order, each at
    // the next input position that takes it.
    CString ApplyTemplate(LPCWSTR lpszText, bool bInputOnly) const;
    CString InputCharsOf(const CString& strText) const;
    void TypeChar(WCHAR ch);
    void EraseChar(bool bBackward);
    void PasteText();

    CString m_strMask;
    CString m_strTemplate;
    WCHAR m_chInput = L' ';
    CString m_strValid;
    bool m_bGetMaskedOnly = false;
    bool m_bSetMaskedOnly = false;
};
