# The launcher's one version number is the project's VERSION (major.minor.patch). The update
# check compares whole numbers (the `版本号` label against newver.ini), made here as
# major·100 + minor·10 + patch ("234" for 2.3.4); that form orders versions only while minor and
# patch stay single digits, so a larger one stops the configuration.
foreach(part MINOR PATCH)
  if(NOT "${PROJECT_VERSION_${part}}" MATCHES "^[0-9]$")
    message(FATAL_ERROR "The version ${PROJECT_VERSION} needs a single-digit ${part} part: the "
                        "update check numbers versions as major·100 + minor·10 + patch")
  endif()
endforeach()
math(EXPR ORV_VERSION_NUMBER
     "${PROJECT_VERSION_MAJOR} * 100 + ${PROJECT_VERSION_MINOR} * 10 + ${PROJECT_VERSION_PATCH}")

# The players' community contact the about box names (a group number, an address); unset, the
# about box names none.
set(ORV_COMMUNITY_CONTACT "" CACHE STRING "Community contact shown in the about box (empty: none)")
string(REPLACE "\\" "\\\\" ORV_COMMUNITY_CONTACT_C "${ORV_COMMUNITY_CONTACT}")
string(REPLACE "\"" "\\\"" ORV_COMMUNITY_CONTACT_C "${ORV_COMMUNITY_CONTACT_C}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${PROJECT_BINARY_DIR}/generated/orv_version.h
               @ONLY)
