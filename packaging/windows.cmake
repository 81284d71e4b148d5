# The game for Windows, as a zip: `cpack -G ZIP` in the windows build makes
# pondfall-VERSION-windows-x64.zip, one folder that runs where it is unpacked: the programs,
# SDL2.dll (stripped, windows/CMakeLists.txt) and duck.png beside them (the programs read it
# from their own folder), the README for Windows players and the licence. The programs carry
# their runtime libraries, so no other DLL is needed.
install(TARGETS pondfall pondfall-replay RUNTIME DESTINATION . COMPONENT game)
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/SDL2.dll ${PROJECT_SOURCE_DIR}/assets/duck.png
              ${PROJECT_BINARY_DIR}/windows/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION . COMPONENT game)

set(CPACK_PACKAGE_NAME pondfall)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME pondfall-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
# The game part alone, at the root of the zip's one folder.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Pondfall;game;/")
include(CPack)
