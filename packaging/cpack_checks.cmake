# Read by cpack before it builds the package: a package without a maintainer is refused with
# the build setting that names one.
if(NOT CPACK_PACKAGE_CONTACT AND NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  message(FATAL_ERROR "The package has no maintainer: configure with "
                      "-DORV_PACKAGE_MAINTAINER=\"Name <address>\", or set DEBFULLNAME and DEBEMAIL")
endif()
