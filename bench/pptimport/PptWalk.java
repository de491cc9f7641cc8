import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextShape;

import java.io.FileInputStream;

/**
 * The peer of the binary presentation import's benchmark: opens a file with Apache POI and walks
 * every slide's shapes and their texts, RUNS times in one JVM, and prints the milliseconds of
 * each run on a line of its own.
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
                        if (shape instanceof HSLFTextShape) {
                            seen += ((HSLFTextShape) shape).getText().length();
                        }
                    }
                }
            }
            System.out.println((System.nanoTime() - start) / 1e6);
        }
        System.err.println("walked " + seen);
    }
}
