# The game's data. A build tree runs like an install: the data is copied beside the
# executables that read it, and the game finds it from its own location, so no path of this
# machine is compiled in. Installed, it goes to share/ridgeline (see Install.cmake).
set(RIDGELINE_ASSET_SOURCE "${CMAKE_SOURCE_DIR}/assets")
include(${CMAKE_CURRENT_LIST_DIR}/Font.cmake)

# A target that copies the data (and the font) into DIR/assets at every build.
function(ridgeline_assets_into target dir)
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${dir}/assets
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${RIDGELINE_ASSET_SOURCE} ${dir}/assets
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/assets/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${RIDGELINE_FONT_FILES} ${dir}/assets/fonts
    COMMENT "Copying the game data to ${dir}/assets"
    VERBATIM)
endfunction()
