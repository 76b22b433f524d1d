// The fixed names of the demo world: versions, official host names (never contacted; the
// launcher rewrites them to the mirror), the demo account and the unified-login server id.
#pragma once
#include <string_view>

namespace orv::demo {

inline constexpr std::string_view kVersion = "demo-1.0";
inline constexpr std::string_view kForgeVersion = "demo-1.0-forge";
inline constexpr std::string_view kForgeBuild = "1.0.0";
inline constexpr std::string_view kAssetIndex = "demo";
// The loader builds the Fabric- and Quilt-style metadata lists for kVersion.
inline constexpr std::string_view kFabricLoader = "demo-0.1";
inline constexpr std::string_view kQuiltLoader = "demo-0.2";
// A child of kVersion that asks for a Java no machine has (kDemoRuntimeMajor), which only the
// demo's own runtime kDemoRuntime provides: a launch of it offers that runtime's download.
inline constexpr std::string_view kRuntimeVersion = "demo-1.0-runtime";
inline constexpr std::string_view kDemoRuntime = "orv-demo-runtime";
inline constexpr int kDemoRuntimeMajor = 99;
inline constexpr std::string_view kDemoRuntimeVersion = "99.0.0";

// Hosts the descriptors name; ".invalid" names can never resolve, so a launcher that forgets a
// rewrite fails visibly instead of reaching the internet.
inline constexpr std::string_view kMetaHost = "launchermeta.invalid";
inline constexpr std::string_view kLibrariesHost = "libraries.invalid";
inline constexpr std::string_view kForgeHost = "files.invalid";

inline constexpr std::string_view kDefaultUser = "demo@orv.test";
inline constexpr std::string_view kDefaultPassword = "demo-password";
inline constexpr std::string_view kDefaultProfileName = "OrvDemo";
inline constexpr std::string_view kDefaultUnifiedId = "demoserver";

// Path prefixes of the services that share the one HTTP port.
inline constexpr std::string_view kOfficialAuthPrefix = "/authserver";
inline constexpr std::string_view kUnifiedApiPrefix = "/unified";
inline constexpr std::string_view kUnifiedWebPrefix = "/unified-web";
inline constexpr std::string_view kUpdatePrefix = "/update";
inline constexpr std::string_view kMirrorAltPrefix = "/alt";
inline constexpr std::string_view kQuiltMetaPrefix = "/quilt-meta";
inline constexpr std::string_view kMicrosoftLoginPrefix = "/msa/consumers";
inline constexpr std::string_view kXboxUserPrefix = "/xbox-user";
inline constexpr std::string_view kXboxXstsPrefix = "/xbox-xsts";
inline constexpr std::string_view kGameServicesPrefix = "/game-services";

// The application id the demo's Microsoft log-in accepts; any other is an unknown client.
inline constexpr std::string_view kDemoClientId = "orv-demo-client";
inline constexpr std::string_view kMicrosoftProfileName = "OrvMicrosoft";
inline constexpr std::string_view kDemoSkinPath = "/textures/demo-skin.png";
inline constexpr std::string_view kMicrosoftProfileId = "7e57c0de0a1b4c2d8e9f00112233aabb";
// The external skin site: its front page, its API root below it, and the agent's download API
// in the mirror's form.
inline constexpr std::string_view kSkinSitePrefix = "/skin";
inline constexpr std::string_view kSkinSiteApi = "/skin/api/yggdrasil/";
inline constexpr std::string_view kInjectorMirrorPrefix = "/mirrors/authlib-injector";
inline constexpr std::string_view kInjectorVersion = "1.0-demo";
// The second profile of the demo user on the skin site.
inline constexpr std::string_view kSecondProfileName = "OrvDemoAlt";
inline constexpr std::string_view kSecondProfileId = "1b2c3d4e5f60718293a4b5c6d7e8f90a";

}  // namespace orv::demo
