import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSimpleShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextParagraph;
import org.apache.poi.hslf.usermodel.HSLFTextRun;
import org.apache.poi.hslf.usermodel.HSLFTextShape;

import java.awt.Color;
import java.awt.geom.Rectangle2D;
import java.io.FileInputStream;

/**
 * What Apache POI reads of a binary presentation the export wrote: the page size, then for each
 * slide its title and, a line each, its shapes: shape type, anchor in points, fill and line
 * colours (or "none"), and for shapes with text the text (paragraphs joined by "|"), the first run's
 * size and colour.
 *   PptRead IN.ppt
 */
public final class PptRead {
    private PptRead() {}

    private static String colour(Color c) {
        return c == null ? "none" : String.format("%06x", c.getRGB() & 0xFFFFFF);
    }

    public static void main(String[] args) throws Exception {
        try (FileInputStream in = new FileInputStream(args[0]);
             HSLFSlideShow show = new HSLFSlideShow(in)) {
            System.out.println("page " + show.getPageSize().width + " " + show.getPageSize().height);
            for (HSLFSlide slide : show.getSlides()) {
                System.out.println("slide " + slide.getSlideNumber() + " title " + slide.getTitle());
                for (HSLFShape shape : slide.getShapes()) {
                    final Rectangle2D a = shape.getAnchor();
                    final StringBuilder line = new StringBuilder(
                        String.format("  %s %d %d %d %d", shape.getShapeType(), Math.round(a.getX()),
                                      Math.round(a.getY()), Math.round(a.getWidth()),
                                      Math.round(a.getHeight())));
                    if (shape instanceof HSLFSimpleShape) {
                        final HSLFSimpleShape simple = (HSLFSimpleShape) shape;
                        line.append(" fill ").append(colour(simple.getFillColor()));
                        line.append(" line ").append(colour(simple.getLineColor()));
                    }
                    if (shape instanceof HSLFTextShape && !((HSLFTextShape) shape).getText().isEmpty()) {
                        final HSLFTextShape text = (HSLFTextShape) shape;
                        line.append(" text ").append(text.getText().replace('\r', '|').replace('\n', '|'));
                        for (HSLFTextParagraph p : text.getTextParagraphs()) {
                            for (HSLFTextRun r : p.getTextRuns()) {
                                line.append(" size ").append(r.getFontSize());
                                line.append(" colour ").append(r.getFontColor() == null
                                    ? "none" : colour(r.getFontColor().getSolidColor().getColor()));
                                break;
                            }
                            break;
                        }
                    }
                    System.out.println(line);
                }
            }
        }
    }
}
