// A PostScript printer for tests: Wine's PostScript driver with a small
// description of an A4 printer at 600 dpi, whose port is a file, so a job
// ends as a file and never as a prompt. And what a test reads back from an
// enhanced metafile recorded with that printer as its reference: the texts
// written and the lines drawn.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Adds the printer (once per Wine prefix; its port writes to szOutput, which
// later calls change) and makes it the default printer. Returns its name.
const wchar_t* InstallTestPrinter(const std::wstring& output);

// An information-and-drawing context of the test printer; deleted with the
// object.
class CTestPrinterDC
{
public:
    CTestPrinterDC();
    ~CTestPrinterDC();
    CTestPrinterDC(const CTestPrinterDC&) = delete;
    CTestPrinterDC& operator=(const CTestPrinterDC&) = delete;
    HDC Handle() const { return m_hdc; }

private:
    HDC m_hdc = nullptr;
};

struct CMetafileText
{
    std::wstring text;
    POINT pt;
    RECT clip; // the clip rectangle of ETO_CLIPPED, else empty
};

struct CMetafileLine
{
    POINT from;
    POINT to;
};

struct CMetafileContent
{
    std::vector<CMetafileText> texts;
    std::vector<CMetafileLine> lines;

    // The texts in the order they were written.
    std::vector<std::wstring> Texts() const;
    // The first text equal to str; NULL when there is none.
    const CMetafileText* Find(const std::wstring& str) const;
};

CMetafileContent ReadMetafile(HENHMETAFILE hemf);
