package org.orv.demo.injector;

import java.lang.instrument.Instrumentation;
import java.nio.charset.StandardCharsets;
import java.util.Base64;

/**
 * A stand-in for the authlib-injector agent: a real Java agent that only records what the
 * launcher gave it, its argument (the API root) and the prefetched metadata, so that a test can
 * see both. The game reports the argument too (system property "orv.demo.injector").
 */
public final class DemoInjectorAgent {
    static final String PREFETCHED = "authlibinjector.yggdrasil.prefetched";

    private DemoInjectorAgent() {}

    public static void premain(String apiRoot, Instrumentation instrumentation) {
        String root = apiRoot == null ? "" : apiRoot;
        System.setProperty("orv.demo.injector", root);
        System.out.println("DemoInjectorAgent: API root " + (root.isEmpty() ? "(none)" : root)
                + " | prefetched metadata " + prefetched());
    }

    static String prefetched() {
        String value = System.getProperty(PREFETCHED);
        if (value == null || value.isEmpty()) return "(none)";
        try {
            return new String(Base64.getDecoder().decode(value), StandardCharsets.UTF_8);
        } catch (IllegalArgumentException e) {
            return "(not Base64)";
        }
    }
}
