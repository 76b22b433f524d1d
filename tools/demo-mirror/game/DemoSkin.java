import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.File;

import javax.imageio.ImageIO;

/** Draws the demo account's skin: a 64x64 picture in the game's skin layout, our own colours. */
public final class DemoSkin {
    private DemoSkin() {}

    private static void box(Graphics2D g, Color c, int x, int y, int w, int h) {
        g.setColor(c);
        g.fillRect(x, y, w, h);
    }

    public static void main(String[] args) throws Exception {
        BufferedImage skin = new BufferedImage(64, 64, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = skin.createGraphics();
        Color face = new Color(0xE8, 0xB8, 0x8A);
        Color hair = new Color(0x2E, 0x4A, 0x7A);
        Color shirt = new Color(0x3C, 0x9E, 0x6E);
        Color trousers = new Color(0x44, 0x44, 0x5C);
        box(g, face, 0, 8, 32, 8);       // the head's sides and front
        box(g, hair, 8, 0, 16, 8);       // its top and bottom
        box(g, hair, 0, 8, 32, 2);       // the hair line all round
        box(g, Color.WHITE, 9, 12, 2, 1); // eyes on the front face (8..16)
        box(g, Color.WHITE, 13, 12, 2, 1);
        box(g, new Color(0x20, 0x20, 0x20), 10, 12, 1, 1);
        box(g, new Color(0x20, 0x20, 0x20), 13, 12, 1, 1);
        box(g, new Color(0xA0, 0x50, 0x40), 11, 14, 2, 1);
        box(g, shirt, 16, 16, 40, 16);   // body and right arm
        box(g, trousers, 0, 16, 16, 16); // right leg
        box(g, trousers, 16, 48, 16, 16); // left leg
        box(g, shirt, 32, 48, 16, 16);   // left arm
        g.dispose();
        ImageIO.write(skin, "png", new File(args[0]));
    }
}
