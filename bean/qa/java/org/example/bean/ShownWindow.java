package org.example.bean;

/** Shows an office window component in a frame on the display and prints what its native window
 *  is as the X server sees it (xwininfo); then puts a stand-in of the office window into it, as
 *  the office puts its own, and prints the stand-in's size before and after the component grows. */
public final class ShownWindow {
    private ShownWindow() {}

    private static String run(String... command) throws Exception {
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String text = new String(process.getInputStream().readAllBytes(),
                                 java.nio.charset.StandardCharsets.UTF_8);
        process.waitFor();
        return text;
    }

    // "WxH" of a window as xwininfo reports it.
    private static String size(String id) throws Exception {
        String width = "?", height = "?";
        for (String line : run("xwininfo", "-id", id).split("\n")) {
            if (line.trim().startsWith("Width:"))
                width = line.trim().substring(6).trim();
            if (line.trim().startsWith("Height:"))
                height = line.trim().substring(7).trim();
        }
        return width + "x" + height;
    }

    // The stand-in's size once it is the wanted one, or what it is when the bound is reached: the
    // X server answers the moves the natives ask for in its own time.
    private static String sizeOnceItIs(String id, String wanted) throws Exception {
        long deadline = System.nanoTime() + 20_000_000_000L;
        String now = size(id);
        while (!now.equals(wanted) && System.nanoTime() < deadline) {
            Thread.sleep(20);
            now = size(id);
        }
        return now;
    }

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

        // A window of another client put into the component, as the office's window is: a bare
        // X window of a process that leaves its size alone (a frame of this program's own
        // toolkit would put its size back after the natives changed it).
        Process standIn = new ProcessBuilder("/usr/bin/python3", "-c",
            "from Xlib import display, X\n"
            + "d = display.Display()\n"
            + "w = d.screen().root.create_window(0, 0, 50, 40, 0, X.CopyFromParent)\n"
            + "w.set_wm_name('office stand-in')\n"
            + "w.map()\n"
            + "d.sync()\n"
            + "import sys; sys.stdin.read()\n").redirectErrorStream(true).start();
        String child = run("xdotool", "search", "--sync", "--name", "office stand-in").trim();
        if (child.contains("\n"))
            child = child.substring(0, child.indexOf('\n'));
        run("xdotool", "windowreparent", child, Long.toString(id));
        System.out.println("put in " + sizeOnceItIs(child, "200x120"));
        window.setPreferredSize(new java.awt.Dimension(320, 150));
        frame.pack();
        System.out.println("grown " + sizeOnceItIs(child, "320x150"));
        standIn.getOutputStream().close();
        standIn.waitFor();
        frame.dispose();
        System.exit(0);
    }
}
