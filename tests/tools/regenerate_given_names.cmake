# The given-names list regenerates from the repository alone: a copy of tools/ (the
# script and its seed, nothing from outside), run with no arguments, writes
# src/players/GivenNames.cpp of the copy byte for byte as the one in the sources.
# Run by ctest: cmake -DPYTHON=... -DSOURCE_DIR=... -DWORK_DIR=... -P this file.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/src/players")
file(COPY "${SOURCE_DIR}/tools" DESTINATION "${WORK_DIR}")
execute_process(COMMAND "${PYTHON}" "${WORK_DIR}/tools/make_given_names.py"
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tools/make_given_names.py failed: ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                "${WORK_DIR}/src/players/GivenNames.cpp" "${SOURCE_DIR}/src/players/GivenNames.cpp"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the regenerated list differs from src/players/GivenNames.cpp")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
