# The Debian package (make deb): the install rules staged under /usr, with
# the run-time dependencies found by dpkg-shlibdeps from the built programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumenta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumenta maintainers <maintainers@users.noreply.c-seed-caee89a3.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo framing and photo-wall wallpaper program")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumenta puts photos into decorative frames: rotate and size photo and frame,\n"
    "add drop and inner shadows and glows, adjust colours and apply filters, save\n"
    "layered pictures, export, print and e-mail the result, and arrange framed\n"
    "photos on a photo wall that becomes the desktop wallpaper.\n"
    "\n"
    "lumenta-tool frames, converts and inspects files from the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)  # the desktop entry names the final /usr path
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
