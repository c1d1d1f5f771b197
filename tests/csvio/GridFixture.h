// The editor's grid control in a visible popup window, for the CSV load and save tests.
#pragma once

#include "CSVTestFiles.h"

#include "app/TarvixGridCtrl.h"

#include <gtest/gtest.h>

#include <memory>

class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a scratch file and reads it into the grid.
    void Load(const std::string& bytes);
    // Reads the file into the grid, columns made and rows padded; FALSE
    // with the cause in m_strError on failure.
    BOOL LoadFile(const std::wstring& path);

    CScratchFolder m_folder;
    std::unique_ptr<CTarvixGridCtrl> m_pGrid;
    HWND m_hWndHost = nullptr;
    CStringArray m_arrNames;
    int m_nEncoding = -1;
    CString m_strError;
};
