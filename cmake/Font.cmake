# The widgets' font, DejaVu Sans (fonts-dejavu-core), shipped with the game: the layout of
# every screen is measured in its glyphs, and an install must not change look, or lose its
# text, when the system's font package changes or is absent (a prefix install on another
# system). The font's licence allows redistribution; the two faces add about 1.4 MiB.
set(RIDGELINE_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(RIDGELINE_FONT_FILES ${RIDGELINE_FONT_DIR}/DejaVuSans.ttf ${RIDGELINE_FONT_DIR}/DejaVuSans-Bold.ttf)
foreach(face IN LISTS RIDGELINE_FONT_FILES)
  if(NOT EXISTS ${face})
    message(FATAL_ERROR "${face} not found: install fonts-dejavu-core (scripts/install-deps)")
  endif()
endforeach()
# Its licence travels with it.
set(RIDGELINE_FONT_COPYRIGHT /usr/share/doc/fonts-dejavu-core/copyright)
