// What reading and writing text files share: the file, the buffer, the code page.
#include "app/TextFile.h"

#include "framework/Exceptions.h"

CTextFileBase::CTextFileBase()
    : m_nEncoding(EncodingAnsi), m_pFile(nullptr), m_bOwnsFile(false), m_bEndOfFile(false), m_buffer{},
      m_nBufferIndex(-1), m_nBufferCount(0), m_chDefault(0), m_bDefaultCharUsed(false), m_nCodePage(CP_ACP)
{
}

CTextFileBase::~CTextFileBase()
{
    ReleaseFile(true);
}

BOOL CTextFileBase::IsOpen() const
{
    return m_pFile != nullptr && m_pFile->m_hFile != CFile::hFileNull;
}

void CTextFileBase::Close()
{
    ReleaseFile(false);
}

void CTextFileBase::ReleaseFile(bool bAbort)
{
    CFile* pFile = m_pFile;
    if (pFile == nullptr)
        return;
    // Forget the file first: whatever closing raises, it is not tried twice.
    m_pFile = nullptr;
    const bool bOwns = m_bOwnsFile;
    m_bOwnsFile = false;
    if (bAbort || pFile->m_hFile == CFile::hFileNull)
    {
        pFile->Abort();
    }
    else
    {
        try
        {
            pFile->Close();
        }
        catch (CException*)
        {
            if (bOwns)
                delete pFile;
            throw;
        }
    }
    if (bOwns)
        delete pFile;
}

UINT CTextFileBase::GetAnsiCodePage() const
{
    return m_nCodePage == CP_ACP ? ::GetACP() : m_nCodePage;
}
