package org.orv.demo.extra;

/**
 * The Forge-style child's second library, named only by its coordinate and a repository base in
 * the descriptor; the child's main class refuses to run without it.
 */
public final class DemoExtra {
    private DemoExtra() {}

    public static String describe() {
        return "demo-extra 1.0";
    }
}
