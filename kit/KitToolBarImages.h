// A strip of equally sized images (toolbar buttons, header glyphs) drawn by
// index.
#pragma once

#include "framework/Framework.h"

class CKitToolBarImages : public CObject
{
public:
    CKitToolBarImages() = default;
    ~CKitToolBarImages() override = default;

    CKitToolBarImages(const CKitToolBarImages&) = delete;
    CKitToolBarImages& operator=(const CKitToolBarImages&) = delete;

    // Starts an empty strip of images of that size.
    BOOL SetImageSize(CSize sizeImage);
    CSize GetImageSize() const { return m_sizeImage; }
    // Appends the images of a bitmap strip; crMask marks transparent pixels.
    // Returns the index of the first image added, -1 on failure.
    int AddImages(CBitmap* pBitmap, COLORREF crMask);
    int GetCount() const { return m_images.GetImageCount(); }
    // Draws image iImage with its top-left corner at (x, y).
    BOOL Draw(CDC* pDC, int x, int y, int iImage);

private:
    CImageList m_images;
    CSize m_sizeImage{0, 0};
};
