// The images of commands, as tool bars show them.

#pragma once

#include <guikit/image.hxx>
#include <rtl/ustring.hxx>

class QfxViewFrame;

/** The image of a command URL ("slot:N"), 16 pixels square or 26 when bBig, drawn for a dark
    background when bHighContrast; no image when the frame's dispatcher serves no such slot.
    There are no image lists here: a served command's image is a square of a colour of its
    own, so equal commands give equal images and different ones differ. */
Image GetImage(QfxViewFrame* pFrame, const rtl::OUString& rCommandURL, bool bBig,
               bool bHighContrast);
