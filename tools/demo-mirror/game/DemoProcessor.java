package org.orv.demo.processor;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The demo installers' one processor: reads its input file and writes "processed:" followed by
 * that input to its output, so the output's SHA-1 is known ahead. With "--fail" it speaks a few
 * lines and exits 1.
 */
public final class DemoProcessor {
    private DemoProcessor() {}

    public static void main(String[] args) throws IOException {
        String input = null;
        String output = null;
        for (int i = 0; i + 1 < args.length; i += 2) {
            if (args[i].equals("--input")) input = args[i + 1];
            if (args[i].equals("--output")) output = args[i + 1];
            if (args[i].equals("--fail")) {
                System.out.println("DemoProcessor: asked to fail");
                System.exit(1);
            }
        }
        if (input == null || output == null) {
            System.err.println("DemoProcessor: --input and --output are needed");
            System.exit(2);
        }
        byte[] data = Files.readAllBytes(Paths.get(input));
        Path out = Paths.get(output);
        if (out.getParent() != null) Files.createDirectories(out.getParent());
        byte[] head = "processed:".getBytes(StandardCharsets.UTF_8);
        byte[] all = new byte[head.length + data.length];
        System.arraycopy(head, 0, all, 0, head.length);
        System.arraycopy(data, 0, all, head.length, data.length);
        Files.write(out, all);
        System.out.println("DemoProcessor: wrote " + output);
    }
}
