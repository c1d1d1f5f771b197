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

    // The first view of the document, or NULL.
    CTarvixCSVView* GetCSVView() const;

    DECLARE_MESSAGE_MAP()
};
