# The floor plan of the source tree (docs/ARCHITECTURE.md, "Layers"): every
# folder is its own static library that links only the folders below it, and
# an #include of a header from a folder the library does not link fails the
# build. The folders a library may include are worked out from the same DEPS
# lists that link it, so the two cannot disagree.
#
#   reef_folder(<folder> [NAME <target>] [DEPS <folder>...] [LIBS <lib>...])
#       One library for the sources directly in <folder> (globbed, so a new
#       file needs no CMake edit). DEPS are the floor-plan folders it uses,
#       and must be declared above it; LIBS are outside libraries. The target
#       is reef_<folder with / as _> unless NAME is given.
#   reef_floorplan_finish([PROGRAM_FOLDERS <folder>...])
#       Call once after the last reef_folder(): adds the temporary
#       exceptions of cmake/known-violations.txt, refuses source folders that
#       have no library, and sets up the include check of every library.
#   reef_floorplan_link(<target> [FILES <file>...] FOLDERS <folder>...)
#       Links a program (the game, a test, a bench) with the libraries of
#       <folder>... and checks the includes of its sources and FILES
#       against them.
#
# The check is cmake/CheckIncludes.cmake, run in script mode before each
# library is compiled and again whenever one of its files changes.

include_guard(GLOBAL)

set(REEF_FLOORPLAN_CHECKER ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
# Top-level folders, lowest layer first: a folder never uses a higher layer.
set(REEF_FLOORPLAN_LAYERS engine game content app)
if(NOT DEFINED REEF_KNOWN_VIOLATIONS)
  set(REEF_KNOWN_VIOLATIONS ${CMAKE_SOURCE_DIR}/cmake/known-violations.txt)
endif()
set_property(GLOBAL PROPERTY REEF_FP_FOLDERS "")

# Fails configuring with the text unwrapped (CMake leaves indented lines as
# they are), so that paths and "file:line:" stay whole.
function(_reef_fp_error)
  string(CONCAT text ${ARGN})
  string(REPLACE "\n" "\n " text "${text}")
  message(FATAL_ERROR " ${text}")
endfunction()

function(_reef_fp_id folder out)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(${out} ${id} PARENT_SCOPE)
endfunction()

# Index of the folder's top-level folder in REEF_FLOORPLAN_LAYERS, -1 if none.
function(_reef_fp_layer folder out)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(FIND REEF_FLOORPLAN_LAYERS "${top}" layer)
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

function(_reef_fp_require_declared folder context)
  get_property(folders GLOBAL PROPERTY REEF_FP_FOLDERS)
  if(NOT folder IN_LIST folders)
    list(JOIN folders ", " text)
    _reef_fp_error("Floor plan: ${context} names ${folder}, which has no "
      "reef_folder() above it.\nDeclared so far: ${text}")
  endif()
endfunction()

function(reef_folder folder)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;LIBS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    _reef_fp_error("reef_folder(${folder}): unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  _reef_fp_layer("${folder}" layer)
  if(layer LESS 0 OR NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
    list(JOIN REEF_FLOORPLAN_LAYERS ", " layers_text)
    _reef_fp_error("reef_folder(${folder}): not a folder under one of "
      "${layers_text} in ${CMAKE_SOURCE_DIR}")
  endif()
  get_property(folders GLOBAL PROPERTY REEF_FP_FOLDERS)
  if(folder IN_LIST folders)
    _reef_fp_error("reef_folder(${folder}) is declared twice")
  endif()
  _reef_fp_id("${folder}" id)
  if(ARG_NAME)
    set(target ${ARG_NAME})
  else()
    set(target reef_${id})
  endif()

  # What the library may include: its own folder and, transitively, every
  # folder it links. Requiring DEPS to be declared first keeps the graph free
  # of cycles.
  set(closure ${folder})
  set(dep_targets)
  foreach(dep IN LISTS ARG_DEPS)
    _reef_fp_require_declared("${dep}" "reef_folder(${folder}) DEPS")
    _reef_fp_layer("${dep}" dep_layer)
    if(dep_layer GREATER layer)
      list(JOIN REEF_FLOORPLAN_LAYERS ", " layers_text)
      _reef_fp_error("reef_folder(${folder}) DEPS ${dep}: a folder of "
        "${folder} may not use ${dep}, which is in a higher layer "
        "(lowest first: ${layers_text})")
    endif()
    _reef_fp_id("${dep}" dep_id)
    get_property(dep_closure GLOBAL PROPERTY REEF_FP_CLOSURE_${dep_id})
    get_property(dep_target GLOBAL PROPERTY REEF_FP_TARGET_${dep_id})
    list(APPEND closure ${dep_closure})
    list(APPEND dep_targets ${dep_target})
  endforeach()
  list(REMOVE_DUPLICATES closure)

  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.hpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} ${scope} ${dep_targets} ${ARG_LIBS})

  set_property(GLOBAL APPEND PROPERTY REEF_FP_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY REEF_FP_TARGET_${id} ${target})
  set_property(GLOBAL PROPERTY REEF_FP_CLOSURE_${id} ${closure})
  set_property(GLOBAL PROPERTY REEF_FP_FILES_${id} ${files})
  set_property(GLOBAL PROPERTY REEF_FP_LAYER_${id} ${layer})
  set_property(GLOBAL PROPERTY REEF_FP_KNOWN_${id} "")
  set_property(GLOBAL PROPERTY REEF_FP_SCOPE_${id} ${scope})
endfunction()

# Quotes every item so that the generated script reads them back verbatim.
function(_reef_fp_quote out)
  set(s "")
  foreach(item IN LISTS ARGN)
    string(APPEND s " [==[${item}]==]")
  endforeach()
  set(${out} "${s}" PARENT_SCOPE)
endfunction()

# A custom command that runs the checker over FILES, producing a stamp that
# TARGET depends on.
function(_reef_fp_add_check target)
  cmake_parse_arguments(ARG "" "FOLDER;LAYER" "ALLOWED;KNOWN;FILES" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/floorplan/${target})
  _reef_fp_quote(allowed ${ARG_ALLOWED})
  _reef_fp_quote(known ${ARG_KNOWN})
  _reef_fp_quote(files ${ARG_FILES})
  _reef_fp_quote(layers ${REEF_FLOORPLAN_LAYERS})
  file(WRITE ${base}.cmake.new
    "# Generated by cmake/FloorPlan.cmake for ${target}.\n"
    "set(FP_TARGET [==[${target}]==])\n"
    "set(FP_FOLDER [==[${ARG_FOLDER}]==])\n"
    "set(FP_LAYER ${ARG_LAYER})\n"
    "set(FP_LAYERS${layers})\n"
    "set(FP_ROOT [==[${CMAKE_SOURCE_DIR}]==])\n"
    "set(FP_KNOWN_FILE [==[${REEF_KNOWN_VIOLATIONS}]==])\n"
    "set(FP_ALLOWED${allowed})\n"
    "set(FP_KNOWN${known})\n"
    "set(FP_FILES${files})\n")
  # Rewritten only when it changes, so that an unchanged library is not
  # checked again at every configure.
  configure_file(${base}.cmake.new ${base}.cmake COPYONLY)
  file(REMOVE ${base}.cmake.new)
  add_custom_command(OUTPUT ${base}.stamp
    COMMAND ${CMAKE_COMMAND} -DFP_CONFIG=${base}.cmake -DFP_STAMP=${base}.stamp
            -P ${REEF_FLOORPLAN_CHECKER}
    DEPENDS ${REEF_FLOORPLAN_CHECKER} ${base}.cmake ${ARG_FILES}
    COMMENT "Checking the includes of ${target} against the floor plan"
    VERBATIM)
  add_custom_target(${target}_floorplan DEPENDS ${base}.stamp)
  add_dependencies(${target} ${target}_floorplan)
endfunction()

function(reef_floorplan_finish)
  cmake_parse_arguments(ARG "" "" "PROGRAM_FOLDERS" ${ARGN})
  get_property(folders GLOBAL PROPERTY REEF_FP_FOLDERS)

  # Temporary exceptions: "<from> -> <to>" lets the library of <from> include
  # and link <to> (not transitively) until the include is gone.
  set(known_lines)
  if(EXISTS ${REEF_KNOWN_VIOLATIONS})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${REEF_KNOWN_VIOLATIONS})
    file(READ ${REEF_KNOWN_VIOLATIONS} lines)
    string(REPLACE ";" "," lines "${lines}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      string(STRIP "${line}" line)
      if(line STREQUAL "" OR line MATCHES "^#")
        continue()
      endif()
      set(where "${REEF_KNOWN_VIOLATIONS}:${n}")
      if(NOT line MATCHES "^([^ \t]+)[ \t]*->[ \t]*([^ \t]+)$")
        _reef_fp_error("${where}: expected \"<folder> -> <folder>\", got \"${line}\"")
      endif()
      set(from ${CMAKE_MATCH_1})
      set(to ${CMAKE_MATCH_2})
      _reef_fp_require_declared("${from}" "${where}")
      _reef_fp_require_declared("${to}" "${where}")
      _reef_fp_layer("${from}" from_layer)
      _reef_fp_layer("${to}" to_layer)
      if(to_layer GREATER from_layer)
        _reef_fp_error("${where}: ${from} -> ${to} points into a higher "
          "layer,\nwhich is never allowed, not even for now")
      endif()
      _reef_fp_id("${from}" from_id)
      _reef_fp_id("${to}" to_id)
      get_property(from_target GLOBAL PROPERTY REEF_FP_TARGET_${from_id})
      get_property(to_target GLOBAL PROPERTY REEF_FP_TARGET_${to_id})
      get_property(scope GLOBAL PROPERTY REEF_FP_SCOPE_${from_id})
      target_link_libraries(${from_target} ${scope} ${to_target})
      set_property(GLOBAL APPEND PROPERTY REEF_FP_KNOWN_${from_id} ${to})
      list(APPEND known_lines "${from} -> ${to}")
    endforeach()
  endif()
  if(known_lines)
    list(LENGTH known_lines count)
    list(JOIN known_lines ", " text)
    message(STATUS "Floor plan: ${count} known violation(s) allowed for now "
      "(${REEF_KNOWN_VIOLATIONS}): ${text}")
  endif()

  # Every folder with sources needs its library, or its code would be
  # neither built nor checked.
  set(orphans)
  foreach(top IN LISTS REEF_FLOORPLAN_LAYERS)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
      ${CMAKE_SOURCE_DIR}/${top}/*.cpp ${CMAKE_SOURCE_DIR}/${top}/*.h
      ${CMAKE_SOURCE_DIR}/${top}/*.hpp)
    foreach(f IN LISTS files)
      get_filename_component(d ${f} DIRECTORY)
      if(NOT d IN_LIST folders AND NOT d IN_LIST ARG_PROGRAM_FOLDERS)
        list(APPEND orphans ${d})
      endif()
    endforeach()
  endforeach()
  if(orphans)
    list(REMOVE_DUPLICATES orphans)
    list(JOIN orphans ", " text)
    list(GET orphans 0 first)
    _reef_fp_error("Floor plan: ${text}: source folder without a library.\n"
      "Add one line per folder, such as reef_folder(${first} DEPS <folders it uses>),\n"
      "to ${CMAKE_SOURCE_DIR}/CMakeLists.txt (see docs/ARCHITECTURE.md, \"Layers\").")
  endif()

  foreach(folder IN LISTS folders)
    _reef_fp_id("${folder}" id)
    foreach(p TARGET CLOSURE KNOWN FILES LAYER)
      get_property(${p} GLOBAL PROPERTY REEF_FP_${p}_${id})
    endforeach()
    _reef_fp_add_check(${TARGET} FOLDER ${folder} LAYER ${LAYER}
      ALLOWED ${CLOSURE} KNOWN ${KNOWN} FILES ${FILES})
  endforeach()
endfunction()

function(reef_floorplan_link target)
  cmake_parse_arguments(ARG "" "" "FILES;FOLDERS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_FOLDERS)
    _reef_fp_error("reef_floorplan_link(${target} [FILES ...] FOLDERS <folder>...)")
  endif()
  set(allowed)
  set(libs)
  foreach(folder IN LISTS ARG_FOLDERS)
    _reef_fp_require_declared("${folder}" "reef_floorplan_link(${target})")
    _reef_fp_id("${folder}" id)
    get_property(closure GLOBAL PROPERTY REEF_FP_CLOSURE_${id})
    get_property(lib GLOBAL PROPERTY REEF_FP_TARGET_${id})
    list(APPEND allowed ${closure})
    list(APPEND libs ${lib})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  target_link_libraries(${target} PRIVATE ${libs})

  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  set(files)
  foreach(f IN LISTS srcs ARG_FILES)
    if(NOT f MATCHES "^\\$<")
      get_filename_component(f ${f} ABSOLUTE BASE_DIR ${src_dir})
      list(APPEND files ${f})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  # A program belongs to no layer: only the folders it links are checked.
  _reef_fp_add_check(${target} LAYER -1 ALLOWED ${allowed} FILES ${files})
endfunction()
