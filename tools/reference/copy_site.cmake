# Copies the native build's finished reference pages into the browser build's site.
if(NOT EXISTS ${FROM}/reference.html)
    message(FATAL_ERROR "no reference in ${FROM}: build the native tools first (make web does)")
endif()
file(COPY ${FROM}/ DESTINATION ${TO})
