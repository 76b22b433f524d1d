package org.orv.demo.lib;

/** The demo game's plain library: the game refuses to run when this class cannot be loaded. */
public final class DemoLibrary {
    private DemoLibrary() {}

    public static String describe() {
        return "demo-lib 1.0";
    }
}
