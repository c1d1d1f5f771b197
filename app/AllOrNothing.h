// The editing commands that change many cells run all or nothing: their
// changes go through a CVDRGridChange, which puts everything back when one
// of them fails, and the user hears of the failure in one message.
#pragma once

#include "framework/Exceptions.h"

#include <exception>

// The one message of a command that did not complete: "There is not enough
// memory to <lpszAction>. <lpszOutcome>" when memory ran out (e NULL counts
// so), else "Could not <lpszAction>: <the error's text> <lpszOutcome>".
CString GetCommandFailureText(LPCWSTR lpszAction, const CException* e, LPCWSTR lpszOutcome);
// Shows that message.
void ReportCommandFailure(LPCWSTR lpszAction, const CException* e, LPCWSTR lpszOutcome);

// Runs body, a command's changes made through a CVDRGridChange in its own
// scope: TRUE when it completed; FALSE when it raised, after the record put
// the grid back as it was and the user was told.
template <class Body>
BOOL RunAllOrNothing(LPCWSTR lpszAction, Body body, LPCWSTR lpszOutcome = L"Nothing was changed.")
{
    try
    {
        body();
        return TRUE;
    }
    catch (CException* e)
    {
        ReportCommandFailure(lpszAction, e, lpszOutcome);
        e->Delete();
    }
    catch (const std::exception&)
    {
        // The standard library's failures here are all of memory.
        ReportCommandFailure(lpszAction, nullptr, lpszOutcome);
    }
    return FALSE;
}
