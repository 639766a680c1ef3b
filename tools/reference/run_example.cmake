# Runs one reference example and keeps its picture and what it printed; any failure, or a
# message on standard error, stops the build, so no example in the reference can be broken.
#   -DTOOL=zfdk-draw -DSCRIPT=FILE              a drawing script
#   -DPROGRAM=FILE -DINPUT=FILE -DFRAMES=DIR    a program, run headless on its input file;
#                                               its picture is the last one it showed
#   -DPNG=FILE -DTEXT=FILE                      where the picture and the output go
if(DEFINED SCRIPT)
    execute_process(COMMAND ${TOOL} ${SCRIPT} -o ${PNG}
        OUTPUT_FILE ${TEXT} ERROR_VARIABLE err RESULT_VARIABLE status)
    set(what ${SCRIPT})
else()
    # In a folder of its own: a program may write files where it runs.
    file(REMOVE_RECURSE ${FRAMES})
    file(MAKE_DIRECTORY ${FRAMES}.run)
    execute_process(COMMAND ${PROGRAM} --headless --input ${INPUT} --frames ${FRAMES}
        WORKING_DIRECTORY ${FRAMES}.run OUTPUT_FILE ${TEXT} ERROR_VARIABLE err RESULT_VARIABLE status)
    set(what ${PROGRAM})
endif()
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    file(REMOVE ${PNG})
    message(FATAL_ERROR "${what}: exit status ${status}\n${err}")
endif()
if(DEFINED FRAMES)
    file(GLOB frames ${FRAMES}/*.png)
    list(SORT frames)
    if(NOT frames)
        message(FATAL_ERROR "${what} showed no picture")
    endif()
    list(GET frames -1 last)
    file(COPY_FILE ${last} ${PNG})
endif()
