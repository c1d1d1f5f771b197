// CDocument: the data side of the document/view pair. It knows its views,
// its path and title, whether it was modified, and carries out New, Open,
// Save and Save As together with its template (the file dialogs, the
// "save changes?" prompt).
#pragma once

#include "framework/CmdTarget.h"
#include "framework/Collections.h"

class CView;
class CDocTemplate;
class CFrameWnd;
class CArchive;
class CException;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    // --- attributes
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCWSTR lpszTitle); // also retitles the frames
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file name); bAddToMRU puts the path
    // in the application's recent-file list.
    virtual void SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU = TRUE);
    void ClearPathName();
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // --- views
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const;
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    void UpdateFrameCounts();

    // --- operations of the framework
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCWSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void OnChangedViewList();
    virtual void Serialize(CArchive& ar) override;

    // Asks "save changes?" when modified: Yes saves (FALSE when saving
    // fails), No discards, Cancel gives FALSE.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Saves under lpszPathName, or asks for a name first when it is NULL
    // (bReplace: the document takes the new name).
    virtual BOOL DoSave(LPCWSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    // Shows the error of a failed load or save in a message box.
    virtual void ReportSaveLoadException(LPCWSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete; // deleted when its last view goes

protected:
    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    CPtrList m_viewList;
    BOOL m_bModified;

    friend class CDocTemplate;
    friend class CSingleDocTemplate;

    DECLARE_MESSAGE_MAP()
};
