# Runs a headless play script twice and fails unless both runs print the same, byte for byte.
# -DGAME=path/to/cityroam -DSCRIPT=file.play -DARGS="--seed;1"
foreach(run 1 2)
    execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} ${ARGS}
                    OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc_${run} ERROR_QUIET)
    if(NOT rc_${run} EQUAL 0)
        message(FATAL_ERROR "run ${run} failed (${rc_${run}}):\n${out_${run}}")
    endif()
endforeach()
if(NOT out_1 STREQUAL out_2)
    message(FATAL_ERROR "two runs differ:\n--- first\n${out_1}\n--- second\n${out_2}")
endif()
