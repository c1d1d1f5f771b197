// CHistoryCombo: a combo box that remembers the texts typed into it, most
// recent first, at most ten, keeps them in the application's registry
// profile (section "FindHistory", values prefix0 to prefix9 and the last
// text under the prefix itself), and completes what is typed from its list
// (the letters typed stay as typed; only the rest of the entry is added).
#pragma once

#include "framework/Framework.h"

class CHistoryCombo : public CComboBox
{
    DECLARE_SERIAL(CHistoryCombo)
public:
    CHistoryCombo();
    ~CHistoryCombo() override;

    // Fills the list from the profile and shows the stored last text, which
    // it returns; a NULL prefix does nothing and returns an empty text.
    CString ReadHistory(LPCTSTR pszKeyPrefix);
    // Puts the text, without blanks at its ends, at the top, drops an older
    // equal entry (without case) and the oldest beyond ten, and shows it;
    // its index (0), or CB_ERR for a text that is blank.
    int AddToHistory(LPCTSTR pszText);
    // Adds the box's text to the history when it is not blank.
    void CommitEditText();
    // Stores the list (the box's text first) and the last text in the
    // profile and deletes entries left from a longer history; nothing
    // before ReadHistory.
    void WriteHistory();

    // Storing: the box's text committed, then a 16-bit entry count, the
    // entries and the box's text. Loading refills the list and the text.
    void Serialize(CArchive& ar) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nMaxEntries = 10;
    BOOL m_bAutoComplete = TRUE;
    // The box may keep the CBS_SORT style it is made or subclassed with;
    // without it the list keeps the order of use.
    BOOL m_bAllowSort = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PreSubclassWindow() override;
    afx_msg void OnEditUpdate();

    void ShowText(const CString& strText, BOOL bClearIfAbsent);
    CString LastTextKey() const;
    CString EntryKey(int nIndex) const;

    CString m_strSection;
    CString m_strKeyPrefix;
    CString m_strLastKey;
    BOOL m_bRestoreLastText = TRUE;
    BOOL m_bCompleteNow = TRUE;

    DECLARE_MESSAGE_MAP()
};
