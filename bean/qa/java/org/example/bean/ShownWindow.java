package org.example.bean;

/** Shows an office window component in a frame on the display and prints what its native window
 *  is as the X server sees it (xwininfo). */
public final class ShownWindow {
    private ShownWindow() {}

    public static void main(String[] args) throws Exception {
        java.awt.Frame frame = new java.awt.Frame("office bean");
        com.tav.quor.beans.LocalOfficeWindow window = new com.tav.quor.beans.LocalOfficeWindow();
        window.setPreferredSize(new java.awt.Dimension(200, 120));
        frame.add(window);
        frame.pack();
        frame.setVisible(true);
        // The drawing surface is there once the component shows; the bound guards a hang only.
        long deadline = System.nanoTime() + 60_000_000_000L;
        while (!window.isShowing() && System.nanoTime() < deadline)
            Thread.sleep(20);
        long id = window.getNativeWindow();
        System.out.println("window " + (id != 0 ? "given" : "none"));
        Process info = new ProcessBuilder("xwininfo", "-id", Long.toString(id))
            .redirectErrorStream(true).start();
        String text = new String(info.getInputStream().readAllBytes(),
                                 java.nio.charset.StandardCharsets.UTF_8);
        System.out.println("xwininfo " + info.waitFor());
        for (String line : text.split("\n"))
            if (line.trim().startsWith("Width:") || line.trim().startsWith("Height:"))
                System.out.println(line.trim());
        frame.dispose();
        System.exit(0);
    }
}
