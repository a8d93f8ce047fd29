# The browser build (scripts/web, docs/WEB.md): emscripten links the program
# into the page's script (reefshot.js), its wasm and one data package
# (reefshot.data: the sprites, their catalogue, the rendered sounds and the
# fonts), written with the page's own files into REEF_WEB_OUT.
#
# The data sits in the browser's memory file system under /reef (the page
# points REEF_ASSETS and REEF_SOUNDS there); the fonts keep the path the
# text cache looks in. The save folder is mounted from IndexedDB by the page.

# The libraries are static here; the game links them by their usual names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

set(REEF_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page, the wasm and the data go")
set(REEF_WEB_FONTS /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${REEF_WEB_FONTS}/${font})
    message(FATAL_ERROR "${REEF_WEB_FONTS}/${font} is missing (Debian's fonts-dejavu-core, scripts/setup)")
  endif()
endforeach()

set_target_properties(reefshot PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${REEF_WEB_OUT})
target_link_options(reefshot PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's browser code calls runtime helpers from its inline JavaScript; the
  # list is a file because their names start with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-runtime-funcs.txt
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  # The page's hooks call these; main takes the page's arguments.
  "-sEXPORTED_FUNCTIONS=['_main','_reef_web_dump','_reef_web_cannon_level']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','UTF8ToString','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/sprites@/reef/assets/sprites"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/catalog.json@/reef/assets/catalog.json"
  "SHELL:--preload-file ${REEF_SOUND_DIR}@/reef/sounds"
  "SHELL:--preload-file ${REEF_WEB_FONTS}/DejaVuSans.ttf@${REEF_WEB_FONTS}/DejaVuSans.ttf"
  "SHELL:--preload-file ${REEF_WEB_FONTS}/DejaVuSans-Bold.ttf@${REEF_WEB_FONTS}/DejaVuSans-Bold.ttf")
# The data package is made at link time: a changed sprite or sound links again.
file(GLOB_RECURSE reef_web_sprites CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*)
set_property(TARGET reefshot APPEND PROPERTY LINK_DEPENDS
  ${reef_web_sprites} ${CMAKE_SOURCE_DIR}/assets/catalog.json ${REEF_SOUND_DIR}/catalog.json
  ${CMAKE_SOURCE_DIR}/web/pre.js)
