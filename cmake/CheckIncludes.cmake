# Checks the #include lines of one library (or program) against the floor
# plan; see cmake/FloorPlan.cmake, which writes the description it reads.
#   cmake -DFP_CONFIG=<description.cmake> [-DFP_STAMP=<stamp>] -P CheckIncludes.cmake
# The description sets FP_TARGET, FP_FOLDER (empty for a program), FP_LAYER
# (-1 for a program), FP_LAYERS, FP_ROOT, FP_ALLOWED, FP_KNOWN, FP_KNOWN_FILE
# and FP_FILES. Prints one "file:line: error: ..." per bad include and fails;
# writes FP_STAMP when every include is allowed.
cmake_minimum_required(VERSION 3.20)

if(NOT FP_CONFIG OR NOT EXISTS "${FP_CONFIG}")
  message(FATAL_ERROR "CheckIncludes: pass -DFP_CONFIG=<description written by cmake/FloorPlan.cmake>")
endif()
include("${FP_CONFIG}")
if(FP_STAMP)
  file(REMOVE "${FP_STAMP}")
endif()

function(layer_of folder out)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(FIND FP_LAYERS "${top}" layer)
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

if(FP_FOLDER)
  set(who "${FP_TARGET} (${FP_FOLDER})")
else()
  set(who "${FP_TARGET}")
endif()
list(JOIN FP_ALLOWED ", " allowed_text)
set(allowed_text "${who} may include headers only from ${allowed_text}")
if(FP_KNOWN)
  list(JOIN FP_KNOWN ", " known_text)
  string(APPEND allowed_text " (and, for now, ${known_text}: known violations in ${FP_KNOWN_FILE})")
endif()

list(JOIN FP_LAYERS ", " layers_text)
set(errors 0)
set(known_used)
foreach(file IN LISTS FP_FILES)
  if(NOT EXISTS "${file}")
    continue()  # removed since the last configure, which the glob notices
  endif()
  file(RELATIVE_PATH shown "${FP_ROOT}" "${file}")
  get_filename_component(file_dir "${file}" DIRECTORY)
  file(READ "${file}" text)
  # One list item per line: neutralise the characters that CMake lists treat
  # specially (none of them matters in an include line).
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(n 0)
  foreach(line IN LISTS text)
    math(EXPR n "${n} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^\">]+)[\">]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    # Resolve it the way the compiler does: a quoted include next to the file
    # first, then from the source root; anything else is a system or outside
    # header, unless it names a top-level folder of the tree (a header that is
    # missing or generated still belongs to that folder).
    string(REGEX REPLACE "/.*" "" top "${path}")
    if(quote STREQUAL "\"" AND EXISTS "${file_dir}/${path}")
      set(abs "${file_dir}/${path}")
    elseif(EXISTS "${FP_ROOT}/${path}")
      set(abs "${FP_ROOT}/${path}")
    elseif(path MATCHES "/" AND top IN_LIST FP_LAYERS)
      set(abs "${FP_ROOT}/${path}")
    else()
      continue()
    endif()
    get_filename_component(abs "${abs}" ABSOLUTE)
    file(RELATIVE_PATH rel "${FP_ROOT}" "${abs}")
    if(rel MATCHES "^\\.\\./")
      continue()  # outside the source tree
    endif()
    get_filename_component(inc_folder "${rel}" DIRECTORY)
    layer_of("${inc_folder}" inc_layer)

    set(why "")
    if(inc_layer LESS 0)
      if(FP_LAYER GREATER_EQUAL 0)
        set(why "${rel} is outside the library folders (${layers_text})")
      endif()
    elseif(FP_LAYER GREATER_EQUAL 0 AND inc_layer GREATER FP_LAYER)
      list(GET FP_LAYERS ${FP_LAYER} own_top)
      list(GET FP_LAYERS ${inc_layer} inc_top)
      set(why "nothing in ${own_top}/ may include ${inc_top}/ (layers, lowest first: ${layers_text})")
    elseif(inc_folder IN_LIST FP_ALLOWED)
    elseif(inc_folder IN_LIST FP_KNOWN)
      list(APPEND known_used "${inc_folder}")
    else()
      set(why "${inc_folder} is not linked, and ${allowed_text}")
    endif()
    if(why)
      math(EXPR errors "${errors} + 1")
      message(NOTICE "${shown}:${n}: error: #include ${quote}${path}${quote} breaks the floor plan: ${why}")
    endif()
  endforeach()
endforeach()

# Exceptions that are no longer needed should go from the list.
foreach(folder IN LISTS FP_KNOWN)
  if(NOT folder IN_LIST known_used)
    message(NOTICE "${FP_KNOWN_FILE}: note: ${FP_FOLDER} no longer includes "
      "${folder}, so remove the line \"${FP_FOLDER} -> ${folder}\"")
  endif()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR " Floor plan: ${errors} include(s) in ${who} break the arrows of "
    "docs/ARCHITECTURE.md (\"Layers\").\n Include only from the folders the library "
    "links; add a folder to its DEPS in CMakeLists.txt\n only if that arrow is meant to be.")
endif()
if(FP_STAMP)
  file(TOUCH "${FP_STAMP}")
endif()
