package org.orv.demo.agent;

import java.lang.instrument.Instrumentation;

/**
 * A stand-in for the unified-login agent: a real Java agent that only notes which server id it
 * was given, so that the JVM starts exactly as it would with the service's agent attached.
 */
public final class DemoAgent {
    private DemoAgent() {}

    public static void premain(String serverId, Instrumentation instrumentation) {
        System.out.println("DemoAgent: unified-login agent for server "
                + (serverId == null || serverId.isEmpty() ? "(none)" : serverId));
    }
}
