# Reads the includes of one layer's files and fails on one against the
# layers (CMakeLists.txt, zem_layer): an include that climbs out of its
# folder ("../"), or one that names a file of a layer this layer may not see.
#
#   cmake -D ZEM_SOURCE_DIR=<src> -D ZEM_CHECK_DIR=<dir> -D ZEM_LAYER=<name>
#         -P check_includes.cmake
#
# ZEM_CHECK_DIR holds the table of layers (layers.cmake) and each layer's
# files (<name>.files.cmake), written by the configure step; on success the
# script leaves <name>.checked there for the build to see.
#
# An include names a file the way the compiler finds it: a quoted one in the
# including file's own folder first, then, like an angle-bracket one, from
# the source root or from tests/. One that names no file of the project (a
# system or Qt header) is not the layers' business.

cmake_minimum_required(VERSION 3.25)

include(${ZEM_CHECK_DIR}/layers.cmake)
include(${ZEM_CHECK_DIR}/${ZEM_LAYER}.files.cmake)

# The layer that holds `path` (relative to the source root): the one of the
# deepest folder above it; empty for none.
function(owner_of path out)
  set(best "")
  set(best_length 0)
  foreach(layer IN LISTS ZEM_LAYERS)
    set(folder "${ZEM_LAYER_${layer}_FOLDER}")
    string(LENGTH "${folder}" length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${layer})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# "file:line: " of the first line of `file` that reads `text`.
function(where file text out)
  file(READ "${ZEM_SOURCE_DIR}/${file}" content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines line)
  math(EXPR line "${line} + 1")
  set(${out} "${file}:${line}: " PARENT_SCOPE)
endfunction()

set(sees ${ZEM_LAYER} ${ZEM_LAYER_${ZEM_LAYER}_SEES})
list(JOIN ZEM_LAYER_${ZEM_LAYER}_SEES ", " sees_text)
if(sees_text STREQUAL "")
  set(sees_text "no other layer")
endif()
set(faults 0)
foreach(file IN LISTS ZEM_CHECK_FILES)
  file(STRINGS "${ZEM_SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(folder "${file}" DIRECTORY)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)")
      continue()
    endif()
    set(quoted "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    string(STRIP "${line}" include)
    # The file the compiler would take.
    set(target "")
    if(quoted STREQUAL "\"" AND EXISTS "${ZEM_SOURCE_DIR}/${folder}/${name}")
      set(target "${ZEM_SOURCE_DIR}/${folder}/${name}")
    elseif(EXISTS "${ZEM_SOURCE_DIR}/${name}")
      set(target "${ZEM_SOURCE_DIR}/${name}")
    elseif(EXISTS "${ZEM_SOURCE_DIR}/tests/${name}")
      set(target "${ZEM_SOURCE_DIR}/tests/${name}")
    endif()
    set(layer "")
    if(NOT target STREQUAL "" AND NOT IS_DIRECTORY "${target}")
      get_filename_component(target "${target}" ABSOLUTE)
      file(RELATIVE_PATH target "${ZEM_SOURCE_DIR}" "${target}")
      owner_of("${target}" layer)
    else()
      set(target "")
    endif()
    set(fault "")
    if(name MATCHES "(^|/)\\.\\.(/|$)")
      set(fault "climbs out of its folder")
      if(NOT target STREQUAL "")
        string(APPEND fault " (name the file from the source root: \"${target}\")")
      endif()
    endif()
    if(NOT target STREQUAL "" AND NOT layer IN_LIST sees)
      if(NOT fault STREQUAL "")
        string(APPEND fault ", and ")
      endif()
      string(APPEND fault "the layer ${ZEM_LAYER} (${ZEM_LAYER_${ZEM_LAYER}_FOLDER}/) may not see ")
      if(layer STREQUAL "")
        string(APPEND fault "${target}, which is in no layer")
      else()
        string(APPEND fault "${target} of the layer ${layer} (${ZEM_LAYER_${layer}_FOLDER}/)")
      endif()
      string(APPEND fault ": it sees ${sees_text}")
    endif()
    if(NOT fault STREQUAL "")
      where("${file}" "${line}" at)
      message("${at}error: ${include}: ${fault}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults EQUAL 1)
  message(FATAL_ERROR "An include against the layers in ${ZEM_LAYER}: "
                      "the layers are in CMakeLists.txt (zem_layer) and README.md (Layout).")
elseif(faults GREATER 1)
  message(FATAL_ERROR "${faults} includes against the layers in ${ZEM_LAYER}: "
                      "the layers are in CMakeLists.txt (zem_layer) and README.md (Layout).")
endif()
file(TOUCH "${ZEM_CHECK_DIR}/${ZEM_LAYER}.checked")
