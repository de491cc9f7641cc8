/* The floor of the print path: 500 landscape A4 pages written with cairo directly, each with
   the bench's three shapes and text at the places the office prints them. */
#include <cairo-pdf.h>
#include <cairo.h>

#include <stdio.h>
#include <stdlib.h>

/* A slide's 1/100 mm fit onto the printable area: 19.73 cm high for the slide's 21 cm, from
   the 1/4 inch page offset. */
#define SCALE (19730.0 / 21000.0 / 2540.0 * 72.0)
#define OFFSET 18.0

static double pt(double f100thMM)
{
    return OFFSET + f100thMM * SCALE;
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: cairo_pages FILE.pdf PAGES\n");
        return 2;
    }
    const int nPages = atoi(argv[2]);
    cairo_surface_t* pSurface = cairo_pdf_surface_create(argv[1], 841.92, 595.32);
    cairo_t* pCairo = cairo_create(pSurface);
    char aText[32];
    for (int n = 0; n < nPages; ++n)
    {
        /* a red rectangle */
        cairo_rectangle(pCairo, pt(2000), pt(3000), 8000 * SCALE, 6000 * SCALE);
        cairo_set_source_rgb(pCairo, 1, 0, 0);
        cairo_fill_preserve(pCairo);
        cairo_set_source_rgb(pCairo, 0, 0, 0);
        cairo_set_line_width(pCairo, 0.5);
        cairo_stroke(pCairo);
        /* a blue ellipse */
        cairo_save(pCairo);
        cairo_translate(pCairo, pt(18000), pt(6000));
        cairo_scale(pCairo, 4000 * SCALE, 3000 * SCALE);
        cairo_arc(pCairo, 0, 0, 1, 0, 6.283185307179586);
        cairo_restore(pCairo);
        cairo_set_source_rgb(pCairo, 0, 0, 1);
        cairo_fill_preserve(pCairo);
        cairo_set_source_rgb(pCairo, 0, 0, 0);
        cairo_stroke(pCairo);
        /* a green line */
        cairo_move_to(pCairo, pt(2000), pt(12000));
        cairo_line_to(pCairo, pt(26000), pt(12000));
        cairo_set_source_rgb(pCairo, 0, 0.5, 0);
        cairo_set_line_width(pCairo, 2);
        cairo_stroke(pCairo);
        /* the text */
        snprintf(aText, sizeof aText, "Slide %d", n + 1);
        cairo_select_font_face(pCairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(pCairo, 24);
        cairo_set_source_rgb(pCairo, 0, 0, 0);
        cairo_move_to(pCairo, pt(2000), pt(15000) + 24);
        cairo_show_text(pCairo, aText);
        cairo_show_page(pCairo);
    }
    cairo_destroy(pCairo);
    cairo_surface_finish(pSurface);
    const cairo_status_t eStatus = cairo_surface_status(pSurface);
    cairo_surface_destroy(pSurface);
    if (eStatus != CAIRO_STATUS_SUCCESS)
    {
        fprintf(stderr, "cairo_pages: %s\n", cairo_status_to_string(eStatus));
        return 1;
    }
    return 0;
}
