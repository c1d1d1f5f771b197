// CTarvixCSVView: File, Export as HTML.
#include "app/TarvixCSVView.h"

void CTarvixCSVView::OnExportHtml()
{
    if (CTarvixGridCtrl* pGrid = GetGrid())
        pGrid->PromptExportHTML();
}
