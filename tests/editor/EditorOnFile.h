// Tests of the running program on a CSV file of their own: the file written
// into a scratch folder, the program started on it with a clean profile and
// its main window in front, the grid's first row found on the screen, and
// the file read back after a save.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "EditorProcess.h"
#include "framework/Geometry.h"
#include "support/ScratchFolder.h"

namespace editortest
{

// The view's colours of a selected cell and of the first (even) row.
const COLORREF kViewSelection = RGB(255, 229, 153);
const COLORREF kViewEvenRow = RGB(192, 195, 198);

class EditorOnFile : public testing::Test
{
protected:
    // Writes the text into the file and starts the program on it; done once
    // the grid shows its first row (m_rectFirstRow).
    void StartOn(const std::string& text);
    void TearDown() override;
    // File, Save; the bytes on disk once the save is through. Chosen from
    // the menu with the keyboard, with no modifier held that the end of a
    // drag could let go (EditorProcess::ChooseMenuItem).
    std::string SaveAndRead();
    // A click on the header above the first column, which selects the
    // column; true once it is drawn in the selection colour down the list.
    bool SelectFirstColumnFromHeader();
    // A click on the first cell of the first row; the grid has the keyboard
    // and frames the cell.
    void ClickFirstCell();
    // The selection frame, drawn around the selected cells.
    CRect Frame() const;
    // Every cell, copied with Ctrl+A and Ctrl+C where the grid has the
    // keyboard; the clipboard's text once it has some.
    std::wstring CopyEveryCell();

    CScratchFolder m_folder;
    std::wstring m_path;
    EditorProcess m_editor;
    HWND m_hGrid = nullptr;
    // The first row, in client coordinates of the grid; the header is above
    // it, and the list begins at its left edge.
    RECT m_rectFirstRow{};
};

} // namespace editortest
