// Print preview: a page of a print job recorded as an enhanced metafile
// (made with the printer as its reference, so every measurement is the
// printer's), and the window that shows such pages.
#pragma once

#include "framework/View.h"

// An enhanced metafile owned until the object goes.
class CEnhMetaFileHandle
{
public:
    CEnhMetaFileHandle() = default;
    explicit CEnhMetaFileHandle(HENHMETAFILE hemf) : m_hemf(hemf) {}
    ~CEnhMetaFileHandle() { Reset(); }
    CEnhMetaFileHandle(CEnhMetaFileHandle&& other) noexcept : m_hemf(other.m_hemf) { other.m_hemf = nullptr; }
    CEnhMetaFileHandle& operator=(CEnhMetaFileHandle&& other) noexcept
    {
        if (this != &other)
        {
            Reset(other.m_hemf);
            other.m_hemf = nullptr;
        }
        return *this;
    }
    CEnhMetaFileHandle(const CEnhMetaFileHandle&) = delete;
    CEnhMetaFileHandle& operator=(const CEnhMetaFileHandle&) = delete;

    HENHMETAFILE Get() const { return m_hemf; }
    void Reset(HENHMETAFILE hemf = nullptr)
    {
        if (m_hemf != nullptr)
            ::DeleteEnhMetaFile(m_hemf);
        m_hemf = hemf;
    }

private:
    HENHMETAFILE m_hemf = nullptr;
};

// Prints page nPage of a job that pView has begun on pPrinterDC into a
// metafile: the class library's per-page steps (OnPrepareDC, the whole page
// in m_rectDraw, OnPrint) with the metafile as output and the printer as
// the attribute context. NULL when no metafile could be made.
CEnhMetaFileHandle RecordPrintPage(CView* pView, CDC* pPrinterDC, CPrintInfo* pInfo, UINT nPage);
