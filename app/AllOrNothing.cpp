// The message of an editing command that changed nothing after all.
#include "app/AllOrNothing.h"

#include "framework/MessageBox.h"

CString GetCommandFailureText(LPCWSTR lpszAction, const CException* e, LPCWSTR lpszOutcome)
{
    // A null e counts as running out of memory, as RunAllOrNothing passes it for a caught
    // standard-library exception; COleException::Process turns any other exception into an
    // HRESULT, so an out-of-memory error it wraps counts too.
    const bool bMemory =
        e == nullptr || e->IsKindOf(RUNTIME_CLASS(CMemoryException)) || COleException::Process(e) == E_OUTOFMEMORY;
    CString strText;
    if (bMemory)
    {
        strText.Format(L"There is not enough memory to %s. %s", lpszAction, lpszOutcome);
        return strText;
    }
    CString strError = e->GetErrorMessage();
    // An exception without a message still gives a full sentence.
    if (strError.IsEmpty())
        strError = L"An unexpected error occurred.";
    strText.Format(L"Could not %s: %s %s", lpszAction, strError.GetString(), lpszOutcome);
    return strText;
}

void ReportCommandFailure(LPCWSTR lpszAction, const CException* e, LPCWSTR lpszOutcome)
{
    AfxMessageBox(GetCommandFailureText(lpszAction, e, lpszOutcome), MB_OK | MB_ICONEXCLAMATION);
}
