# The Debian package: cpack -G DEB in the build tree (scripts/dev.sh package does it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelim)
set(CPACK_PACKAGE_VENDOR "The Kelim developers")
set(CPACK_PACKAGE_CONTACT "The Kelim developers <developers@kelim.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for colour-block pictures in the 16 mIRC colours")
# Lines of at most 80 characters, as Debian's descriptions have.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Kelim paints small pictures, at most 33 x 33 cells in the 16 mIRC colours,"
    "for IRC chats and web forums, and turns them into mIRC colour-code text,"
    "BBCode or HTML. The command-line converter kelim-convert offers the same"
    "formats to scripts and chat bots.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kelim.github.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dpkg-shlibdeps, from dpkg-dev
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(KELIM_GUI)
  # Qt's platform plugins are only recommended by its libraries; without them no window opens.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()

include(CPack)
