// Printing of the grid: the print job, pagination and the printed page.
#include "grid/VDRGridCtrl.h"

void CVDRGridCtrl::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CVDRGridCtrl::OnEndPrinting(CDC*, CPrintInfo*) {}

void CVDRGridCtrl::OnPrint(CDC*, CPrintInfo*) {}

void CVDRGridCtrl::ReservePrintHeaderArea(CDC*, CPrintInfo*) {}

void CVDRGridCtrl::ReservePrintFooterArea(CDC*, CPrintInfo*) {}

CRect CVDRGridCtrl::GetPrintMargins(CDC*, CPrintInfo*)
{
    return CRect();
}

void CVDRGridCtrl::PreparePrinting(CPrintInfo*, int, int) {}

int CVDRGridCtrl::CalcPrintPages(CDC*, CPrintInfo*)
{
    return 0;
}

void CVDRGridCtrl::PrintRows(CDC*, CPrintInfo*) {}

int CVDRGridCtrl::PaginatePrint(CDC*, CPrintInfo*)
{
    return 0;
}

int CVDRGridCtrl::AddPrintPage(CVDRGridPage&, CRect)
{
    return 0;
}

BOOL CVDRGridCtrl::PrintRow(CDC*, CPrintInfo*, CVDRGridRow*)
{
    return FALSE;
}

BOOL CVDRGridCtrl::GetPrintPageHeaderRect(CDC*, CPrintInfo*, CRect&)
{
    return FALSE;
}

BOOL CVDRGridCtrl::GetPrintPageFooterRect(CDC*, CPrintInfo*, CRect&)
{
    return FALSE;
}

void CVDRGridCtrl::InitPrintColors() {}

void CVDRGridCtrl::PrintHeader(CDC*, CPrintInfo*) {}

void CVDRGridCtrl::PrintRowHeader(CDC*, CPrintInfo*, CVDRGridRow*) {}

void CVDRGridCtrl::PrintSelectAllBox(CDC*, CPrintInfo*) {}

void CVDRGridCtrl::PrintHeaderItem(CDC*, CPrintInfo*, CVDRGridRow*, CRect) {}

void CVDRGridCtrl::PrintGridLines(CDC*, CPrintInfo*) {}
