package org.orv.demo.forge;

import org.orv.demo.game.DemoGame;

/**
 * Main class of the demo's Forge-style child version. It lives in the child's own library, so a
 * launch that leaves that library off the class path fails at once. It also needs the child's
 * second library, then hands over to the parent's game, which lives in the parent's client jar.
 */
public final class ForgeLayer {
    private ForgeLayer() {}

    static final String EXTRA_CLASS = "org.orv.demo.extra.DemoExtra";

    public static void main(String[] args) {
        try {
            Class.forName(EXTRA_CLASS);
        } catch (ClassNotFoundException | LinkageError e) {
            System.err.println("ForgeLayer: library class " + EXTRA_CLASS
                    + " is missing from the class path");
            System.exit(2);
        }
        System.out.println("ForgeLayer: demo mod loader 1.0.0 started");
        System.exit(DemoGame.run(args));
    }
}
