// CTarvixCSVDoc: the editor's document. It holds no data (the grid does) and
// turns New, Open and Save into calls on its view.
#pragma once

#include "framework/Document.h"

class CTarvixCSVView;

class CTarvixCSVDoc : public CDocument
{
    DECLARE_DYNCREATE(CTarvixCSVDoc)
public:
    CTarvixCSVDoc();
    ~CTarvixCSVDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCWSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCWSTR lpszPathName) override;
    // Save, Save As and the "save changes?" question of New, Open and
    // closing store a cell still being edited first, so that what was typed
    // is saved or asked about; a refused value stops them.
    BOOL SaveModified() override;
    BOOL DoSave(LPCWSTR lpszPathName, BOOL bReplace = TRUE) override;

    // Stores the cell being edited; FALSE (with a beep, the editor staying
    // open) when its value is refused.
    BOOL CommitOpenEdit();

    // The first view of the document, or NULL.
    CTarvixCSVView* GetCSVView() const;

    DECLARE_MESSAGE_MAP()
};
