# The game's sounds are rendered once, at build time: reef_soundgen reads the
# sound design (assets/sounds/sounds.json) and writes one 16-bit PCM WAV per
# clip and the catalogue the game reads (catalog.json) into the build tree.
# The game loads those files at start-up and synthesises nothing.
#
# Include this file once from the top-level CMakeLists.txt; the wiring to the
# game's targets is deferred to the end of that directory, so it does not
# matter where the include sits.

set(REEF_SOUND_DESIGN ${CMAKE_SOURCE_DIR}/assets/sounds/sounds.json)
set(REEF_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)

if(CMAKE_CROSSCOMPILING)
  # A cross build (the browser's) cannot run what it compiles: the sounds are
  # rendered by a synthesiser built for this machine (scripts/web builds it).
  set(REEF_SOUNDGEN_HOST "" CACHE FILEPATH "reef_soundgen built for the build machine")
  if(NOT EXISTS "${REEF_SOUNDGEN_HOST}")
    message(FATAL_ERROR "A cross build needs REEF_SOUNDGEN_HOST, the build machine's reef_soundgen")
  endif()
  set(reef_soundgen_command ${REEF_SOUNDGEN_HOST})
else()
  find_package(Threads REQUIRED)
  # The synthesiser: generic audio code (tables, noise, envelopes, patches,
  # songs, loop mixing) plus the reader of the design format.
  file(GLOB reef_soundgen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp)
  list(FILTER reef_soundgen_sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(reef_soundgen_lib STATIC ${reef_soundgen_sources})
  target_include_directories(reef_soundgen_lib PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(reef_soundgen_lib PUBLIC nlohmann_json::nlohmann_json Threads::Threads)

  add_executable(reef_soundgen ${CMAKE_SOURCE_DIR}/tools/soundgen/main.cpp)
  target_link_libraries(reef_soundgen PRIVATE reef_soundgen_lib)
  set(reef_soundgen_command reef_soundgen)
endif()

# One output per clip, named in the design, so that a deleted file is made
# again; editing the design re-runs the configuration to pick up new names.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${REEF_SOUND_DESIGN})
file(READ ${REEF_SOUND_DESIGN} reef_sound_design_text)
set(reef_sound_outputs ${REEF_SOUND_DIR}/catalog.json)
foreach(section effects songs)
  string(JSON count ERROR_VARIABLE json_error LENGTH "${reef_sound_design_text}" ${section})
  if(json_error)
    # A broken design is reported by the tool, which names the place.
    continue()
  endif()
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON clip ERROR_VARIABLE json_error GET "${reef_sound_design_text}" ${section} ${i} clip)
      if(NOT json_error)
        list(APPEND reef_sound_outputs ${REEF_SOUND_DIR}/${clip}.wav)
      endif()
    endforeach()
  endif()
endforeach()

add_custom_command(
  OUTPUT ${reef_sound_outputs}
  COMMAND ${reef_soundgen_command} ${REEF_SOUND_DESIGN} ${REEF_SOUND_DIR}
  DEPENDS ${reef_soundgen_command} ${REEF_SOUND_DESIGN}
  COMMENT "Rendering the game's sounds into ${REEF_SOUND_DIR}"
  VERBATIM)
add_custom_target(reef_sounds ALL DEPENDS ${reef_sound_outputs})

# Every executable target in a directory and those below it.
function(reef_executables_below dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    reef_executables_below(${d} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(reef_wire_sounds)
  # The game finds its sound folder here (REEF_SOUNDS in the environment overrides it).
  target_compile_definitions(reef_content PRIVATE REEF_SOUND_DIR="${REEF_SOUND_DIR}")
  # Everything that runs the game (the program, tools, tests, benches) needs the files.
  reef_executables_below(${CMAKE_SOURCE_DIR} programs)
  foreach(t ${programs})
    if(NOT t STREQUAL "reef_soundgen")
      add_dependencies(${t} reef_sounds)
    endif()
  endforeach()
  # The sound tests and the bench check and time the rendering itself.
  foreach(t reef_game_tests bench_sound_bank)
    if(TARGET ${t})
      target_link_libraries(${t} PRIVATE reef_soundgen_lib)
      target_compile_definitions(${t} PRIVATE
        REEF_SOUND_DESIGN="${REEF_SOUND_DESIGN}" REEF_SOUNDGEN="$<TARGET_FILE:reef_soundgen>")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL reef_wire_sounds)
