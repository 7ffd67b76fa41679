# Fails when a source file includes a header of a layer it may not use. Run as
#   cmake -DSOURCE_DIR=<project root> -P cmake/check_layers.cmake
# (the build runs it as the target check_layers). The layers, lowest first:
#   format                          facts of the file format both tools use (class tags)
#   common                          both tools' file layer
#   dbmaint/core                    format, common
#   dbmaint/text                    core: text put together for the outputs
#   dbmaint/report                  core, text
#   dbmaint/edit                    core, text (not report)
#   dbmaint/diff                    core, text, report
#   dbmaint/export                  core, text
#   dbmaint/page                    core, text, report
#   dbmaint/import                  core, text
#   dbmaint/app                     core, text, report, edit, diff, export, page, import
#   dbclean                         format, common
# An include is resolved as the compiler resolves a quoted one: beside the
# including file first, then in the include roots (format/, common/, dbmaint/,
# dbclean/).
cmake_minimum_required(VERSION 3.16)

set(allowed_format format)
set(allowed_common format common)
set(allowed_core format common core)
set(allowed_text format common core text)
set(allowed_report format common core text report)
set(allowed_edit format common core text edit)
set(allowed_diff format common core text report diff)
set(allowed_export format common core text export)
set(allowed_page format common core text report page)
set(allowed_import format common core text import)
set(allowed_app format common core text report edit diff export page import app)
set(allowed_dbclean format common dbclean)

# The layer a file or folder belongs to, from its path below SOURCE_DIR.
function(layer_of path result)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${path}")
  if(relative MATCHES "^format/")
    set(${result} format PARENT_SCOPE)
  elseif(relative MATCHES "^common/")
    set(${result} common PARENT_SCOPE)
  elseif(relative MATCHES "^dbmaint/(core|text|report|edit|diff|export|page|import|app)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(relative MATCHES "^dbclean/")
    set(${result} dbclean PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
file(GLOB_RECURSE sources
  "${SOURCE_DIR}/format/*.h"
  "${SOURCE_DIR}/common/*.h" "${SOURCE_DIR}/common/*.cpp"
  "${SOURCE_DIR}/dbmaint/core/*.h" "${SOURCE_DIR}/dbmaint/core/*.cpp"
  "${SOURCE_DIR}/dbmaint/text/*.h" "${SOURCE_DIR}/dbmaint/text/*.cpp"
  "${SOURCE_DIR}/dbmaint/report/*.h" "${SOURCE_DIR}/dbmaint/report/*.cpp"
  "${SOURCE_DIR}/dbmaint/edit/*.h" "${SOURCE_DIR}/dbmaint/edit/*.cpp"
  "${SOURCE_DIR}/dbmaint/diff/*.h" "${SOURCE_DIR}/dbmaint/diff/*.cpp"
  "${SOURCE_DIR}/dbmaint/export/*.h" "${SOURCE_DIR}/dbmaint/export/*.cpp"
  "${SOURCE_DIR}/dbmaint/page/*.h" "${SOURCE_DIR}/dbmaint/page/*.cpp"
  "${SOURCE_DIR}/dbmaint/import/*.h" "${SOURCE_DIR}/dbmaint/import/*.cpp"
  "${SOURCE_DIR}/dbmaint/app/*.h" "${SOURCE_DIR}/dbmaint/app/*.cpp"
  "${SOURCE_DIR}/dbclean/*.h" "${SOURCE_DIR}/dbclean/*.cpp")
foreach(source IN LISTS sources)
  layer_of("${source}" own)
  get_filename_component(folder "${source}" DIRECTORY)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    set(found "")
    foreach(root "${folder}" "${SOURCE_DIR}/format" "${SOURCE_DIR}/common" "${SOURCE_DIR}/dbmaint" "${SOURCE_DIR}/dbclean")
      if(NOT found AND EXISTS "${root}/${name}")
        get_filename_component(found "${root}/${name}" ABSOLUTE)
      endif()
    endforeach()
    if(NOT found)
      continue()  # generated or from outside the tools' sources
    endif()
    layer_of("${found}" theirs)
    if(NOT theirs IN_LIST allowed_${own})
      file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
      string(APPEND problems "  ${where} includes \"${name}\" (${theirs}), which ${own} may not use\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that break the layers:\n${problems}")
endif()
