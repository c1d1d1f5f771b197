// Registration of a document type with the Windows shell, under
// HKEY_CLASSES_ROOT: the extension names the file type, the file type names
// the program's open, print and print-to commands and its icon.
#pragma once

#include <windows.h>

struct CShellFileType
{
    LPCWSTR pszExtension;    // ".csv"
    LPCWSTR pszFileTypeId;   // "CSV.Document"
    LPCWSTR pszFileTypeName; // shown by the shell
    LPCWSTR pszModulePath;   // the program, written quoted
    int nIconIndex;          // icon of the file type in the program
    BOOL bPrintCommands;     // also the print and print-to verbs
};

// Writes the keys; an extension already bound to another file type is left
// alone. FALSE when a key could not be written (for instance for lack of
// rights): the caller goes on without the registration.
BOOL AfxRegisterShellFileType(const CShellFileType& type);
