import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSimpleShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextParagraph;
import org.apache.poi.hslf.usermodel.HSLFTextRun;
import org.apache.poi.hslf.usermodel.HSLFTextShape;

import java.io.FileInputStream;

/**
 * The peer of the binary presentation import's benchmark: opens a file with Apache POI and walks
 * every slide's shapes, their types, fill and line colours, and their texts' runs with their
 * sizes and colours, RUNS times in one JVM, and prints the milliseconds of each run on a line of
 * its own.
 *   PptWalk IN.ppt RUNS
 */
public final class PptWalk {
    private PptWalk() {}

    public static void main(String[] args) throws Exception {
        final int runs = Integer.parseInt(args[1]);
        long seen = 0;
        for (int run = 0; run < runs; ++run) {
            final long start = System.nanoTime();
            try (FileInputStream in = new FileInputStream(args[0]);
                 HSLFSlideShow show = new HSLFSlideShow(in)) {
                for (HSLFSlide slide : show.getSlides()) {
                    for (HSLFShape shape : slide.getShapes()) {
                        seen += shape.getAnchor().getWidth() > 0 ? 1 : 0;
                        if (shape instanceof HSLFSimpleShape) {
                            final HSLFSimpleShape simple = (HSLFSimpleShape) shape;
                            seen += simple.getShapeType() == null ? 0 : 1;
                            seen += simple.getFillColor() == null ? 0 : 1;
                            seen += simple.getLineColor() == null ? 0 : 1;
                        }
                        if (shape instanceof HSLFTextShape) {
                            seen += ((HSLFTextShape) shape).getText().length();
                            for (HSLFTextParagraph p : ((HSLFTextShape) shape).getTextParagraphs()) {
                                for (HSLFTextRun r : p.getTextRuns()) {
                                    seen += r.getFontSize() == null ? 0 : 1;
                                    seen += r.getFontColor() == null ? 0 : 1;
                                }
                            }
                        }
                    }
                }
            }
            System.out.println((System.nanoTime() - start) / 1e6);
        }
        System.err.println("walked " + seen);
    }
}
