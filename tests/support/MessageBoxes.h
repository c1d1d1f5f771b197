// Message boxes in tests. The test main answers every box of the program
// itself (no modal box ever waits for a click); a CMessageBoxCapture in a
// test records the boxes shown while it lives and chooses the answer.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

struct RecordedMessageBox
{
    HWND hWndOwner;
    std::wstring text;
    std::wstring caption;
    UINT nType;
};

class CMessageBoxCapture
{
public:
    // nAnswer 0: the box's default button (IDOK, IDYES ... by its type).
    explicit CMessageBoxCapture(int nAnswer = 0);
    ~CMessageBoxCapture();
    CMessageBoxCapture(const CMessageBoxCapture&) = delete;
    CMessageBoxCapture& operator=(const CMessageBoxCapture&) = delete;

    void SetAnswer(int nAnswer) { m_nAnswer = nAnswer; }
    size_t Count() const { return m_boxes.size(); }
    const std::vector<RecordedMessageBox>& Boxes() const { return m_boxes; }
    // The text of the last box, empty when none was shown.
    std::wstring LastText() const { return m_boxes.empty() ? std::wstring() : m_boxes.back().text; }

private:
    friend int TestMessageBoxAnswer(HWND, LPCWSTR, LPCWSTR, UINT);
    int m_nAnswer;
    std::vector<RecordedMessageBox> m_boxes;
    CMessageBoxCapture* m_pPrevious;
};

// The default button of a box of this MB_* type.
int DefaultMessageBoxAnswer(UINT nType);
// Installed by the test main: the innermost capture answers, else the
// default button (and the text goes to the test log).
int TestMessageBoxAnswer(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType);
