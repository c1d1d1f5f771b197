// CKitToolBarImages: adding image strips and drawing an image by index.
#include "kit/KitToolBarImages.h"

BOOL CKitToolBarImages::SetImageSize(CSize sizeImage)
{
    // Any earlier images are discarded, because one list holds images of only one size. The list
    // starts empty and grows by 4 images at a time.
    m_images.DeleteImageList();
    m_sizeImage = sizeImage;
    return m_images.Create(sizeImage.cx, sizeImage.cy, ILC_COLOR32 | ILC_MASK, 0, 4);
}

int CKitToolBarImages::AddImages(CBitmap* pBitmap, COLORREF crMask)
{
    if (m_images.GetSafeHandle() == nullptr || pBitmap == nullptr)
        return -1;
    return m_images.Add(pBitmap, crMask);
}

BOOL CKitToolBarImages::Draw(CDC* pDC, int x, int y, int iImage)
{
    // A null context or an index outside 0 to GetCount() - 1 gives FALSE and draws nothing.
    if (pDC == nullptr || iImage < 0 || iImage >= GetCount())
        return FALSE;
    return m_images.Draw(pDC, iImage, CPoint(x, y), ILD_TRANSPARENT);
}
