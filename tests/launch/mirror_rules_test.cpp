/*
 * Runs official addresses through the rewriting rules as plain strings and compares each result
 * with the full mirror address expected, so nothing is fetched. Library files, repository bases
 * and native paths end up below the mirror's /maven/ or /libraries/, while files from metadata
 * hosts keep their own path. An address that no rule matches must come back unchanged, and the
 * tables hold such rows beside the rewritten ones.
 */
#include "download/mirror_rules.h"

#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace orv::download {
namespace {

struct Case {
    // For an address that no rule may touch, both fields hold the same text.
    const char* in;
    const char* out;
};

// The official base is replaced together with its scheme, so http and https sources both give the
// mirror's https. The elsewhere.test row has a library host only in its path and must stay, which
// shows that a rule matches from the start of the address.
TEST(MirrorRules, LibraryAddressesMoveToTheMirrorIgnoringCase) {
    auto ep = test::test_endpoints();
    const Case cases[] = {
        {"https://libraries.minecraft.net/a/b/1/b-1.jar",
         "https://mirror.test/maven/a/b/1/b-1.jar"},
        {"http://libraries.minecraft.net/a/b/1/b-1.jar", "https://mirror.test/maven/a/b/1/b-1.jar"},
        {"HTTPS://Libraries.Minecraft.NET/a.jar", "https://mirror.test/maven/a.jar"},
        {"https://files.minecraftforge.net/maven/f.jar", "https://mirror.test/maven/f.jar"},
        {"http://FILES.minecraftforge.net/maven/f.jar", "https://mirror.test/maven/f.jar"},
        {"https://elsewhere.test/libraries.minecraft.net",
         "https://elsewhere.test/libraries.minecraft.net"},
        // The loaders' own Maven hosts, a base below a path taking its path along.
        {"https://maven.minecraftforge.net/net/minecraftforge/forge/1/forge-1.jar",
         "https://mirror.test/maven/net/minecraftforge/forge/1/forge-1.jar"},
        {"http://Maven.MinecraftForge.net/cpw/m.jar", "https://mirror.test/maven/cpw/m.jar"},
        {"https://maven.neoforged.net/releases/net/neoforged/n/1/n-1.jar",
         "https://mirror.test/maven/net/neoforged/n/1/n-1.jar"},
        {"https://maven.fabricmc.net/net/fabricmc/f/1/f-1.jar",
         "https://mirror.test/maven/net/fabricmc/f/1/f-1.jar"},
        {"https://maven.quiltmc.org/repository/release/org/quiltmc/q/1/q-1.jar",
         "https://mirror.test/maven/org/quiltmc/q/1/q-1.jar"},
        {"http://dl.liteloader.com/versions/com/mumfrey/liteloader/1/liteloader-1.jar",
         "https://mirror.test/maven/com/mumfrey/liteloader/1/liteloader-1.jar"},
        // A file on a metadata host keeps its path on the mirror.
        {"https://piston-data.mojang.com/v1/objects/ab/client.jar",
         "https://mirror.test/v1/objects/ab/client.jar"},
    };
    for (const Case& c : cases) EXPECT_EQ(规则_库地址(c.in, ep), c.out) << c.in;
}

// Unlike the library rule, this one compares case: "LauncherMeta" and "Piston-Meta" come back as
// they were written.
TEST(MirrorRules, MetadataHostsKeepTheirPathOnTheMirrorRespectingCase) {
    auto ep = test::test_endpoints();
    const Case cases[] = {
        {"https://launchermeta.mojang.com/v1/i.json", "https://mirror.test/v1/i.json"},
        {"https://piston-meta.mojang.com/v1/packages/ab/17.json",
         "https://mirror.test/v1/packages/ab/17.json"},
        {"http://piston-meta.mojang.com/v1/packages/ab/17.json",
         "https://mirror.test/v1/packages/ab/17.json"},
        {"https://piston-data.mojang.com/v1/objects/ab/client.jar",
         "https://mirror.test/v1/objects/ab/client.jar"},
        {"https://launcher.mojang.com/v1/objects/ab/client.jar",
         "https://mirror.test/v1/objects/ab/client.jar"},
        {"https://LauncherMeta.mojang.com/v1/i.json", "https://LauncherMeta.mojang.com/v1/i.json"},
        {"https://Piston-Meta.mojang.com/v1/i.json", "https://Piston-Meta.mojang.com/v1/i.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(规则_资源索引地址(c.in, ep), c.out) << c.in;
}

// An endpoint left empty has no rule: its bare "https://" must not swallow every address.
TEST(MirrorRules, AnEmptyOfficialHostRewritesNothing) {
    support::Endpoints ep;
    ep.mirror = "https://mirror.test";
    const std::string url = "https://cdn.example/a/b.jar";
    EXPECT_EQ(规则_库地址(url, ep), url);
    EXPECT_EQ(规则_库仓库基址(url, ep), url);
    EXPECT_EQ(规则_资源索引地址(url, ep), url);
}

TEST(MirrorRules, RepositoryBaseAndNativeForms) {
    auto ep = test::test_endpoints();
    // The base keeps its closing slash, so a relative library path can be appended to it directly.
    EXPECT_EQ(规则_库仓库基址("https://Files.MinecraftForge.net/maven/", ep),
              "https://mirror.test/maven/");
    // A native is given by its relative path and goes below /libraries/, not /maven/.
    EXPECT_EQ(地址_原生库("a/b/1/b-1-natives.jar", ep),
              "https://mirror.test/libraries/a/b/1/b-1-natives.jar");
}

}  // namespace
}  // namespace orv::download
