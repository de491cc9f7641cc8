/** An applet of the window tests: it paints its whole area in the colour of its parameter
 *  "colour" (hexadecimal RGB) and, while started, keeps a thread named "PainterTick" waiting. */
public final class Painter extends java.awt.Canvas {
    private static final long serialVersionUID = 1L;
    private final java.util.Map<String, String> parameters;
    private Thread tick;

    public Painter(java.net.URL documentBase, java.util.Map<String, String> parameters) {
        this.parameters = parameters;
    }

    public synchronized void start() {
        tick = new Thread(() -> {
            try {
                synchronized (this) {
                    wait();
                }
            } catch (InterruptedException e) {
                // stopped
            }
        }, "PainterTick");
        tick.start();
    }

    public void stop() throws InterruptedException {
        Thread running;
        synchronized (this) {
            running = tick;
            tick = null;
        }
        if (running != null) {
            running.interrupt();
            running.join();
        }
    }

    @Override
    public void paint(java.awt.Graphics g) {
        g.setColor(new java.awt.Color(Integer.parseInt(parameters.get("colour"), 16)));
        g.fillRect(0, 0, getWidth(), getHeight());
    }
}
