# Debian's Python modules belong to Debian's interpreter, which need not be first on the PATH.
find_program(FLOCKBASH_PYTHON python3 HINTS /usr/bin REQUIRED)

# The programs look for their assets in the folder "assets" beside them.
if(FLOCKBASH_ASSETS_FROM)
    file(CREATE_LINK ${FLOCKBASH_ASSETS_FROM} ${PROJECT_BINARY_DIR}/assets SYMBOLIC)
else()
    set(build_assets ${FLOCKBASH_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/assets/build.py ${PROJECT_BINARY_DIR}/assets)
    add_custom_target(game-assets ALL COMMAND ${build_assets} VERBATIM)
    add_custom_target(contact-sheets COMMAND ${build_assets} --contact-sheets ${PROJECT_BINARY_DIR}/contact-sheets VERBATIM)
endif()
