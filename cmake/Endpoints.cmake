# Network endpoints: build settings whose defaults are the real services; endpoints.ini in the
# run folder overrides them at run time.
set(ORV_EP_MIRROR "https://bmclapi2.bangbang93.com" CACHE STRING "{mirror}")
set(ORV_EP_MIRROR_ALT "https://bmclapi.bangbang93.com" CACHE STRING "{mirror-alt}")
set(ORV_EP_MIRROR_API "https://bmclapi2.bangbang93.com" CACHE STRING "{mirror-api}")
set(ORV_EP_MIRROR_DOC "https://bmclapidoc.bangbang93.com" CACHE STRING "{mirror-doc}")
set(ORV_EP_OFFICIAL_AUTH "https://authserver.mojang.com" CACHE STRING "{official-auth}")
set(ORV_EP_OFFICIAL_META "launchermeta.mojang.com" CACHE STRING "{official-meta} (bare host)")
set(ORV_EP_OFFICIAL_LIBRARIES "libraries.minecraft.net" CACHE STRING "{official-libraries} (bare host)")
set(ORV_EP_FORGE_FILES "files.minecraftforge.net" CACHE STRING "{forge-files} (bare host)")
set(ORV_EP_UNIFIED_API "https://auth2.nide8.com:233" CACHE STRING "{unified-api}")
set(ORV_EP_UNIFIED_WEB "https://login2.nide8.com:233" CACHE STRING "{unified-web}")
set(ORV_EP_UPDATE_HOST "https://www.orvlauncher.com" CACHE STRING "{update-host}")
set(ORV_EP_RELEASE_THREAD "https://www.orvlauncher.com/release" CACHE STRING "{release-thread}")
set(ORV_EP_JAVA_PAGE "https://www.java.com/zh-CN/download" CACHE STRING "{java-page}")
set(ORV_EP_FABRIC_META "" CACHE STRING "{fabric-meta} (empty: {mirror}/fabric-meta)")
set(ORV_EP_QUILT_META "https://meta.quiltmc.org" CACHE STRING "{quilt-meta}")
set(ORV_EP_MICROSOFT_LOGIN "https://login.microsoftonline.com/consumers" CACHE STRING "{microsoft-login}")
set(ORV_EP_XBOX_USER_AUTH "https://user.auth.xboxlive.com" CACHE STRING "{xbox-user-auth}")
set(ORV_EP_XBOX_XSTS "https://xsts.auth.xboxlive.com" CACHE STRING "{xbox-xsts}")
set(ORV_EP_GAME_SERVICES "https://api.minecraftservices.com" CACHE STRING "{game-services}")
# The OAuth application (client) id of the Microsoft log-in: registered by whoever builds a
# release; empty means Microsoft log-in says it is not configured (endpoints.ini may set one).
set(ORV_MSA_CLIENT_ID "" CACHE STRING "{msa-client-id}")
set(ORV_MIRROR_RATE_LIMIT "20" CACHE STRING "requests per second to the mirror's own hosts (0 = no cap)")
configure_file(${PROJECT_SOURCE_DIR}/cmake/endpoints_default.h.in
               ${PROJECT_BINARY_DIR}/generated/endpoints_default.h @ONLY)
