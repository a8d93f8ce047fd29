# Runs one floor-plan case on a copy of the fixture tree:
#   1. the clean tree configures and builds;
#   2. the files of the case folder are written over it and the build is run
#      again (no reconfigure by hand, as after an edit), expecting EXPECT
#      (pass or fail) and, when MESSAGE is set, output matching that regex;
#   3. for a failing case, the tree is restored and must build again.
# Script mode: cmake -DFIXTURE= -DCASE_DIR= -DWORK= -DMODULE= -DGENERATOR=
#   [-DMAKE_PROGRAM=] -DCXX= -DEXPECT=pass|fail [-DMESSAGE=<regex>] -P RunCase.cmake
cmake_minimum_required(VERSION 3.20)

foreach(v FIXTURE WORK MODULE GENERATOR CXX EXPECT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "RunCase: -D${v}=... is missing")
  endif()
endforeach()

set(src ${WORK}/src)
set(bin ${WORK}/build)
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${src})

function(run what out_result out_output)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

function(build out_result out_output)
  run(build result output ${CMAKE_COMMAND} --build ${bin} -j2)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(configure ${CMAKE_COMMAND} -S ${src} -B ${bin} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DREEF_FLOORPLAN_MODULE=${MODULE})
if(MAKE_PROGRAM)
  list(APPEND configure -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
run(configure result output ${configure})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The clean fixture tree does not configure:\n${output}")
endif()
build(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The clean fixture tree does not build:\n${output}")
endif()

set(case_files)
if(CASE_DIR)
  file(GLOB_RECURSE case_files RELATIVE ${CASE_DIR} ${CASE_DIR}/*)
endif()
# Edited files must look newer than the first build to every build tool.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
foreach(f IN LISTS case_files)
  file(READ ${CASE_DIR}/${f} text)
  file(WRITE ${src}/${f} "${text}")
endforeach()
build(result output)
message("${output}")

if(EXPECT STREQUAL "pass" AND NOT result EQUAL 0)
  message(FATAL_ERROR "The build failed; it should have passed.")
elseif(EXPECT STREQUAL "fail" AND result EQUAL 0)
  message(FATAL_ERROR "The build passed; it should have failed.")
endif()
if(DEFINED MESSAGE AND NOT output MATCHES "${MESSAGE}")
  message(FATAL_ERROR "The build output does not match: ${MESSAGE}")
endif()

if(EXPECT STREQUAL "fail")
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  foreach(f IN LISTS case_files)
    if(EXISTS ${FIXTURE}/${f})
      file(READ ${FIXTURE}/${f} text)
      file(WRITE ${src}/${f} "${text}")
    else()
      file(REMOVE ${src}/${f})
    endif()
  endforeach()
  build(result output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "With the case undone, the tree does not build again:\n${output}")
  endif()
endif()
message("Case passed: the build ${EXPECT}ed as expected.")
