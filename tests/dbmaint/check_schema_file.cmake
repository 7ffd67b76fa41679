# Fails when the committed schema is not what the generator writes from the
# records' descriptions. Run as
#   cmake -DGENERATOR=<dbmaint_schema> -DCOMMITTED=<docs/sds.schema.json>
#         -DWRITTEN=<scratch file> -P check_schema_file.cmake
execute_process(COMMAND ${GENERATOR} ${WRITTEN} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${written})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${WRITTEN}
                RESULT_VARIABLE differs)
if(differs)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${COMMITTED} ${WRITTEN})
  endif()
  message(FATAL_ERROR "${COMMITTED} is not what the records' descriptions give (${WRITTEN}).\n"
                      "Regenerate it: cmake --build <build dir> --target schema")
endif()
